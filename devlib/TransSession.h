#pragma once
// What the AT and panel transmission windows share around the sessions of their protocol
// library: the break check and status lines of one session, the device check after opening,
// and the record count of an event page.
#include "foundation/ProtIface3.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;
class TTransShell;

// The editor's version gate: false refuses the device, Msg may say why.
using TVersionCheck = bool (*)(const QString& Version, QString& Msg);

namespace DevLib {

// The library's text of a result code (empty without PL_GetResultDesc).
QString SessionResultText(const TProtocolLibRecord& Lib, int Code);

// One session: after the break check (Esc or BreakFlag, then "Przerwać transmisję?"; Yes
// shows the text of BreakCode and keeps the flag so that the next session asks again)
// "<Description>..." and the Call, which returns the library's result code; then
// "<Description> - OK." or "<Description> - Błąd: <result text>". Ready false: the library
// lacks an entry point, the session fails with the text of code 1.
bool RunLibSession(TTransShell& Shell, bool& BreakFlag, const TProtocolLibRecord& Lib, bool Ready,
                   int BreakCode, const QString& Description, const std::function<int()>& Call);

// After the connection opened: "Połączenie otwarte", the version read, the device check
// against the library's device code, edVer "<name> <version>" and the line "<name version>".
// Check (may be nullptr) may refuse the version.
bool ReadDeviceVersion(TTransShell& Shell, const TProtocolLibRecord& Lib, QLineEdit* edVer,
                       TVersionCheck Check);

// The data of an access-code change: the four code characters, the lowest byte first.
std::string AccessCodeBytes(uint32_t Code);

// An event page as the devices send it: byte 2 the number of events, eight bytes each from
// byte 3. The records to take of Len bytes: no more than claimed and than arrived.
constexpr int EventsPerPage = 5;
constexpr int EventRecordSize = 8;
constexpr int EventHeader = 3;
inline int EventPageRecords(const uint8_t* Page, int Len) {
    const int claimed = Len > 2 ? Page[2] : 0;
    const int held = std::max(0, (Len - EventHeader) / EventRecordSize);
    return std::min(claimed, held);
}

} // namespace DevLib
