/*
 * Plays a device that answers hex command lines ended by CR from a memory image, a clock, an event
 * list and a status text. OnReceive cuts the bytes into lines, Answer checks the access code and
 * decides what goes back, Reply carries out the command and ApplyFault spoils the result on
 * request. Tests change the state through setters that share one lock with the receiving side, and
 * replies are sent with that lock released. The access code has no field of its own: it is four
 * bytes of the memory image, so a memory write can change it.
 */
#include "MemAccessSim.h"

#include "protocols/common/HexText.h"

#include <cctype>
#include <cstdio>
#include <thread>

namespace sim {

namespace {

using Clock = std::chrono::steady_clock;

enum class TOp { Version, Read, Write, SetClock, GetClock, EventCount, Events, Status, Restart };

// The commands the device answers.
struct TCommand {
    const char* Cmd;
    const char* Resp;
    TOp Op;
};
// A response code does not identify its command: reads and writes both answer "02", and both clock
// commands "0B".
const TCommand kCommands[] = {
    {"07", "08", TOp::Version},  {"01", "02", TOp::Read},     {"00", "02", TOp::Write},
    {"09", "0B", TOp::SetClock}, {"0A", "0B", TOp::GetClock}, {"03", "04", TOp::EventCount},
    {"05", "06", TOp::Events},   {"0E", "0F", TOp::Status},   {"14", "15", TOp::Restart},
};

const char* const kWrongCode = "0C";
const char* const kOutOfRange = "0D";
const char* const kWrongResponse = "EE";

// The width is a minimum, so a larger value is not cut: 0x1234 with 2 digits gives "1234".
std::string Hex(uint32_t value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digits, value);
    return buf;
}

std::string HexOfBytes(const std::string& bytes) {
    std::string out;
    // The loop casts to unsigned char so that a byte such as 0xA0 gives "A0" and is not
    // sign-extended to eight digits.
    for (const char c : bytes)
        out += Hex(static_cast<unsigned char>(c), 2);
    return out;
}

// Fails on an odd length or a pair that is not hex; in the second case bytes already holds the
// pairs before it. Empty text succeeds and gives no bytes.
bool BytesOfHex(const std::string& text, std::string& bytes) {
    if (text.size() % 2) return false;
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        uint32_t v;
        if (!ParseHexText(text.substr(i, 2), v)) return false;
        bytes += static_cast<char>(v);
    }
    return true;
}

// A status answer of the right length: fields in the device's order.
std::string DefaultStatus() {
    // The fields have no separators, so each is padded to a fixed width, as in 192.168.001.010.
    // Together they make 159 characters.
    return std::string("1F1F1") + "192.168.001.010" + "356938035643809" + "125" + "1" +
           std::string(14, '0') + std::string(4, '0') + "0100" + "000" + std::string(24, '0') +
           std::string(63, '0') + "12.00.00";
}

} // namespace

// The result points into a static table, so the caller must not free it; an unknown name gives
// null.
const TMemSimProfile* MemSimProfile(const std::string& Name) {
    // Status answers: GSM level and maximum, own IP, IMEI, battery, then the inputs, the
    // outputs (QX391: and its arming character), mains, panel power and handset.
    static const TMemSimProfile profiles[] = {
        {"QX417", 0x29, 0, 29, TSimClock::UnixHex, DefaultStatus()},
        {"QX391", 26, 0x3F22, 8, TSimClock::Digits12,
         "1F1F192.168.001.010356938035643809125" + std::string(14, '0') + "0000" + "0"},
        {"QX652", 34, 0, 15, TSimClock::Digits12,
         "1F1F192.168.001.010356938035643809125" + std::string("0000") + "00" + "111"},
        {"QX658", 27, 0, 15, TSimClock::Digits12,
         "1F1F192.168.001.010356938035643809125" + std::string("0000") + "00"},
        {"QX273", 23, 0x1156, 8, TSimClock::Digits12, std::string()},
    };
    for (const TMemSimProfile& p : profiles)
        if (Name == p.Name) return &p;
    return nullptr;
}

TMemAccessSim::TMemAccessSim() : m_memory(MemorySize, '\0'), m_status(DefaultStatus()) {
    m_memory.replace(0, 4, "1234");
}

TMemAccessSim::~TMemAccessSim() {
    // Called here because the members that OnReceive works on are gone once the base destructor
    // runs.
    Stop();
}

void TMemAccessSim::SetVersion(uint8_t DevType, const std::string& Version) {
    std::lock_guard lock(m_lock);
    m_devType = DevType;
    m_version = Version;
}

void TMemAccessSim::SetAccessCode(const std::string& Code) {
    std::lock_guard lock(m_lock);
    // Pads or cuts the code to exactly four bytes, so the image keeps its size: "12" is stored
    // with two zero bytes after it.
    m_memory.replace(m_codeAddress, 4, (Code + std::string(4, '\0')).substr(0, 4));
}

