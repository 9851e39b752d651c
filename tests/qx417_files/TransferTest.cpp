// Sending to the device and changing its access code through the editor, the real QX417
// transmission window, Memwire5 loaded by path and the simulated transmitter on a
// pseudo-terminal.
#include "TransferFixture.h"

#include "foundation/FCode.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

namespace {

// Follows the recorded writes in order: the identifier starting with "?", the clock, the memory
// blocks, the final identifier and the restart. Until the final identifier is written the device
// holds the marked one, so the order matters if a transfer stops halfway.
TEST_F(Transfer, SendWritesTheMarkedIdentifierClockBlocksFinalIdentifierAndRestart) {
    TFDevice& f = StartConnected();
    ASSERT_TRUE(f.acSendAll->isEnabled());
    chosenFiles.push_back(Path("przed.CEN")); // saved first
    f.acSendAll->trigger();

    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.Texts().join('|').toStdString();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].Title, QStringLiteral("Przed programowaniem nadajnika zapisz plik jako:"));
    EXPECT_EQ(f.FileName, Path("przed.CEN"));

    const std::vector<std::string> writes = Writes();
    // Five is the least a send can consist of: two identifiers, the clock, one block and the
    // restart. The assertion also guards the indexing that follows.
    ASSERT_GE(writes.size(), 5u);
    // Command "00", access code "D4B8" and address "3F6C". These ten characters pick out the
    // writes to the identifier field, and the next two are its first data byte.
    const std::string setId = "00D4B83F6C";
    EXPECT_EQ(writes[0].substr(0, 12), setId + "3F") << writes[0]; // "?" is 0x3F
    EXPECT_EQ(writes[1].substr(0, 2), "09") << writes[1];
    size_t i = 2;
    int blocks = 0;
    // Walks the blocks until the next write to the identifier's address. Each block must start 450
    // bytes after the one before, with the address as four upper-case hex digits, so 450 itself
    // would read "01C2".
    for (int address = MemoryMap.FirstAddress;
         i < writes.size() && writes[i].substr(0, 10) != setId; ++i, ++blocks) {
        EXPECT_EQ(
            writes[i].substr(0, 10),
            "00D4B8" +
                QStringLiteral("%1").arg(address, 4, 16, QLatin1Char('0')).toUpper().toStdString())
            << writes[i].substr(0, 10);
        address += 450;
    }
    EXPECT_GT(blocks, 1);
    // If the loop ran to the end without meeting the final identifier, this stops the test before
    // writes[i] and writes[i + 1] are read.
    ASSERT_LT(i + 1, writes.size());
    const QString id = ConfigId();
    ASSERT_TRUE(id.startsWith(QLatin1Char('+')));
    EXPECT_EQ(writes[i], setId + Hex(id.toLatin1()));
    EXPECT_EQ(writes[i + 1].substr(0, 2), "14");
    EXPECT_EQ(f.DeviceConfigId, id);

    // The device holds the encoded image and the final identifier.
    QStringList list;
    ASSERT_TRUE(f.BuildConfigList(list));
    QString image;
    ListToImage(list, image);
    // The image holds two hex digits for each byte, so half its length is its size in bytes. The
    // end is exclusive, hence the + 1 on the last address, and the shorter of the two limits wins.
    const int end = std::min<int>(image.size() / 2, MemoryMap.LastAddress + 1);
    const int first = MemoryMap.FirstAddress;
    // The byte at address n stands at character 2 * n of the image, so both the offset and the
    // length are doubled.
    EXPECT_EQ(Hex(QByteArray::fromStdString(device.ReadMemory(first, end - first))),
              image.mid(2 * first, 2 * (end - first)).toStdString());
    EXPECT_EQ(device.ReadMemory(MemoryMap.ConfigIdAddress, 20), id.toStdString());
    EXPECT_TRUE(f.Connected);
}

TEST_F(Transfer, ArmedPartitionRefusesTheSendAndWritesNothing) {
    TFDevice& f = StartConnected();
    device.SetStatus(Status('1', '0'));
    // The check before sending reads the status once the last exchange is 5 s old.
    TransmitClock().Sleep(6000);
    // A file is ready for the save dialog, so a send without writes can't be put down to a
    // cancelled save. That no dialog is recorded shows that the partition check comes first.
    chosenFiles.push_back(Path("x.CEN"));
    f.acSendAll->trigger();
    ASSERT_EQ(boxes.shown.size(), 1) << boxes.Texts().join('|').toStdString();
    EXPECT_EQ(boxes.shown[0].Text,
              QStringLiteral("Partycja 1 uzbrojona. Zapis konfiguracji nie jest możliwy."));
    // GoogleTest evaluates the streamed message when the check fails, so front() isn't called on
    // an empty vector.
    EXPECT_TRUE(Writes().empty()) << Writes().front();
    EXPECT_TRUE(dialogs.isEmpty());

    // State '2' must block the send just as '1' does. The clock has to move on again, since the
    // refused attempt has just exchanged a status with the device.
    device.SetStatus(Status('0', '2'));
    TransmitClock().Sleep(6000);
    boxes.shown.clear();
    f.acSendAll->trigger();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].Text,
              QStringLiteral("Partycja 2 uzbrojona. Zapis konfiguracji nie jest możliwy"));
    EXPECT_TRUE(Writes().empty());
}

TEST_F(Transfer, CancelledSaveBeforeSendSendsNothing) {
    TFDevice& f = StartConnected();
    f.acSendAll->trigger(); // no file chosen
    EXPECT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(Writes().empty());
}

