#pragma once
// A standalone editor's whole send and whole read with the link cut at a block in the middle
// (the simulated transmitter falls silent). The send asks whether to repeat and leaves the
// device unmarked: the "?" identifier (a device without one: the blocks after the cut
// unwritten); answered Yes once the link is back, it completes. The read shows its message and
// changes nothing in the editor.
//
// Each program's test connects its form, completes it and calls these with its own progress
// values: ExpectCutSend(session, form, 8, true).
#include "StandaloneFixture.h"
#include "foundation/CommonTools.h"
#include "foundation/MAFTools.h"
#include "foundation/ModConsts.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace cutlinks {

// What the device's configuration memory holds before a send: none of the editor's bytes.
constexpr char Filler = '\xA5';

// The editor's configuration as the device memory from the first configuration address to the
// end of the image (at most the last configuration address).
template <class TForm> std::string EditorImage(TForm& Form) {
    std::vector<uint8_t> image(ImageSize, 0);
    QStringList list;
    Form.BuildConfigList(list, 0);
    const int end =
        std::min<int>(EncodeImage(DataRecs, list, image.data()), MemoryMap.LastAddress + 1);
    return std::string(reinterpret_cast<const char*>(image.data()) + MemoryMap.FirstAddress,
                       static_cast<size_t>(end - MemoryMap.FirstAddress));
}

inline QString RepeatQuestion() {
    return QString::fromUtf8(
        "Nie wszystkie dane zostały poprawnie przesłane do centralki.\rPowtórzyć transmisję?");
}

inline std::string DeviceId(TStandaloneSession& Session) {
    return Session.Device.ReadMemory(MemoryMap.ConfigIdAddress, MemoryMap.ConfigIdLength);
}

// Send all of a connected, complete Form, the link cut once the progress reaches CutAt; the
// question answered Yes (Again) or No.
template <class TForm>
void ExpectCutSend(TStandaloneSession& Session, TForm& Form, int CutAt, bool Again) {
    SCOPED_TRACE(Again ? "repeated" : "given up");
    const std::string image = EditorImage(Form);
    const bool marked = MemoryMap.ConfigIdLength > 0;
    Session.Device.WriteMemory(MemoryMap.FirstAddress, std::string(image.size(), Filler));
    if (marked)
        Session.Device.WriteMemory(MemoryMap.ConfigIdAddress,
                                   std::string("+") +
                                       std::string(MemoryMap.ConfigIdLength - 1, '1'));
    Session.Device.ClearRecord();
    Session.Boxes.shown.clear();
    bool asked = false;
    Session.Boxes.OnText(RepeatQuestion(), [&] {
        asked = true;
        // Some blocks went through, the last one did not; the device is not marked complete.
        const std::string memory = Session.Device.ReadMemory(MemoryMap.FirstAddress, image.size());
        EXPECT_NE(memory.substr(0, 8), std::string(8, Filler));
        EXPECT_EQ(memory.back(), Filler);
        if (marked) {
            EXPECT_EQ(DeviceId(Session).substr(0, 1), "?");
        }
        Session.Device.ClearFaults(); // the link is back
        return Again ? idYes : idNo;
    });
    Session.AtProgress(CutAt, [&Session] { Session.Device.CutAfter(0); });
    EXPECT_EQ(Form.SendAll(), Again);
    Session.Boxes.OnText(QString(), nullptr);
    EXPECT_TRUE(asked);
    const std::string memory = Session.Device.ReadMemory(MemoryMap.FirstAddress, image.size());
    if (!Again) {
        EXPECT_EQ(memory.back(), Filler);
        if (marked) {
            EXPECT_EQ(DeviceId(Session).substr(0, 1), "?");
        }
        return;
    }
    EXPECT_EQ(memory, image);
    if (marked) {
        EXPECT_EQ(DeviceId(Session), Form.edConfigID->text().toStdString());
        EXPECT_EQ(DeviceId(Session).substr(0, 1), "+");
    }
}

// Get all of a connected Form from a device holding another account number, the link cut once
// the progress reaches CutAt: the message, the editor as it was.
template <class TForm> void ExpectCutRead(TStandaloneSession& Session, TForm& Form, int CutAt) {
    QStringList before;
    Form.BuildConfigList(before, 0);
    QStringList other = before;
    SetValueStr(other, QStringLiteral("edKonto"), QStringLiteral("9876"));
    std::vector<uint8_t> image(ImageSize, 0);
    const int end =
        std::min<int>(EncodeImage(DataRecs, other, image.data()), MemoryMap.LastAddress + 1);
    Session.Device.WriteMemory(
        MemoryMap.FirstAddress,
        std::string(reinterpret_cast<const char*>(image.data()) + MemoryMap.FirstAddress,
                    static_cast<size_t>(end - MemoryMap.FirstAddress)));
    const QString id = Form.edConfigID->text();
    const QString file = Form.FileName;
    const bool modified = Form.Modified;
    Session.Boxes.shown.clear();
    Session.AtProgress(CutAt, [&Session] { Session.Device.CutAfter(0); });
    EXPECT_FALSE(Form.GetAllAction());
    EXPECT_TRUE(Session.Boxes.Texts().contains(
        QString::fromUtf8("Nie wszystkie dane zostały poprawnie odczytane z centralki.")))
        << Session.Boxes.Texts().join(u'|').toStdString();
    QStringList after;
    Form.BuildConfigList(after, 0);
    EXPECT_EQ(after, before);
    EXPECT_EQ(Form.edConfigID->text(), id);
    EXPECT_EQ(Form.FileName, file);
    EXPECT_EQ(Form.Modified, modified);
    Session.Device.ClearFaults();
}

} // namespace cutlinks
