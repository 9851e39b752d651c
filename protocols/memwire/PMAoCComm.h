#pragma once
// The memory-access protocol over a serial cable: request and reply lines of hex text
// ended by CR, checked in a fixed order. One class serves the three cable libraries; what
// differs between them is a constant TMemwireVariant.
#include "protocols/comm/comm.h"
#include "protocols/common/SessionArgs.h"

#include <cstdint>
#include <memory>
#include <string>

// Session flags (interfaces 4 and 5).
constexpr int32_t SESSION_SEND_ONLY = 0x02;
constexpr int32_t SESSION_POLL_REPLY = 0x04;
constexpr int32_t SESSION_ANY_LENGTH = 0x10;

// Reply bytes a library takes; any other byte ends the reading with code 12.
enum class TReplyCharset { HexUpper, HexUpperDot, Any };

// How many characters of the request data the device repeats after the response code.
enum class TEchoRule {
    DataMinus01,  // length of Data, minus 2 for command "01"
    PerCommand,   // length of Data, 4 for "1E"; minus 2 for "01", "05" and "15"
    CompareLength // the CmpLen argument; -1: the length of Data
};

enum class TRetryRule {
    AnyFailure,      // up to 3 attempts after any failure
    ReadFailureOnly, // up to 3 attempts while the failure is a read failure (2), never when polling
};

struct TMemwireVariant {
    uint32_t InterfaceVersion;
    TComBuild Build;
    TCommTimeouts Timeouts; // at 115200 baud
    bool ScaleTimeouts;     // times 115200 div baud
    bool BaudFromFlags;     // 9600 with connection flag bit 7, else 115200
    bool ProgramSubfolder;  // settings file in the "Program" sub-folder
    bool SessionFlags;      // flags 0x02, 0x04, 0x10; purge before each request
    bool OutOfRangeReply;   // "0D" gives code 16
    TReplyCharset Charset;
    TEchoRule Echo;
    TRetryRule Retry;
    int32_t LastResultCode; // the result texts run from 0 to this
};

// The time-outs of a variant at a baud rate; with Polling the read total constant is 1.
TCommTimeouts SessionTimeouts(const TMemwireVariant& Variant, uint32_t BaudRate, bool Polling);

class TpkCom : public TCom {
public:
    // The port with the variant's line settings and time-outs; null when it cannot be had.
    static std::unique_ptr<TpkCom> Create(const TMemwireVariant& Variant, const std::string& Path,
                                          uint32_t BaudRate);

    // Checks the arguments, then runs DoSession with the variant's retries. Answer null: no
    // answer wanted. True on code 0; the code is in ResultCode.
    bool Transact(const TSessionArgs& Args, std::string* Answer);

    uint8_t ResultCode = 0;

private:
    TpkCom(const TMemwireVariant& Variant, const std::string& Path);
    bool DoSession(const TSessionArgs& Args, std::string* Answer);
    // Reads one reply line into Line (CR excluded); the result code of the reading.
    uint8_t ReadReply(bool Polling, std::string& Line);
    uint8_t CheckReply(const TSessionArgs& Args, const std::string& Line, bool AnswerWanted) const;
    int32_t EchoLength(const TSessionArgs& Args) const;
    bool Accepted(char C) const;

    const TMemwireVariant& m_variant;
    TCommTimeouts m_normal{};
    TCommTimeouts m_polling{};
};
