// The AT probe libraries' definitions: Probe-4 (interface 4, device 0xFA) and Probe-6
// (interface 6, device 0xFB, with a version gate), by PROBE_INTERFACE, with the AT family's
// real transmission window.
#include "ProbeForm.h"
#include "devlib/ATFTools.h"
#include "devlib/ATFTrans.h"
#include "devlib/DevDefs.h"
#include "foundation/ModConsts.h"

namespace {

// Fixed at compile time; it picks the identity, the factory values and whether versions are
// checked, while the operation table is the same for both libraries.
constexpr bool Six = PROBE_INTERFACE == 6;

// The position in this table is the operation's number. The groups, the data rows and SpecialOps
// refer to it, so a new row belongs at the end, or those numbers have to move along.
const TCommOpRec Ops[] = {
    {"GetDevVer", "AT+POVER", 8, "+PVER: ", 0, 0, okVersionRead, "Odczyt wersji urządzenia", 0, 1,
     0},
    {"SetUst", "AT+PZUST", 32, "+PUST: ", opInDataSets, 1, okGroupWrite, "Ustawienia", 0, 1, 1},
    {"GetUst", "AT+POUST", 32, "+PUST: ", opInDataSets, 1, okGroupRead, "Odczyt ustawień", 0, 1, 1},
    {"SetSt", "AT+PZST", 4, "+PST: ", opInDataSets, 2, okGroupWrite, "Stacja bazowa", 1, 1, 1},
    {"GetSt", "AT+POST", 4, "+PST: ", opInDataSets, 2, okGroupRead, "Odczyt stacji bazowej", 1, 1,
     1},
    {"SetCzas", "AT+PZTIME", 17, "+PTIME: ", 0, 0, okSpecialWrite, "Ustawienie czasu", 0, 0, 1},
    {"GetCzas", "AT+POTIME", 17, "+PTIME: ", 0, 0, okVersionRead, "Odczyt czasu", 0, 0, 1},
    {"GetEventCnt", "AT+POIZ", 4, "+PIZ: ", 0, 0, okSpecialRead, "Odczyt ilości zdarzeń", 0, 1, 1},
    {"GetLastEvents", "AT+POBZ", 1, "+PBZ: ", 0, 0, okSpecialRead, "Odczyt zdarzeń", 0, 1, 1},
    {"SetKodCA", "AT+PZKD", 4, "+PKD: ", 0, 0, okSpecialWrite, "Ustawienie kodu CA", 0, 0, 1},
};

// Fills the shared ATFTools tables, replacing what they held. Nothing here runs until the caller
// invokes it through the definitions.
void BuildDeviceTables() {
    using namespace ATFTools;
    // Offsets must not overlap: meTime takes five bytes from 3, so edName starts at 8 and its six
    // bytes end at 13. Both are padded with blanks, 0x20.
    DataRecs = {{QStringLiteral("cbFlag"), dkBit, 0, 0, 0, 0, 255, 1},
                {QStringLiteral("cmMode"), dkChoiceByte, 1, 0, 0, 0, 255, 1},
                {QStringLiteral("rgKind"), dkByte, 2, 0, 0, 0, 255, 1},
                {QStringLiteral("meTime"), dkPaddedText, 3, 0x20, 5, 0, 255, 1},
                {QStringLiteral("edName"), dkPaddedText, 8, 0x20, 6, 0, 255, 1},
                {QStringLiteral("edCount"), dkByte, 0, 0, 0, 1, 0, 2},
                {QStringLiteral("edIP"), dkIPText, 0, 0, 0, 1, 1, 2}};
    // Each group pairs a write operation with its read: 1 with 2 for the settings, 3 with 4 for
    // the base station.
    DataGroups = {{1, 2, 16}, {3, 4, 0}};
    TransmissionSets = {{1, QStringLiteral("Ustawienia")}, {2, QStringLiteral("Stacje bazowe")}};
    CommOps.assign(std::begin(Ops), std::end(Ops));
    // These are positions in Ops, with reading the clock, 6, ahead of setting it, 5.
    SpecialOps = {6, 5, 7, 8, 9};
    FactoryValues = ProbeFactoryValues(Six);
    DefaultValues = ProbeDefaultValues();
}

// The editor's gate: characters 3 and 4 of the version not below "06".
bool CheckDeviceVersion(const QString& Version, QString& Msg) {
    // The message is filled in even when the version passes, so the return value decides. The
    // comparison is by text, which suits two digits: "0106" passes and "0105" does not. A version
    // of two characters or fewer gives an empty part and is refused.
    Msg = QString::fromUtf8("Do obsługi tej wersji nadajnika użyj programu TolvernIII.");
    return Version.mid(2, 2) >= QStringLiteral("06");
}

TMDIChild* CreateEditor(QWidget* Parent) {
    return new TFDevice(Parent);
}

// Probe-4 hands over no check, so the version gate exists for Probe-6 alone.
TTransmitWindow* CreateTransmitWindow() {
    return CreateATTransmitWindow(Six ? CheckDeviceVersion : nullptr);
}

} // namespace

// Built on the first call and the same object afterwards, so the reference stays valid. It carries
// the functions and does not call them: the tables are still unfilled when it returns.
const TDeviceDefinitions& DeviceDefinitions() {
    static const TDeviceDefinitions defs = {
        {LIB_KIND_DEVICE, Six ? 6u : 4u},
        Six ? MakeDevLibraryInfo(0xFB, QStringLiteral("Probe-6"), 0x3E, 0x04)
            : MakeDevLibraryInfo(0xFA, QStringLiteral("Probe-4"), 0x06, 0x04),
        QStringLiteral("D4B8"),
        BuildDeviceTables,
        CreateEditor,
        CreateTransmitWindow,
        nullptr};
    return defs;
}
