/*
 * Gives the interface-3 serial libraries their common frame, while derived classes supply the port
 * and the protocol. Open drops the old connection, lets the derived class keep the parameters and
 * then opens the port. Sessions and version queries are passed on only while Connected() holds, so
 * the protocol code may use its port without checking for null.
 */
#include "protocols/serial3/Serial3Library.h"

#include "protocols/common/ComPort.h"
#include "protocols/common/IniReader.h"
#include "protocols/common/LibTools.h"

#include <cstdlib>

namespace {

const TCommTimeouts kTimeouts = {50, 5, 1000, 2, 100};
constexpr int32_t kNoConnection = 1; // "Błąd zapisu" in every table of these libraries

} // namespace

TSerial3Library::TSerial3Library(const TSerial3Identity& Identity) : m_identity(Identity) {
    InitLibSettings(false);
}

TLibraryIdInfo TSerial3Library::Identity() const {
    return ProtocolLibraryId(3);
}

RProtLibraryInfo3 TSerial3Library::Description() const {
    return ProtLibraryInfo3(m_identity.ProtocolId, m_identity.Name, TRANSPORT_LOCAL,
                            m_identity.Priority);
}

bool TSerial3Library::Open(const TConnectionParams& Params) {
    Close();
    // This runs before the path is known, so the parameters are kept even when opening then fails.
    KeepOpenParams(Params);
    const std::string path = LibComPortPath(Params.LocalPort);
    return !path.empty() && OpenPort(path);
}

void TSerial3Library::GetResultDesc(std::string* Desc, int32_t Code) const {
    ::GetResultDesc(m_identity.Texts, Desc, Code);
}

int32_t TSerial3Library::DoCommSession(const TSessionArgs& Args, std::string* Answer) {
    return Connected() ? Exchange(Args, Answer) : kNoConnection;
}

int32_t TSerial3Library::GetDeviceVersion(int32_t* DevType, std::string* Version) {
    return Connected() ? QueryVersion(DevType, Version) : kNoConnection;
}

TCommTimeouts Serial3Timeouts() {
    TCommTimeouts timeouts = kTimeouts;
    int32_t total = 0;
    // Text that is not a number, zero or a negative value leaves the constant at 1000.
    if (const char* text = std::getenv("TOLVERN_COMM_READ_TIMEOUT_MS");
        text && ParseInteger(text, total) && total > 0)
        timeouts.ReadTotalTimeoutConstant = static_cast<uint32_t>(total);
    return timeouts;
}

// The bytes 5, 1, 2 give type 5 and version "1.2", and a single byte gives an empty version. Empty
// input leaves both outputs untouched.
void SetByteVersion(const std::string& Bytes, int32_t* DevType, std::string* Version) {
    if (Bytes.empty()) return;
    std::string text;
    for (size_t i = 1; i < 4 && i < Bytes.size(); ++i) {
        if (i > 1) text += '.';
        // Without the cast a byte of 200 would print as -56 where char is signed.
        text += std::to_string(static_cast<unsigned char>(Bytes[i]));
    }
    if (DevType) *DevType = static_cast<unsigned char>(Bytes[0]);
    if (Version) *Version = text;
}
