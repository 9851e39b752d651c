// The QX652 and QX658 editors over a cut link and with bad files: one table of both programs,
// the real form offscreen, Memwire4 against the simulated transmitter on a pseudo-terminal.
#include "CutLinks.h"
#include "QX65xFixture.h"
#include "StandaloneBadFiles.h"

namespace {

struct TQX65xCase {
    const char* Name;
    TStandaloneModel Model;
    int OtherDevice; // a device code whose files the program refuses
    // Progress values of a block in the middle: of the 16 (QX658: 14) blocks of a send, of
    // the 17 (15) of a read.
    int SendCut, ReadCut;
};

void PrintTo(const TQX65xCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

const TQX65xCase Cases[] = {{"QX652", TStandaloneModel::QX652, 27, 8, 8},
                            {"QX658", TStandaloneModel::QX658, 23, 7, 7}};

class QX65xReliability : public QX65xEditor, public ::testing::WithParamInterface<TQX65xCase> {
protected:
    QX65xReliability() : QX65xEditor(GetParam().Model) {}
    TFDevice& Connected() {
        TFDevice& f = Form();
        f.ConnectDirect(TRANSPORT_LOCAL, false);
        EXPECT_TRUE(f.Connected);
        return f;
    }
};

TEST_P(QX65xReliability, ASendCutAmongTheBlocksNeverMarksTheDeviceCompleteAndItsRepeatCompletesIt) {
    for (const bool again : {false, true}) {
        TFDevice& f = Connected();
        Walk();
        cutlinks::ExpectCutSend(session, f, GetParam().SendCut, again);
    }
}

TEST_P(QX65xReliability, AReadCutMidwayChangesNothingInTheEditor) {
    TFDevice& f = Connected();
    Edit("edKonto")->setText("999");
    f.OnControlChange(Edit("edKonto"));
    cutlinks::ExpectCutRead(session, f, GetParam().ReadCut);
    EXPECT_EQ(Edit("edKonto")->text(), "999");
}

TEST_P(QX65xReliability, BadFilesAreRefusedOrLoadedWithValuesOfTheirFields) {
    TFDevice& f = Form();
    Walk();
    badfiles::RunStandaloneBadFiles(f, session, GetParam().OtherDevice);
}

INSTANTIATE_TEST_SUITE_P(Programs, QX65xReliability, ::testing::ValuesIn(Cases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