void TMemAccessSim::SetAccessCodeAddress(uint16_t Address) {
    std::lock_guard lock(m_lock);
    // An address that leaves no room for four bytes is ignored and the old one stays in force.
    if (Address + 4u > MemorySize) return;
    // The code moves along with its address. The old place is not cleared, so its bytes remain
    // there as ordinary memory.
    const std::string code = m_memory.substr(m_codeAddress, 4);
    m_codeAddress = Address;
    m_memory.replace(m_codeAddress, 4, code);
}

// Applies to records set from now on; events already stored keep their length, so call this before
// SetEvents.
void TMemAccessSim::SetEventSize(size_t Size) {
    std::lock_guard lock(m_lock);
    m_eventSize = Size;
}

// Only selects which clock the commands use. The seconds and the digit text are separate values
// and are not converted into each other.
void TMemAccessSim::SetClockKind(TSimClock Kind) {
    std::lock_guard lock(m_lock);
    m_clockKind = Kind;
}

void TMemAccessSim::SetClockText(const std::string& Digits) {
    std::lock_guard lock(m_lock);
    m_clockText = Digits;
}

std::string TMemAccessSim::ClockText() const {
    std::lock_guard lock(m_lock);
    return m_clockText;
}

void TMemAccessSim::ApplyProfile(const TMemSimProfile& Profile) {
    SetVersion(Profile.DevType, "010203");
    SetAccessCodeAddress(Profile.AccessCodeAddress);
    SetEventSize(Profile.EventSize);
    SetClockKind(Profile.ClockKind);
    // The setters above lock for themselves, so the lock is taken only after they have returned.
    std::lock_guard lock(m_lock);
    m_status = Profile.Status;
    // A profile with an empty status text, such as QX273, makes the device ignore the status
    // command.
    m_hasStatus = !Profile.Status.empty();
}

void TMemAccessSim::SetCodeRequired(bool Required) {
    std::lock_guard lock(m_lock);
    m_codeRequired = Required;
}

void TMemAccessSim::WriteMemory(uint16_t Address, const std::string& Bytes) {
    std::lock_guard lock(m_lock);
    if (Address >= MemorySize) return;
    // Bytes running past the end make the image longer for a moment; the resize then cuts off the
    // excess.
    m_memory.replace(Address, std::min(Bytes.size(), MemorySize - Address), Bytes);
    m_memory.resize(MemorySize);
}

std::string TMemAccessSim::ReadMemory(uint16_t Address, size_t Count) const {
    std::lock_guard lock(m_lock);
    if (Address >= MemorySize) return {};
    // Near the end of the image the result is shorter than Count.
    return m_memory.substr(Address, Count);
}

// The clock stands still: it changes only through this call or a clock command.
void TMemAccessSim::SetClock(uint32_t Seconds) {
    std::lock_guard lock(m_lock);
    m_clock = Seconds;
}

uint32_t TMemAccessSim::Clock() const {
    std::lock_guard lock(m_lock);
    return m_clock;
}

void TMemAccessSim::SetEvents(const std::vector<std::string>& Records) {
    std::lock_guard lock(m_lock);
    m_events.clear();
    // Brings each record to the event size: with size 8, a 5-byte record gets three zero bytes and
    // a longer one is cut.
    for (const std::string& r : Records)
        m_events.push_back((r + std::string(m_eventSize, '\0')).substr(0, m_eventSize));
}

void TMemAccessSim::SetStatus(const std::string& Status) {
    std::lock_guard lock(m_lock);
    m_status = Status;
}

void TMemAccessSim::SetRestartTime(std::chrono::milliseconds Time) {
    std::lock_guard lock(m_lock);
    m_restartTime = Time;
}

// Zero switches the simulated transmission time off.
void TMemAccessSim::SetLineSpeed(uint32_t Baud) {
    std::lock_guard lock(m_lock);
    m_baud = Baud;
}

// Faults are used in the order they were added. A Count of zero or less keeps the fault in place
// until ClearFaults, so the ones behind it are not reached.
void TMemAccessSim::InjectFault(TSimFault Fault, int Count) {
    std::lock_guard lock(m_lock);
    m_faults.push_back({Fault, Count});
}

void TMemAccessSim::QueueRawReply(const std::string& Bytes) {
    std::lock_guard lock(m_lock);
    m_rawReplies.push_back(Bytes);
}

void TMemAccessSim::SetReplyDelay(std::chrono::milliseconds Delay) {
    std::lock_guard lock(m_lock);
    m_delay = Delay;
}

