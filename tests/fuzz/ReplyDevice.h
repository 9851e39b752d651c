#pragma once
// The device of the serial fuzz targets, on a pseudo-terminal linked as COM1 in the fuzz
// folder: it answers every request the library sends with the next reply of the input's
// stream, so that the library reads what the input says and no read waits for a time-out.
// The framing rule says where a request ends and how the stream is cut into replies.
#include "FuzzSupport.h"
#include "PtyDevice.h"
#include "foundation/ProtIface.h"

#include <deque>
#include <mutex>
#include <string>

namespace fuzz {

enum class TFraming {
    CrLines,        // lines ended by CR; a missing last CR is added
    LfLines,        // lines ended by LF; a missing last LF is added
    LengthPrefixed, // a length byte and that many bytes; a short last one is padded with 0
};

constexpr int COM_NUMBER = 1;

class TReplyDevice : public sim::TPtyDevice {
public:
    explicit TReplyDevice(TFraming Framing);
    ~TReplyDevice() override;

    // Throws away what the last input left on the line and takes the next input's replies.
    void SetReplies(const std::string& Stream);

protected:
    void OnReceive(const std::string& Bytes) override;

private:
    size_t RequestLength() const;  // of the first complete request waiting, else 0
    std::string Exhausted() const; // the answer once the stream is used up

    TFraming m_framing;
    std::mutex m_lock;
    int m_line = -1;
    std::string m_request;
    std::deque<std::string> m_replies;
};

// The one device of the process, linked as COM_NUMBER in Folder(), with the protocol
// libraries' settings read from there (TOLVERN_APP_DIR).
TReplyDevice& LineDevice(TFraming Framing);

// LineDevice(Framing) with Library's connection opened on it.
template <typename TLibrary> TReplyDevice& OpenLineDevice(TFraming Framing, TLibrary& Library) {
    TReplyDevice& device = LineDevice(Framing);
    TConnectionParams params{};
    params.LocalPort = COM_NUMBER;
    if (!Library.Open(params)) Fail("the library cannot open the line");
    return device;
}

} // namespace fuzz
