// Screenshots of the standalone programs' start-up windows and dialogs on a real display
// (scripts/standalone-screenshots.sh runs it under Xvfb): StandaloneShots OUTFOLDER. Each
// window is saved as <name>.png and the whole screen as <name>-screen.png.
#include "TestPaths.h"
#include "WindowShots.h"

#include "foundation/AboutBox.h"
#include "foundation/FCode.h"
#include "foundation/FEvents.h"
#include "foundation/LicenceForm.h"
#include "foundation/LoginForm.h"
#include "platform/MessageBox.h"
#include "platform/RadioGroup.h"
#include "standalone/common/NumberLists.h"
#include "standalone/common/StandInForm.h"
#include "standalone/common/StandaloneMain.h"
#include "standalone/qx391/QX391Defs.h"
#include "standalone/qx391/QX391Form.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QThread>

#include <optional>

using namespace StandaloneNumbers;

namespace {

// Shows the window for its shot and hides it again.
void ShootShown(QWidget* Window, const QString& Folder, const QString& Name) {
    // show() returns at once, unlike exec(), so even a dialog can be shot from straight-line code
    // without a script to close it.
    Window->show();
    Shoot(Window, Folder, Name);
    Window->hide();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::optional<QString> folder = ShotsFolder(argc, argv, "StandaloneShots");
    if (!folder) return 2;
    const QString& out = *folder;
    // Declared ahead of the forms, the folder object is destroyed after them and stays valid for
    // as long as they may use root.
    testsupport::TempDir dir;
    const QString root = QString::fromStdString(dir.path().string());

    for (TStandaloneModel model : {TStandaloneModel::QX391, TStandaloneModel::QX652,
                                   TStandaloneModel::QX658, TStandaloneModel::QX273}) {
        // The form is given no model, so the program has to be initialised for the model before
        // each form is built.
        InitStandaloneProgram(model, root);
        TStandInForm form({});
        // "5-QX391-main" and so on.
        const QString name = StandaloneTitle(model).section(u' ', 1).remove(u'-');
        // The name is the title after its first space with the hyphens removed; a title ending in
        // "QX-391" would give "QX391".
        ShootShown(&form, out, QStringLiteral("5-%1-main").arg(name));
    }
    // The loop ended on QX273, so QX391 is set again before its definitions are loaded and its
    // editor is built.
    InitStandaloneProgram(TStandaloneModel::QX391, root);
    InitQX391Defs();
    {
        // The QX391 editor on every page of its walk: "14-QX391-tsMode" and so on. The
        // folder has no protocol library: its warning is answered.
        const TMessageHandler previous =
            SetMessageHandler([](const TMessageRequest&) { return idOk; });
        TFDevice editor({});
        editor.show();
        editor.RunCommandLine();
        // A panel with GPRS and its backup connection shows every group; the mandatory
        // fields are filled so that the page checks let the walk on.
        editor.Radio(QStringLiteral("rgTrybKom"))->SetItemIndex(0);
        editor.Radio(QStringLiteral("rgMode"))->SetItemIndex(1);
        // The page is read afresh on each pass, because bbForwardClick decides where the walk
        // goes. The bound of six ends the loop even if a page check refuses to move on and
        // tsFinish is not reached.
        for (int i = 0; i < 6; ++i) {
            QWidget* page = editor.PageControl->currentWidget();
            if (page == editor.tsParams) {
                // click() emits clicked as a user would, which setChecked does not. It also
                // toggles, so it must run just once, when the page is first reached.
                editor.Check(QStringLiteral("cbUzyjAPN2"))->click();
                const std::pair<const char*, const char*> fields[] = {
                    {"edPIN", "1234"},           {"edRemoteIP1", "10.0.0.1"},
                    {"edRemoteIP2", "10.0.0.2"}, {"edNazwaAPN1", "internet"},
                    {"edNazwaAPN2", "backup"},   {"edKonto", "1234"},
                    {"edUser1IP", "10.0.0.3"}};
                // The fields are looked up by object name, so renaming one in the form breaks this
                // at run time, not at compile time. They are filled before the shot, so the
                // picture shows them.
                for (const auto& f : fields)
                    editor.Edit(QLatin1String(f.first))->setText(QLatin1String(f.second));
            }
            Shoot(&editor, out, QStringLiteral("14-QX391-") + page->objectName());
            // Leaves after the last page has been shot but before another step forward is tried.
            if (page == editor.tsFinish) break;
            editor.bbForwardClick();
        }
        editor.Modified = false;
        editor.hide();
        // The handler that answers each message with OK was meant for the editor only; messages
        // from the later windows go to the former one again.
        SetMessageHandler(previous);
    }

    TAboutBox splash(nullptr);
    splash.SetSplash(true);
    ShootShown(&splash, out, QStringLiteral("1-splash"));
    TLicenceForm licence;
    ShootShown(&licence, out, QStringLiteral("2-agreement"));
    TLoginForm login;
    login.Setup(QString(), QString(), TLoginForm::lmPassword, {}, 16, 0);
    ShootShown(&login, out, QStringLiteral("3-login"));
    TLoginForm change;
    // The mode is a set of bits: the same form with lmNewPassword added to lmPassword becomes the
    // password change window.
    change.Setup(QString(), QString(), TLoginForm::lmPassword | TLoginForm::lmNewPassword, {}, 16,
                 0);
    ShootShown(&change, out, QStringLiteral("4-password-change"));

    // The form is built directly and not through InputAccessCode, so the title and the starting
    // zeros are set by hand.
    TDevCodeForm code(TDevCodeBuild::Standalone, QString(), 4);
    code.setWindowTitle(QStringLiteral("Zmiana kodu"));
    code.edKod->setText(QStringLiteral("0000"));
    ShootShown(&code, out, QStringLiteral("6-code"));

    // A view does not own its model. Declared before the list, the model is destroyed after it, so
    // the view does not outlive its data.
    QStandardItemModel events(0, 2);
    events.setHorizontalHeaderLabels({QStringLiteral("Czas"), QStringLiteral("Event")});
    for (const char* text : {"Uzbrojenie", "Rozbrojenie", "Brak zasilania 230V"})
        events.appendRow({new QStandardItem(QStringLiteral("2026-12-26 22:00")),
                          new QStandardItem(QString::fromUtf8(text))});
    T_FEvents list;
    list.dgEvents->setModel(&events);
    // A maximised or full-screen state would override the size, so it is cleared before resize.
    list.setWindowState(Qt::WindowNoState);
    list.resize(700, 400);
    // The widths are measured from the cell texts, so the model must be set and filled by now.
    list.dgEvents->resizeColumnsToContents();
    ShootShown(&list, out, QStringLiteral("7-events"));

    TLSBNum numbers391(TNumberListKind::QX391);
    numbers391.taSB.Load({1, true, QStringLiteral("+48600100200"), QStringLiteral("Serwis"), 0});
    // The one row with false here puts both states of that flag into the picture.
    numbers391.taSB.Load({2, false, QStringLiteral("+48600300400"), QStringLiteral("Dom"), 0});
    numbers391.taSB.Load({3, true, QStringLiteral("+48500600700"), QStringLiteral("Biuro"), 0});
    numbers391.Refresh();
    ShootShown(&numbers391, out, QStringLiteral("8-numbers-QX391"));

    TLSBNum numbers652(TNumberListKind::QX652);
    // Rows 1 to 3 get the numbers +48600100201 to +48600100203, rows 4 to 10 stay empty. The last
    // value, i == 1, becomes 1 for the first row only, marking its number as in use.
    for (int i = 1; i <= 10; ++i)
        numbers652.taSB.Load({i, i < 4, i < 4 ? QStringLiteral("+4860010020%1").arg(i) : QString(),
                              QString(), i == 1});
    // Refresh follows the last Load, so the form is brought up to date once with all ten rows in
    // place.
    numbers652.Refresh();
    ShootShown(&numbers652, out, QStringLiteral("9-numbers-QX652"));
    return 0;
}