TEST_F(Transfer, IdentifierFromAFileIsFittedToItsField) {
    TFDevice& f = StartConnected();
    // 25 characters would reach into the memory after the field.
    ASSERT_TRUE(f.WriteConfigId(QStringLiteral("+2026122112000000012345")));
    // Marks the first byte behind the 20-character field. The short identifier must be padded with
    // 18 spaces up to that byte without overwriting it, and the remembered identifier has the
    // padded length too.
    device.WriteMemory(MemoryMap.ConfigIdAddress + 20, "Z");
    ASSERT_TRUE(f.WriteConfigId(QStringLiteral("+1")));
    EXPECT_EQ(device.ReadMemory(MemoryMap.ConfigIdAddress, 21), "+1" + std::string(18, ' ') + "Z");
    EXPECT_EQ(f.DeviceConfigId.size(), 20);
}

TEST_F(Transfer, AccessCodeChangeSendsTheNewCodeAndStoresItInTheOpenFile) {
    TFDevice& f = StartConnected();
    const QString file = Path("kod.CEN");
    ASSERT_TRUE(f.SaveConfig(file, true));
    f.SetCurrentFile(file);
    boxes.Answer(idYes); // "Zmienić kod dostępu?"
    // Queued before the click, because the click doesn't return while the modal code dialog is
    // open. The timer fires inside the dialog's event loop, fills in the code and accepts it.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TDevCodeForm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->edKod->setText(QStringLiteral("1234"));
        dialog->accept();
    });
    qobject_cast<QPushButton*>(f.Ctl(QStringLiteral("bbChangeKodDostepu")))->click();

    const std::vector<std::string> writes = Writes();
    ASSERT_FALSE(writes.empty());
    // The request is still authorised with the old code "D4B8". It writes to address "0000" the
    // new code as ASCII, where "1234" becomes 31 32 33 34.
    EXPECT_EQ(writes[0], "00D4B8000031323334");
    EXPECT_EQ(Find<QLineEdit>("edKodDostepu")->text(), QStringLiteral("1234"));
    EXPECT_EQ(f.GivenAccessCode, QStringLiteral("1234"));
    EXPECT_EQ(GetValueStr(ReadConfigFile(file), "CACode", ""), QStringLiteral("1234"));
    EXPECT_TRUE(boxes.Texts().contains(QStringLiteral("Zmienić kod dostępu?")));

    // Later requests carry the new code.
    device.SetAccessCode("1234");
    // Empties the record so that the last request looked at below belongs to this read.
    device.ClearRecord();
    QString text;
    ASSERT_TRUE(TransmitForm->ReadMemoryText(MemoryMap.ConfigIdAddress, 20, false, text));
    ASSERT_FALSE(device.Requests().empty());
    EXPECT_EQ(device.Requests().back().substr(0, 6), "011234");
}

// Uses Start() instead of StartConnected(), so the simulator is running but the editor has no
// connection to it.
TEST_F(Transfer, AccessCodeChangeNeedsALocalLink) {
    TFDevice& f = Start();
    qobject_cast<QPushButton*>(f.Ctl(QStringLiteral("bbChangeKodDostepu")))->click();
    EXPECT_TRUE(boxes.Texts().contains(QStringLiteral(
        "Zmiana kodu dostępu jest możliwa tylko przy aktywnym połączeniu lokalnym.")));
}

} // namespace

namespace {

// Changes the PIN after a send and then reads the device. The value that was sent must come back,
// and the file saved before the send must no longer be the open one.
TEST_F(Transfer, ReadGivesBackWhatWasSentWithoutAFile) {
    TFDevice& f = StartConnected();
    chosenFiles.push_back(Path("wyslany.CEN"));
    f.acSendAll->trigger();
    const QString sent = ConfigId();
    ASSERT_EQ(f.DeviceConfigId, sent);

    Find<QLineEdit>("edPIN")->setText(QStringLiteral("9999"));
    ASSERT_TRUE(f.Modified);
    boxes.shown.clear();
    boxes.Answer(idYes); // drop the changes
    f.acGetAll->trigger();
    // value(0) gives a default entry when no box was shown, so a missing question fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(boxes.shown.value(0).Text,
              QStringLiteral("Dane zostały zmienione.\rCzy chcesz porzucić zmiany?"));
    EXPECT_EQ(Find<QLineEdit>("edPIN")->text(), QStringLiteral("1111"));
    EXPECT_TRUE(f.FileName.isEmpty());
    EXPECT_FALSE(f.windowTitle().contains(QLatin1Char('[')));
    EXPECT_FALSE(f.Modified);
    EXPECT_TRUE(f.Complete);
    EXPECT_TRUE(ConfigId().startsWith(QLatin1Char('+')));
}

// "XYZ" isn't hexadecimal, yet the configuration counts as complete, so the failure comes from the
// encoding and not from a page rule. It must happen before the first write, or the device would be
// left with the "?" identifier. SendAll is called directly so that the exception reaches the test
// without passing through Qt's signal handling.
TEST_F(Transfer, ValueThatCannotBeEncodedLeavesTheDeviceUnmarked) {
    TFDevice& f = StartConnected();
    Find<QLineEdit>("edCipherKey")->setText(QStringLiteral("XYZ"));
    ASSERT_TRUE(f.Complete);
    EXPECT_ANY_THROW(f.SendAll());
    EXPECT_TRUE(Writes().empty()) << Writes().front();
}

} // namespace
