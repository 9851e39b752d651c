// The probe libraries' definitions: Probe-4 (interface 4) and Probe-6 (interface 6), by
// PROBE_INTERFACE. A variant may set its identity with PROBE_CODE, PROBE_NAME and PROBE_MASK.
#include "ProbeForm.h"
#include "ProbeTransmit.h"
#include "devlib/ATFTools.h"
#include "devlib/DevDefs.h"
#include "foundation/ModConsts.h"

namespace {

// Decides at compile time between the two identities, the factory values and the kind of the
// rgKind row.
constexpr bool Six = PROBE_INTERFACE == 6;

// Write and read of a set share one name here, so it is the position that tells them apart: 1
// writes the settings and 2 reads them. The groups below rely on these positions.
const TCommOpRec Ops[] = {
    {"Version", "AT+VER", 0, "+VER: ", 0, 0, okVersionRead, "Wersja", 0, 0, 0},
    {"Settings", "AT+PSET", 0, "+SET: ", opInDataSets, 1, okGroupWrite, "Ustawienia", 0, 0, 1},
    {"Settings", "AT+GSET", 40, "+SET: ", opInDataSets, 1, okGroupRead, "Ustawienia", 0, 0, 1},
    {"Station", "AT+PSTA", 0, "+STA: ", opInDataSets, 2, okGroupWrite, "Stacja bazowa", 1, 1, 1},
    {"Station", "AT+GSTA", 20, "+STA: ", opInDataSets, 2, okGroupRead, "Stacja bazowa", 1, 1, 1},
};

void BuildDeviceTables() {
    using namespace ATFTools;
    // The settings lie end to end: the flag at 0, 16 bytes of name from 1, then 17, 18 and five
    // bytes of time from 19 to 23. A longer name would have to move all that follows it.
    DataRecs = {{QStringLiteral("cbFlag"), dkBit, 0, 0, 0, 0, 255, 1},
                {QStringLiteral("edName"), dkPaddedText, 1, ' ', 16, 0, 255, 1},
                {QStringLiteral("cmMode"), dkChoiceByte, 17, 0, 0, 0, 255, 1},
                {QStringLiteral("edCount"), dkByte, 0, 0, 0, 1, 0, 2},
                {QStringLiteral("edIP"), dkIPText, 0, 0, 0, 1, 1, 2},
                {QStringLiteral("rgKind"), Six ? dkChoiceByte : dkByte, 18, 0, 0, 0, 255, 1},
                {QStringLiteral("meTime"), dkPaddedText, 19, ' ', 5, 0, 255, 1}};
    DataGroups = {{1, 2, 0}, {3, 4, 0}};
    // No operation above carries mask 4, so the last set has nothing to transmit; it lets the
    // choice of offered sets be tried.
    TransmissionSets = {{1, QStringLiteral("Ustawienia")},
                        {2, QStringLiteral("Stacje bazowe")},
                        {4, QString::fromUtf8("Nieużywany")}};
    CommOps.assign(std::begin(Ops), std::end(Ops));
    // All slots are -1, so GetSpecialOp finds no special operation for these libraries.
    SpecialOps.fill(-1);
    FactoryValues = ProbeFactoryValues(Six);
    DefaultValues = ProbeDefaultValues();
}

TMDIChild* CreateEditor(QWidget* Parent) {
    return new TFDevice(Parent);
}

// Uses the probe's own window in place of the AT family's, and no version check is passed to it.
TTransmitWindow* CreateTransmitWindow() {
    return new TProbeTransmitWindow();
}

// Only PROBE_CODE is tested, so a variant that sets it has to define PROBE_NAME and PROBE_MASK
// too, or this does not compile. The interface still comes from PROBE_INTERFACE.
TDevLibraryInfo ProbeInfo() {
#ifdef PROBE_CODE
    return MakeDevLibraryInfo(PROBE_CODE, QStringLiteral(PROBE_NAME), Six ? 0x3E : 0x06,
                              PROBE_MASK);
#else
    return Six ? MakeDevLibraryInfo(251, QStringLiteral("Probe-6"), 0x3E, 0x0C)
               : MakeDevLibraryInfo(250, QStringLiteral("Probe-4"), 0x06, 0x04);
#endif
}

} // namespace

// The object is made on the first call and then shared. ProbeInfo() therefore runs once, and the
// shared tables stay as they are until the caller runs BuildDeviceTables.
const TDeviceDefinitions& DeviceDefinitions() {
    static const TDeviceDefinitions defs = {{LIB_KIND_DEVICE, Six ? 6u : 4u},
                                            ProbeInfo(),
                                            QStringLiteral("D4B8"),
                                            BuildDeviceTables,
                                            CreateEditor,
                                            CreateTransmitWindow,
                                            nullptr};
    return defs;
}