// Counts replies still to be given: 2 allows two and then silence, 0 is silence at once, a
// negative value sets no limit.
void TMemAccessSim::CutAfter(int Count) {
    std::lock_guard lock(m_lock);
    m_cutAfter = Count;
}

// Also ends the silence after a restart. Replies held back are not dropped; ReleaseHeld can still
// send them.
void TMemAccessSim::ClearFaults() {
    std::lock_guard lock(m_lock);
    m_faults.clear();
    m_rawReplies.clear();
    m_delay = std::chrono::milliseconds(0);
    m_cutAfter = -1;
    m_silentUntil = {};
}

void TMemAccessSim::ReleaseHeld() {
    std::vector<std::string> held;
    {
        std::lock_guard lock(m_lock);
        // Taking the whole list under the lock lets the sending run without it and prevents a
        // reply from being sent twice.
        held.swap(m_held);
    }
    for (const std::string& r : held)
        Send(r);
}

std::vector<std::string> TMemAccessSim::Requests() const {
    std::lock_guard lock(m_lock);
    return m_requests;
}

std::string TMemAccessSim::Received() const {
    std::lock_guard lock(m_lock);
    return m_received;
}

size_t TMemAccessSim::RequestCount() const {
    std::lock_guard lock(m_lock);
    return m_requests.size();
}

// Counts requests since the last ClearRecord and returns at once if enough are already there.
// False means the time ran out first.
bool TMemAccessSim::WaitForRequests(size_t Count, std::chrono::milliseconds Timeout) const {
    std::unique_lock lock(m_lock);
    return m_arrived.wait_for(lock, Timeout, [&] { return m_requests.size() >= Count; });
}

void TMemAccessSim::ClearRecord() {
    std::lock_guard lock(m_lock);
    m_requests.clear();
    m_received.clear();
}

void TMemAccessSim::OnReceive(const std::string& Bytes) {
    std::vector<std::string> replies;
    std::chrono::milliseconds delay{0};
    uint32_t baud = 0;
    {
        // The speed is copied so that the sleep below does not hold the lock and block the test's
        // own calls.
        std::lock_guard lock(m_lock);
        baud = m_baud;
    }
    // Ten bits a byte on the wire.
    const auto wireTime = [baud](size_t Bytes) {
        // At 9600 baud 12 bytes take 12 * 10,000,000 / 9600 = 12,500 microseconds.
        return std::chrono::microseconds(baud ? Bytes * 10'000'000ull / baud : 0);
    };
    std::this_thread::sleep_for(wireTime(Bytes.size()));
    {
        std::lock_guard lock(m_lock);
        m_received += Bytes;
        for (const char c : Bytes) {
            // Only CR ends a line; a LF would become part of the next one.
            if (c != '\r') {
                // A line that never ends is dropped rather than kept growing.
                if (m_line.size() < 4096) m_line += c;
                continue;
            }
            // Recorded before it is answered, so lines met with silence show up in Requests as
            // well.
            m_requests.push_back(m_line);
            std::string reply = Answer(m_line);
            m_line.clear();
            if (!reply.empty()) replies.push_back(reply);
        }
        delay = m_delay;
    }
    // The commands have been carried out by now, but their replies are not sent yet, so a waiter
    // can wake before the reply arrives.
    m_arrived.notify_all();
    for (const std::string& r : replies) {
        // Each reply waits for the full delay, including those to lines received together.
        if (delay.count() > 0) std::this_thread::sleep_for(delay);
        std::this_thread::sleep_for(wireTime(r.size()));
        Send(r);
    }
}

std::string TMemAccessSim::Answer(const std::string& Line) {
    // Before the colons Clock means the steady clock, because name lookup there skips the member
    // function Clock.
    if (Clock::now() < m_silentUntil || m_cutAfter == 0) return {};
    std::string reply;
    // A raw reply goes out exactly as queued, without an added CR. The command is not carried out
    // and no planned fault is used up.
    if (!m_rawReplies.empty()) {
        reply = m_rawReplies.front();
        m_rawReplies.pop_front();
    } else {
        const std::string cmd = Line.substr(0, 2);
        std::string rest = Line.size() > 2 ? Line.substr(2) : std::string();
        // The version can be asked without a code. Elsewhere the code follows the command: with
        // code 1234, "011234001004" becomes command "01" with data "001004".
        if (m_codeRequired && cmd != "07") {
            if (rest.compare(0, 4, m_memory, m_codeAddress, 4) != 0 || rest.size() < 4)
                reply = std::string(kWrongCode) + "\r";
            rest.erase(0, 4);
        }
        if (reply.empty()) {
            const std::string body = Reply(cmd, rest);
            // A command the device ignores uses up neither a fault nor one of the replies allowed
            // by CutAfter.
            if (body.empty()) return {};
            reply = body + "\r";
        }
        if (!m_faults.empty()) {
            TPlannedFault& f = m_faults.front();
            // The command has taken effect by now, so a write changes memory even if the fault
            // removes its reply.
            reply = ApplyFault(f.Fault, reply);
            if (f.Count > 0 && --f.Count == 0) m_faults.pop_front();
            if (f.Fault == TSimFault::HoldBack) {
                m_held.push_back(reply);
                reply.clear();
            }
        }
    }
    if (m_cutAfter > 0) --m_cutAfter;
    return reply;
}

