// The real QX417 editor connecting through the program's transmission link to the simulated
// transmitter: its status bar and lamp follow the window's messages, and its disconnect
// frees the window.
#include "ScriptedMessages.h"
#include "TransmitFixture.h"
#include "foundation/ProtTools.h"
#include "qx417/QX417Form.h"
#include "qx417/QX417Main.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class EditorLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitQX417Program(QString::fromStdString(session.Folder.path().string()));
        std::filesystem::create_directory_symlink(
            testsupport::ProtocolLibrary("Memwire5").parent_path(), session.Folder / "Protocols");
        // The editor scans the program's own protocols folder when it is created.
        ProtLibraries.clear();
        form = std::make_unique<TFDevice>(QStringList{});
    }
    void TearDown() override { form.reset(); }

    TFakeClock clock;
    ScriptedMessages boxes;
    TTransmitSession session;
    std::unique_ptr<TFDevice> form;
};

TEST_F(EditorLinkTest, TheDeviceStatusShowsOnTheEditorsStatusBar) {
    ASSERT_TRUE(
        form->Connect(PROT_MEMCABLE, false, QStringLiteral("D4B8"), form->ReadConnectionParams()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(IsConnected());
    EXPECT_NE(session.Device.Received().find("01D4B83F6C0014\r"), std::string::npos);
    EXPECT_EQ(form->StatusPanels[0]->text(), QString::fromUtf8("Sygnał GSM: 31/31"));
    EXPECT_EQ(form->StatusPanels[2]->text(), "IMEI: 356938035643809");
    EXPECT_EQ(form->StatusPanels[6]->text(), "Aku: 12,5");
    EXPECT_EQ(form->shIndicator->palette().color(QPalette::Window), QColor(0, 255, 0));

    form->Disconnect();
    EXPECT_FALSE(IsConnected());
    EXPECT_EQ(TransmitForm, nullptr);
    EXPECT_TRUE(form->StatusPanels[0]->text().isEmpty());
    TTransmitSession::DeleteFreed();
}

TEST_F(EditorLinkTest, AWindowThatGivesTheLinkUpDisconnectsTheEditor) {
    ASSERT_TRUE(
        form->Connect(PROT_MEMCABLE, false, QStringLiteral("D4B8"), form->ReadConnectionParams()));
    session.Device.SetVersion(0x29, "010299");
    QStringList list;
    EXPECT_FALSE(session.Window()->ReadMemory(list, 0x0004, 0x1E02));
    QCoreApplication::processEvents(); // WM_LINKLOST reaches the editor
    EXPECT_FALSE(form->Connected);
    EXPECT_EQ(TransmitForm, nullptr);
    TTransmitSession::DeleteFreed();
}

} // namespace
