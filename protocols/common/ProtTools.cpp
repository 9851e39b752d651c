/*
 * Fills the identity records of a protocol library and turns result codes into texts, with the
 * short record cut from the front of the full one.
 */
#include "protocols/common/ProtTools.h"

#include <cstring>

RProtLibraryInfo ProtLibraryInfo(uint16_t ProtocolId, const std::string& Name, uint16_t Transport,
                                 uint16_t Priority, uint32_t Flags) {
    RProtLibraryInfo info;
    // Clears padding and unused bytes too, so the record has no stray memory in it.
    std::memset(&info, 0, sizeof info);
    info.ProtocolId = ProtocolId;
    SetShortString(info.Name, Name);
    info.Transport = Transport;
    info.Priority = Priority;
    info.Flags = Flags;
    return info;
}

RProtLibraryInfo3 ProtLibraryInfo3(uint16_t ProtocolId, const std::string& Name, uint16_t Transport,
                                   uint16_t Priority) {
    const RProtLibraryInfo full = ProtLibraryInfo(ProtocolId, Name, Transport, Priority, 0);
    RProtLibraryInfo3 info;
    static_assert(sizeof info < sizeof full);
    // Works only while both records lay out their leading fields alike.
    std::memcpy(&info, &full, sizeof info);
    return info;
}

std::string ResultText(const TResultTexts& Table, int32_t Code) {
    // A table of 15 texts answers codes 0 to 14.
    if (Code < 0 || static_cast<size_t>(Code) >= Table.Count) return "???";
    return Table.Texts[Code];
}

void GetResultDesc(const TResultTexts& Table, std::string* Desc, int32_t Code) {
    if (Desc) *Desc = ResultText(Table, Code);
}
