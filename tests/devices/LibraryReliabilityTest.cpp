// The built device libraries in DevLibHost when things go wrong: a process that ends without
// unloading its library, a link cut in the middle of a whole send or read, and the table of bad
// files through each library's configuration load.
#include "AtSim.h"
#include "LibraryHostFixture.h"
#include "PanelSim.h"
#include "devices/QX6120/QX6120Defs.h"
#include "foundation/ConfigFiles.h"
#include "tests/support/BadConfigFiles.h"
#include "tests/support/DevLibHostFixture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <functional>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using testsupport::Matching;
using testsupport::PacketList;
using testsupport::TDevLibHost;

struct TLibrary {
    const char* Name;
    int Interface;
    int DeviceCode;
};

const TLibrary Libraries[] = {
    {"QX539", 4, 18},   {"QX539_2k9", 6, 18}, {"QX547", 4, 15}, {"Wavern", 4, 22},
    {"QX2950k", 4, 13}, {"QX6120", 4, 12},    {"QX286", 4, 14},
};

const QString SendFailed = QString::fromUtf8(
    "Potwierdzenie: Nie wszystkie dane zostały poprawnie przesłane do centralki.\\r"
    "Powtórzyć transmisję?");
const QString ReadFailed =
    QString::fromUtf8("Błąd: Nie wszystkie dane zostały poprawnie odczytane z centralki.");

class LibraryReliabilityTest : public TLibraryHostFixture {
protected:
    TDevLibHost& Start(const TLibrary& Library) {
        host_ = std::make_unique<TDevLibHost>(testsupport::DeviceLibrary(Library.Name), App.path());
        EXPECT_EQ(host_->Value("Load"), QStringLiteral("1 %1").arg(Library.Interface));
        if (Library.Interface == 4) host_->Ok("SetProtocolHandler");
        host_->Ok("CreateLibForm");
        host_->Ok("LoadConfig -");
        return *host_;
    }
    // What the editor holds, as it saves it.
    QStringList Saved() { return TLibraryHostFixture::Saved(*host_); }
};

// A host that ends without unloading: the library's end must not reach what the process's
// exit has freed before it (a sanitizer's report would end the host with another code).
TEST_F(LibraryReliabilityTest, AProcessEndingWithTheLibraryLoadedExitsCleanly) {
    for (const TLibrary& library : Libraries) {
        for (const char* end : {"Quit keep", "Exit"}) {
            SCOPED_TRACE(std::string(library.Name) + ", " + end);
            TDevLibHost& host = Start(library);
            host.Ok("SaveConfig " + File("saved.txt"));
            host.Ok(end);
            EXPECT_EQ(host.WaitForEnd(), 0);
            host_.reset();
        }
    }
}

// The table of bad files as a host hands them to the library: the host's reader refuses what
// is no configuration file; the library loads the rest or refuses it whole.
TEST_F(LibraryReliabilityTest, BadFilesLoadWholeOrChangeNothing) {
    const QString marker = QStringLiteral("Tolvern2009");
    for (const TLibrary& library : Libraries) {
        SCOPED_TRACE(library.Name);
        TDevLibHost& host = Start(library);
        QStringList saved = Saved();
        saved.prepend("Application=" + marker);
        ScriptedMessages boxes;
        bool scripted = false; // a box script waits for the library's next box
        const badfiles::TEditor editor{
            [&](const QString& Name) {
                QStringList list;
                if (!LoadConfigFile(Name, list)) return false;
                {
                    std::ofstream out(App / "list.txt", std::ios::binary);
                    for (const QString& line : list)
                        out << line.toStdString() << '\n';
                }
                if (!scripted) host.Ok("Modal Click OK");
                const QStringList shown =
                    Matching(host.Ok("LoadConfig " + File("list.txt")), "box ");
                scripted = shown.isEmpty();
                for (const QString& box : shown) {
                    TMessageRequest request;
                    request.Text = box;
                    boxes.shown.append(request);
                }
                return shown.isEmpty();
            },
            [&] { return QStringList{"Application=" + marker} + Saved(); },
            [] { return QStringList{}; }};
        badfiles::RunBadConfigFiles({marker, library.DeviceCode, 99, saved, false}, editor, boxes,
                                    App.path());
        host_.reset();
    }
}

