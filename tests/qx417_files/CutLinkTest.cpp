// A link cut in the middle of a whole send or read: the send reports it and never marks the
// device complete, its repetition completes it; the read changes nothing in the editor.
#include "TransferFixture.h"

#include "qx417/QX417Link.h"

#include <QAction>

namespace {

const QString sRepeat = QStringLiteral(
    "Nie wszystkie dane zostały poprawnie przesłane do centralki.\rPowtórzyć transmisję?");

class CutLink : public Transfer {
protected:
    // The configuration identifier the device holds.
    std::string DeviceId() const { return device.ReadMemory(MemoryMap.ConfigIdAddress, 20); }
    // Counts the block writes (not of the identifier) among the device's requests.
    size_t BlockWrites() const {
        const std::string setId = "00D4B83F6C";
        size_t n = 0;
        for (const std::string& w : Writes())
            if (w.rfind("00", 0) == 0 && w.rfind(setId, 0) != 0) ++n;
        return n;
    }
};

TEST_F(CutLink, ASendCutAmongTheBlocksAsksToRepeatAndNeverWritesThePlusIdentifier) {
    TFDevice& f = StartConnected();
    chosenFiles.push_back(Path("przed.CEN"));
    const std::string before = DeviceId();
    size_t blocksAtCut = 0;
    boxes.OnText(sRepeat, [&] {
        blocksAtCut = BlockWrites();
        return idNo;
    });
    device.CutAfter(6); // the status, the marked identifier, the clock and a few blocks
    EXPECT_FALSE(f.SendAll());

    EXPECT_TRUE(boxes.Texts().contains(sRepeat)) << boxes.Texts().join('|').toStdString();
    EXPECT_GT(blocksAtCut, 0u);
    const std::string id = DeviceId();
    EXPECT_NE(id.front(), '+') << id;
    EXPECT_NE(id, before); // marked as being written
    EXPECT_EQ(id.front(), '?');
}

TEST_F(CutLink, TheRepetitionAfterACutCompletesTheSend) {
    TFDevice& f = StartConnected();
    chosenFiles.push_back(Path("przed.CEN"));
    boxes.OnText(sRepeat, [&] {
        EXPECT_NE(DeviceId().front(), '+');
        device.ClearFaults(); // the link is back
        return idYes;
    });
    device.CutAfter(6);
    EXPECT_TRUE(f.SendAll());

    EXPECT_TRUE(boxes.Texts().contains(sRepeat));
    const QString id = ConfigId();
    ASSERT_TRUE(id.startsWith(QLatin1Char('+')));
    EXPECT_EQ(DeviceId(), id.toStdString());
    QStringList list;
    ASSERT_TRUE(f.BuildConfigList(list));
    QString image;
    ListToImage(list, image);
    const int first = MemoryMap.FirstAddress;
    const int end = std::min<int>(image.size() / 2, MemoryMap.LastAddress + 1);
    EXPECT_EQ(Hex(QByteArray::fromStdString(device.ReadMemory(first, end - first))),
              image.mid(2 * first, 2 * (end - first)).toStdString());
}

TEST_F(CutLink, AReadCutMidwayChangesNothingInTheEditor) {
    TFDevice& f = StartConnected();
    Find<QLineEdit>(QStringLiteral("edPIN"))->setText(QStringLiteral("9876"));
    QStringList before;
    ASSERT_TRUE(f.BuildConfigList(before));
    const QString file = f.FileName;
    const QString title = f.windowTitle();
    boxes.Answer(idYes); // drop the changes
    device.CutAfter(4);
    f.acGetAll->trigger();

    QStringList after;
    ASSERT_TRUE(f.BuildConfigList(after));
    EXPECT_EQ(after, before);
    EXPECT_FALSE(f.Modified);
    EXPECT_EQ(f.FileName, file);
    EXPECT_EQ(f.windowTitle(), title);
    // The box only once the link is found lost; before, the window's log tells.
    EXPECT_EQ(boxes.Texts().contains(
                  QStringLiteral("Nie wszystkie dane zostały poprawnie odczytane z centralki.")),
              !IsLinkAlive())
        << boxes.Texts().join('|').toStdString();
}

} // namespace