std::string TMemAccessSim::ApplyFault(TSimFault Fault, std::string Reply) const {
    switch (Fault) {
    case TSimFault::Silence:
        return {};
    case TSimFault::WrongResponse:
        // Swaps only the two-digit response code; the data and the CR stay.
        return kWrongResponse + Reply.substr(2);
    case TSimFault::WrongCode:
        return std::string(kWrongCode) + "\r";
    case TSimFault::OutOfRange:
        return std::string(kOutOfRange) + "\r";
    case TSimFault::NoCR:
        // The reply passed in ends with CR, so this removes just that.
        Reply.pop_back();
        return Reply;
    case TSimFault::LowerCase:
        // Starts after the response code, which keeps its case: "0B00ABCDEF" becomes "0B00abcdef".
        for (size_t i = 2; i < Reply.size(); ++i)
            Reply[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(Reply[i])));
        return Reply;
    case TSimFault::HoldBack:
        return Reply;
    }
    return Reply;
}

// The reply line (without CR) of one command, or empty for a command the device ignores.
std::string TMemAccessSim::Reply(const std::string& Cmd, const std::string& Data) {
    const TCommand* command = nullptr;
    for (const TCommand& c : kCommands)
        if (Cmd == c.Cmd) command = &c;
    if (!command) return {};
    const std::string resp = command->Resp;
    const std::string outOfRange = kOutOfRange;
    uint32_t address = 0, count = 0;
    switch (command->Op) {
    case TOp::Version:
        return resp + Hex(m_devType, 2) + m_version;
    case TOp::Read:
        // Address in 4 digits, then the length in 2 or 4.
        if ((Data.size() != 6 && Data.size() != 8) || !ParseHexText(Data.substr(0, 4), address) ||
            !ParseHexText(Data.substr(4), count) || address + count > MemorySize)
            return outOfRange;
        // Repeats the address but not the length. Data "001004" reads four bytes from 0x0010 and
        // gives "02", "0010" and eight hex digits.
        return resp + Data.substr(0, 4) + HexOfBytes(m_memory.substr(address, count));
    case TOp::Write: {
        std::string bytes;
        if (Data.size() < 4 || !ParseHexText(Data.substr(0, 4), address) ||
            !BytesOfHex(Data.substr(4), bytes) || address + bytes.size() > MemorySize)
            return outOfRange;
        // Replaces as many bytes as it removes, so the image size does not change. Nothing is
        // written if the address, the hex text or the range is bad.
        m_memory.replace(address, bytes.size(), bytes);
        return resp + Data;
    }
    case TOp::SetClock:
        if (m_clockKind == TSimClock::Digits12) {
            // Checks only for twelve decimal digits, not for a possible date or time.
            if (Data.size() != 12 || Data.find_first_not_of("0123456789") != std::string::npos)
                return outOfRange;
            m_clockText = Data;
            return resp + Data;
        }
        if (Data.size() != 8 || !ParseHexText(Data, m_clock)) return outOfRange;
        return resp + Data;
    case TOp::GetClock:
        return resp + (m_clockKind == TSimClock::Digits12 ? m_clockText : Hex(m_clock, 8));
    case TOp::EventCount:
        return resp + Hex(static_cast<uint32_t>(m_events.size()), 4);
    case TOp::Events: {
        // First event wanted (counted from the newest) in 4 digits, then the count in 2
        // when a block holds more than one event.
        count = 1;
        if ((Data.size() != 4 && Data.size() != 6) || !ParseHexText(Data.substr(0, 4), address) ||
            (Data.size() == 6 && !ParseHexText(Data.substr(4), count)) ||
            address + count > m_events.size() + (count == 0 ? 1 : 0))
            return outOfRange;
        std::string records;
        for (uint32_t i = 0; i < count; ++i)
            records += m_events[address + i];
        // Data "000302" is answered with "06", the same "000302" and then the entries at index 3
        // and 4 in hex.
        return resp + Data + HexOfBytes(records);
    }
    case TOp::Status:
        if (!m_hasStatus) return {};
        return resp + m_status;
    case TOp::Restart:
        // The silence is checked before a line is handled, so this command is still answered and
        // the lines after it are not, until the time has passed.
        m_silentUntil = Clock::now() + m_restartTime;
        return resp;
    }
    return {};
}

} // namespace sim
