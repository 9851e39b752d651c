/*
 * Carries out a masked transfer as a chain of single-byte exchanges: TransferMasked turns each
 * marked mask position into an address and a value, and TransferByte sends them and checks the
 * reply. The two share ResultCode, which decides whether the chain goes on, and ReplyValue, which
 * holds the byte to store in the answer.
 */
#include "protocols/bytewire/PBbBComm.h"

#include "protocols/bytewire/PBbBDefs.h"

namespace {

constexpr uint32_t kBaud = 115200;
constexpr uint8_t kLength = 0x04;   // bytes that follow the first of a request or reply
constexpr uint8_t kWriteCmd = 0x00; // the written value must come back
constexpr char kTransfer = '+';

} // namespace

TLineSettings TpkCom::LineSettings() {
    TLineSettings line;
    line.BaudRate = kBaud;
    return line;
}

uint8_t TpkCom::TransferMasked(const TByteArgs& Args, std::string* Answer) {
    ResultCode = bbOK;
    for (size_t i = 0; i < Args.Mask.size(); ++i) {
        if (Args.Mask[i] != kTransfer) continue;
        // Unmarked positions still count: mask "+-+" from 0x0010 transfers 0x0010 and 0x0012.
        const auto address = static_cast<uint16_t>(Args.Start + i);
        const auto value = i < Args.Data.size() ? static_cast<uint8_t>(Args.Data[i]) : uint8_t{0};
        if (TransferByte(Args.Cmd, Args.Resp, address, value) != bbOK) break;
        if (Answer && i < Answer->size()) (*Answer)[i] = static_cast<char>(ReplyValue);
    }
    return ResultCode;
}

uint8_t TpkCom::TransferByte(uint8_t Cmd, uint8_t Resp, uint16_t Address, uint8_t Value) {
    const uint8_t request[5] = {kLength, Cmd, static_cast<uint8_t>(Address >> 8),
                                static_cast<uint8_t>(Address & 0xFF), Value};
    // The first byte is read alone, so a reply of another length is refused before four more bytes
    // are awaited.
    uint8_t length = 0;
    uint8_t reply[4] = {};
    if (!Write(request, sizeof request))
        ResultCode = bbWriteError;
    else if (!Read(&length, 1))
        ResultCode = bbReadError;
    else if (length != kLength)
        ResultCode = bbWrongLength;
    else if (!Read(reply, sizeof reply))
        ResultCode = bbReadError;
    else if (reply[0] != Resp)
        ResultCode = bbWrongResponse;
    else if (reply[1] != request[2] || reply[2] != request[3] ||
             (Cmd == kWriteCmd && reply[3] != Value))
        ResultCode = bbNotConfirmed;
    else {
        // Set only after a full match, so a failed exchange leaves the earlier value.
        ReplyValue = reply[3];
        ResultCode = bbOK;
    }
    return ResultCode;
}
