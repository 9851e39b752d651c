/*
 * Plays the device's side of a serial line for the fuzz targets. SetReplies cuts the input's
 * stream into a queue of complete replies. OnReceive gathers the library's bytes and, for every
 * request RequestLength finds complete, sends the next queued reply, or the one from Exhausted
 * once the queue is empty. Both change the queue and the half-received request under one lock.
 */
#include "ReplyDevice.h"

#include "FuzzSupport.h"

#include "protocols/common/LibTools.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

namespace fuzz {

TReplyDevice::TReplyDevice(TFraming Framing) : m_framing(Framing) {
    // A descriptor of the line's own, opened before the library makes the line exclusive,
    // to throw away what one input left unread.
    m_line = open(SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_line < 0) Fail("cannot open the line");
    Start();
}

TReplyDevice::~TReplyDevice() {
    // Comes first, while the lock and the queue that OnReceive uses still exist.
    Stop();
    close(m_line);
}

void TReplyDevice::SetReplies(const std::string& Stream) {
    std::lock_guard lock(m_lock);
    tcflush(m_line, TCIFLUSH);
    m_replies.clear();
    m_request.clear();
    for (size_t at = 0; at < Stream.size();) {
        size_t end = Stream.size();
        std::string tail;
        if (m_framing == TFraming::LengthPrefixed) {
            // A length byte of 5 with two bytes after it gives end 6 in a stream of 3, so three
            // zeros complete the reply. The unsigned cast keeps 0xFF from becoming a negative
            // length.
            end = at + 1 + static_cast<uint8_t>(Stream[at]);
            if (end > Stream.size()) tail.assign(end - Stream.size(), '\0');
            end = std::min(end, Stream.size());
        } else {
            const char eol = m_framing == TFraming::CrLines ? '\r' : '\n';
            const size_t found = Stream.find(eol, at);
            if (found == std::string::npos)
                tail = eol;
            else
                end = found + 1;
        }
        m_replies.push_back(Stream.substr(at, end - at) + tail);
        at = end;
    }
}

size_t TReplyDevice::RequestLength() const {
    switch (m_framing) {
    case TFraming::CrLines:
    case TFraming::LfLines: {
        const size_t eol = m_request.find(m_framing == TFraming::CrLines ? '\r' : '\n');
        return eol == std::string::npos ? 0 : eol + 1;
    }
    case TFraming::LengthPrefixed:
        if (m_request.empty()) return 0;
        const size_t length = 1 + static_cast<uint8_t>(m_request[0]);
        return m_request.size() >= length ? length : 0;
    }
    return 0;
}

std::string TReplyDevice::Exhausted() const {
    switch (m_framing) {
    case TFraming::CrLines:
        return "\r";
    case TFraming::LfLines:
        return "ERROR\r\n";
    case TFraming::LengthPrefixed:
        break;
    }
    // A zero length byte is a complete reply with no body.
    return std::string(1, '\0');
}

void TReplyDevice::OnReceive(const std::string& Bytes) {
    std::lock_guard lock(m_lock);
    m_request += Bytes;
    // One delivery can hold several requests or part of one; an unfinished rest waits in m_request
    // for the next call.
    for (size_t n; (n = RequestLength()) > 0;) {
        m_request.erase(0, n);
        std::string reply = Exhausted();
        if (!m_replies.empty()) {
            reply = m_replies.front();
            m_replies.pop_front();
        }
        Send(reply);
    }
}

TReplyDevice& LineDevice(TFraming Framing) {
    // The first call fixes the framing; later calls get the same device whatever they pass.
    static TReplyDevice* device = [Framing] {
        auto* d = new TReplyDevice(Framing);
        d->LinkAs(Folder(), COM_NUMBER);
        setenv("TOLVERN_APP_DIR", Folder().c_str(), 1);
        // A silent line costs a millisecond, not a second (the interface-3 libraries).
        setenv("TOLVERN_COMM_READ_TIMEOUT_MS", "1", 1);
        InitLibSettings(false);
        return d;
    }();
    return *device;
}

} // namespace fuzz