// A description whose last lines are empty keeps them: what it saves loads back as it was
// (empty lines, the first ones too, are kept as a count and lines without a value). A count beyond
// the file's lines is bounded by a fixed number of lines, never by the lines the file has.
TEST_F(LibraryReliabilityTest, ADescriptionSavesAsItLoads) {
    const struct {
        const char* File;
        QStringList Info;
    } cases[] = {
        {"InfoCount=5\nInfoText0=Biuro\nInfoText1=\nInfoText2=Piętro 2\nInfoText3=\nInfoText4=\n",
         {"InfoCount=5", "InfoText0=Biuro", QString::fromUtf8("InfoText2=Piętro 2")}},
        {"InfoCount=99999\nInfoText0=Biuro\n", {"InfoCount=1000", "InfoText0=Biuro"}},
        {"InfoCount=2\nInfoText1=Biuro\n", {"InfoCount=2", "InfoText1=Biuro"}},
    };
    for (const TLibrary& library : Libraries) {
        SCOPED_TRACE(library.Name);
        TDevLibHost& host = Start(library);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.File);
            {
                std::ofstream out(App / "info.txt", std::ios::binary);
                out << c.File;
            }
            host.Ok("LoadConfig " + File("info.txt"));
            const QStringList saved = Saved();
            EXPECT_EQ(saved.filter(QRegularExpression("^Info")), c.Info);
            host.Ok("LoadConfig " + File("saved.txt"));
            EXPECT_EQ(Saved(), saved);
        }
        host_.reset();
    }
}

// A whole send cut at a block in the middle: the failure is told, the changes stay to be sent,
// and a repeat over the restored link sends them; a whole read cut midway changes nothing.
template <class TSim>
void CutTransfers(TDevLibHost& Host, TSim& Sim, const QString& Edit, const QString& Value,
                  const std::function<void()>& Cut, const std::function<QStringList()>& Saved) {
    Host.Ok("Type " + Edit + ' ' + Value);
    const QString changes = PacketList(Host);
    ASSERT_FALSE(changes.isEmpty());
    Cut();
    Host.Ok("Modal Click rbAll;Click OK");
    Host.Ok("Modal Click No");
    const testsupport::TDevLibReply send = Host.Run("SendAll");
    EXPECT_EQ(send.Result, "ok 0");
    EXPECT_EQ(Matching(send.Events, "box "), QStringList{SendFailed})
        << send.Events.join('\n').toStdString();
    // Stopped at the block the link was cut at.
    EXPECT_TRUE(testsupport::LastStatus(send.Events).contains(QString::fromUtf8("Błąd")));
    EXPECT_EQ(PacketList(Host), changes);

    Sim.ClearFaults();
    Host.Ok("Modal Click rbAll;Click OK");
    EXPECT_EQ(Host.Value("SendAll"), "1");
    EXPECT_EQ(PacketList(Host), "");

    const QStringList before = Saved();
    Cut();
    Host.Ok("Modal Click rbAll;Click OK");
    Host.Ok("Modal Click OK");
    const testsupport::TDevLibReply read = Host.Run("GetAll");
    EXPECT_EQ(read.Result, "ok 0");
    EXPECT_EQ(Matching(read.Events, "box "), QStringList{ReadFailed})
        << read.Events.join('\n').toStdString();
    EXPECT_TRUE(testsupport::LastStatus(read.Events).contains(QString::fromUtf8("Błąd")));
    EXPECT_EQ(Saved(), before);

    // What the repeat sent is what the device holds.
    Sim.ClearFaults();
    Host.Ok("LoadConfig -");
    Host.Ok("Modal Click rbAll;Click OK");
    EXPECT_EQ(Host.Value("GetAll"), "1");
    EXPECT_EQ(Host.Text(Edit), Value);
}

TEST_F(LibraryReliabilityTest, AnATSendOrReadCutMidwayChangesNothing) {
    sim::TAtSim sim;
    sim.SetVersion(0x0F, "010203");
    sim.LinkAs(App.path(), 1);
    sim.Start();
    TDevLibHost& host = Start(Libraries[2]);
    // The version, the clock and a few groups, then silence.
    CutTransfers(
        host, sim, "edStacja1", "+48601000001",
        [&] { sim.InjectFault(sim::TAtFault::Silence, -1, 6); }, [&] { return Saved(); });
}

TEST_F(LibraryReliabilityTest, APanelSendOrReadCutMidwayChangesNothing) {
    sim::TPanelSim sim;
    sim.SetVersion(0x0C, 1, 2, 3);
    sim.SetOperations(QX6120Defs::CommOps.data(), QX6120Defs::CommOps.size());
    sim.LinkAs(App.path(), 1);
    sim.Start();
    TDevLibHost& host = Start(Libraries[5]);
    // The version and the first blocks, then silence.
    CutTransfers(
        host, sim, "edStacja1", "+48601000001",
        [&] { sim.InjectFault(sim::TPanelFault::NoReply, -1, 6); }, [&] { return Saved(); });
}

} // namespace
