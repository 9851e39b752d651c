// The panel probe libraries' definitions: Probe-P (device 0xFC, the QX2950k tables and window)
// and Probe-Q (device 0xFD, the QX6120 ones), by PROBE_PANEL, with the probe editor on those
// tables. Pair 1 holds the editor's settings as the AT probe's first group does, edCount is in
// pair 4, edIP in pair 3 sub 1; every other pair has one byte field fPair<n>.
#include "ProbeForm.h"
#include "devlib/ATFTools.h"
#include "devlib/DevDefs.h"
#include "foundation/ModConsts.h"

#if PROBE_PANEL == 2950
#include "devices/QX2950k/QX2950kDefs.h"
#include "devices/QX2950k/QX2950kTrans.h"
namespace Defs = QX2950kDefs;
namespace Trans = QX2950kTrans;
#else
#include "devices/QX6120/QX6120Defs.h"
#include "devices/QX6120/QX6120Trans.h"
namespace Defs = QX6120Defs;
namespace Trans = QX6120Trans;
#endif

namespace {

constexpr uint16_t NoSub = 255;

uint32_t MaskOf(int Pair) {
    return Defs::CommOps[Defs::DataOpPairs[static_cast<size_t>(Pair)].WriteOp].SetMask;
}

TDataRec Row(const char* Name, uint8_t Kind, uint16_t Address, uint16_t P1, uint16_t P2, int Pair,
             uint16_t Sub) {
    return {QString::fromLatin1(Name),   Kind, Address,     P1, P2,
            static_cast<uint16_t>(Pair), Sub,  MaskOf(Pair)};
}

void BuildDeviceTables() {
    using namespace ATFTools;
    PanelTrans::SetPanelTables(Trans::Device());
    DataRecs = {Row("cbFlag", dkBit, 0, 0, 0, 1, NoSub),
                Row("cmMode", dkChoiceByte, 1, 0, 0, 1, NoSub),
                Row("rgKind", dkByte, 2, 0, 0, 1, NoSub),
                Row("meTime", dkPaddedText, 3, 0x20, 5, 1, NoSub),
                Row("edName", dkPaddedText, 8, 0x20, 6, 1, NoSub),
                Row("edCount", dkByte, 0, 0, 0, 4, NoSub),
                Row("edIP", dkShortText, 0, 0, 0, 3, 1)};
    for (int p = 0; p < Defs::PairCount; ++p) {
        if (p == 1 || p == 4) continue;
        const bool indexed =
            Defs::CommOps[Defs::DataOpPairs[static_cast<size_t>(p)].WriteOp].Indexed;
        DataRecs.push_back({QStringLiteral("fPair%1").arg(p), dkByte, 0, 0, 0,
                            static_cast<uint16_t>(p), indexed ? uint16_t(0) : NoSub, MaskOf(p)});
    }
    FactoryValues = ProbeFactoryValues(false);
    DefaultValues = ProbeDefaultValues();
}

TMDIChild* CreateEditor(QWidget* Parent) {
    return new TFDevice(Parent);
}

TTransmitWindow* CreateTransmitWindow() {
    return Trans::CreateTransmitWindow(ATFTools::DataRecs);
}

} // namespace

const TDeviceDefinitions& DeviceDefinitions() {
    static const TDeviceDefinitions defs = {
        {LIB_KIND_DEVICE, 4u},
        PROBE_PANEL == 2950 ? MakeDevLibraryInfo(0xFC, QStringLiteral("Probe-P"), 0x06, 0x02)
                            : MakeDevLibraryInfo(0xFD, QStringLiteral("Probe-Q"), 0x04, 0x02),
        QString(),
        BuildDeviceTables,
        CreateEditor,
        CreateTransmitWindow,
        nullptr,
        Trans::GetTransmissionSets};
    return defs;
}
