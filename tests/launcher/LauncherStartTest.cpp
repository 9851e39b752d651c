// The launcher's start-up: the scan of the protocol libraries and the wizard window.
#include "Launcher.h"
#include "LauncherFixture.h"

#include "foundation/ProtTools.h"
#include "platform/RadioGroup.h"
#include "platform/Win1250.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>

namespace fs = std::filesystem;

namespace {

using LauncherStart = LauncherFixture;

// Base names in list order: a path ending in "Memwire.so" gives "Memwire". The order matters,
// because recognition tries the libraries in this sequence.
QStringList Listed() {
    QStringList names;
    for (const RProtLibraryInfoEx& e : ProtLibraries)
        names << QFileInfo(e.FileName).completeBaseName();
    return names;
}

// Hidden windows count too, since topLevelWidgets() returns them as well; false therefore means
// that the form was destroyed, not merely closed.
bool AnyLauncherWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TForm1*>(w)) return true;
    return false;
}

TEST_F(LauncherStart, TheShippedLibrariesScanInPriorityOrder) {
    for (const auto& entry :
         fs::directory_iterator(testsupport::DistDir() / "Program" / "Protocols"))
        fs::create_symlink(entry.path(), ProgramDir() / "Protocols" / entry.path().filename());
    ASSERT_TRUE(Scan());
    // Memnet has no local transport; of the three cable libraries the first file wins.
    EXPECT_EQ(Listed(), (QStringList{"Memwire", "Bytewire", "Cmdwire", "Tolvwire"}));
    EXPECT_EQ(ProtLibraries[0].Version, 3u);
    EXPECT_EQ(FromWin1250(GetShortString(ProtLibraries[0].Info.Name)),
              QStringLiteral("MemoryAccess over Cable"));
    EXPECT_EQ(ProtLibraryPath(ProtLibraries[3]),
              QString::fromStdString((ProgramDir() / "Protocols" / "Tolvwire.so").string()));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(LauncherStart, AnyInterfaceIsListed) {
    AddLibrary("Memwire5");
    AddTestLibrary("Pending");
    ASSERT_TRUE(Scan());
    EXPECT_EQ(Listed(), (QStringList{"Memwire5", "Pending"}));
    // Being listed does not mean being usable: the scan keeps interface 5, although recognition
    // later passes over such a library.
    EXPECT_EQ(ProtLibraries[0].Version, 5u);
    EXPECT_EQ(ProtLibraries[1].Version, 4u);
}

TEST_F(LauncherStart, WithOnlyTheNetworkLibraryTheLauncherEndsWithoutAWindow) {
    AddLibrary("Memnet");
    TLauncherOptions options;
    options.RootFolder = QString::fromStdString(root.string());
    // Must not run. If it does, the failure is recorded and the window closed, so that the
    // launcher is not left waiting for a user.
    options.Shown = [](TForm1* Form) {
        ADD_FAILURE() << "window shown";
        Form->close();
    };
    EXPECT_EQ(RunLauncher(options), 1);
    EXPECT_EQ(messages.Texts(), QStringList{"Nie znaleziono bibliotek obsługi transmisji."});
    EXPECT_EQ(messages.shown.value(0).Kind, TMsgKind::Error);
    EXPECT_FALSE(AnyLauncherWindow());
}

TEST_F(LauncherStart, TheWizardOpensOnItsFirstPage) {
    AddLibrary("Memwire");
    TLauncherOptions options;
    options.RootFolder = QString::fromStdString(root.string());
    bool shown = false;
    // The checks of the open window run inside RunLauncher, which returns only after the form is
    // closed at the end of this callback. The flag proves that the callback ran at all; without it
    // the checks could be skipped unnoticed.
    options.Shown = [&shown](TForm1* Form) {
        shown = true;
        EXPECT_EQ(Form->windowTitle(), QStringLiteral("Tolvern"));
        EXPECT_EQ(Form->size(), QSize(555, 288));
        EXPECT_EQ(Form->ActivePage(), Form->wpSelAction);
        EXPECT_FALSE(Form->btStart->isVisible());
        EXPECT_FALSE(Form->btBack->isEnabled());
        EXPECT_EQ(Form->findChild<QWidget*>(QStringLiteral("rgAction")),
                  static_cast<QWidget*>(Form->rgAction));
        Form->close();
    };
    EXPECT_EQ(RunLauncher(options), 0);
    EXPECT_TRUE(shown);
    // The launcher's event loop has ended, so a deletion requested with deleteLater() would stay
    // queued. Delivering those events here lets the window really go before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(AnyLauncherWindow());
}

} // namespace
