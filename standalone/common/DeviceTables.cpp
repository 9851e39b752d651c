/*
 * Builds the constant tables of the four programs and installs one set into the program-wide
 * variables. Make puts a set together from Identity, Map and Operations, StandaloneTables keeps
 * the four sets and hands one out by model, and InitStandaloneTables copies it. The map's slots
 * hold indexes into the operation rows, so the two must change together.
 */
#include "DeviceTables.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr uint32_t kCapabilities =
    CAP_CLOCK | CAP_EVENTS | CAP_REMOTE_HOST | CAP_TCP_CHOICE | CAP_CIPHER; // 0x3E
constexpr uint32_t kProtocolMask = 0xE0;

TDeviceRecord Identity(uint16_t Code, const char* Name) {
    // The braces zero the record first, so a field not set below reads as 0.
    TDeviceRecord r{};
    r.DeviceCode = Code;
    SetShortString(r.Name, Name);
    r.Capabilities = kCapabilities;
    r.ProtocolMask = kProtocolMask;
    return r;
}

// The rows of one program; GetEvent's answer length and the status row differ.
QList<TCommOpRec> Operations(TStandaloneModel Model, uint16_t EventAnsLen, int StatusAnsLen) {
    const bool qx273 = Model == TStandaloneModel::QX273;
    QList<TCommOpRec> rows = {
        // Name        Cmd   AnsLen Resp Flags CmpLen Description
        {"GetVer", "07", 8, "08", 0, 0, "Odczyt wersji urządzenia"},
        {"Set", "00", 0, "02", 1, 0, qx273 ? "Zapis konfiguracji" : "Zapis danych"},
        {"Get", "01", 0, "02", 1, 0, qx273 ? "Odczyt konfiguracji" : "Odczyt danych"},
        {"SetTime", "09", 12, "0B", 1, 0, "Ustawienie czasu"},
        {"GetTime", "0A", 12, "0B", 1, 0, "Odczyt czasu"},
        {"GetEvCnt", "03", 4, "04", 1, 0, "Odczyt liczby zdarzeń"},
        {"GetEvent", "05", EventAnsLen, "06", 1, 0, qx273 ? "Odczyt zdarzenia" : "Odczyt zdarzeń"},
    };
    // The status row comes last, so leaving it out does not shift the indexes of the rows before
    // it. A length of 0 has to go with HasStatus false in Map, or the slot would point past the
    // list.
    if (StatusAnsLen > 0)
        rows.append(
            {"GetStatus", "0E", static_cast<uint16_t>(StatusAnsLen), "0F", 1, 0, "Odczyt stanu"});
    return rows;
}

RMemoryMap Map(int EventSize, int PerRead, int BlockSize, uint16_t CodeAddress, uint16_t IdAddress,
               uint16_t IdLength, uint16_t First, uint16_t Last, bool HasStatus) {
    RMemoryMap m{};
    m.EventSize = EventSize;
    m.EventsPerBlock = PerRead;
    m.EventCapacity = 2000;
    m.BlockSize = BlockSize;
    m.AccessCodeAddress = CodeAddress;
    m.ConfigIdAddress = IdAddress;
    m.ConfigIdLength = IdLength;
    m.FirstAddress = First;
    m.LastAddress = Last;
    // GetTime, SetTime, GetEvCnt, GetEvent, Get, Set, GetStatus: 4, 3, 5, 6, 2, 1, 7 (or -1)
    const int32_t rows[OpSlotCount] = {
        orGetTime, orSetTime, orGetEvCnt, orGetEvent, orGet, orSet, HasStatus ? orGetStatus : -1};
    std::copy(std::begin(rows), std::end(rows), m.OpSlots);
    return m;
}

TStandaloneTables Make(TStandaloneModel Model) {
    switch (Model) {
    case TStandaloneModel::QX391:
        return {Identity(26, "QX-391"),
                {14, 4, 200, 0, 0x4C},
                Map(8, 5, 200, 0x3F22, 0x3F0E, 20, 0, 0x3F0D, true),
                Operations(Model, 0, 56)};
    case TStandaloneModel::QX652:
        return {Identity(34, "QX-652"),
                {4, 2, 10, 0, 0x44},
                Map(15, 10, 200, 0, 0x0004, 20, 0x0018, 0x0CB4, true),
                Operations(Model, 306, 46)};
    case TStandaloneModel::QX658:
        return {Identity(27, "QX-658"),
                {4, 2, 10, 0, 0x44},
                Map(15, 10, 200, 0, 0x0004, 20, 0x0018, 0x0B49, true),
                Operations(Model, 306, 43)};
    case TStandaloneModel::QX273:
        // QX273 leaves the switch to reach the return below, which gives the function a result on
        // every path.
        break;
    }
    return {Identity(23, "QX-273"),
            {8, 4, 36, 0, 0x44},
            Map(8, 1, 44, 0x1156, 0, 0, 0, 0x1155, false),
            Operations(Model, 20, 0)};
}

} // namespace

const TStandaloneTables& StandaloneTables(TStandaloneModel Model) {
    // Built once, on the first call; the entries stand in the order of TStandaloneModel because
    // the model's value is the index. The returned reference stays valid while the program runs.
    static const std::array<TStandaloneTables, 4> tables = {
        Make(TStandaloneModel::QX391), Make(TStandaloneModel::QX652), Make(TStandaloneModel::QX658),
        Make(TStandaloneModel::QX273)};
    return tables[static_cast<size_t>(Model)];
}

void InitStandaloneTables(TStandaloneModel Model) {
    const TStandaloneTables& t = StandaloneTables(Model);
    // Map leaves the event-text function empty, so the one already installed is kept aside and put
    // back after the copy. Without this the assignment would drop it.
    const TEventDescFunc events = MemoryMap.EventDescFunc;
    DeviceRecord = t.Device;
    DeviceCounts = t.Counts;
    MemoryMap = t.Map;
    MemoryMap.EventDescFunc = events;
    CommOpRecs = t.Operations;
    MAFDialect() = TMAFDialect{};
}
