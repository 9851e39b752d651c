#pragma once
// The serial port of the serial protocol libraries: exclusive open, raw line settings,
// purge, and exact-count reads and writes with the Windows time-out model (a total time-out
// per call and an interval time-out between received bytes).
#include <chrono>
#include <cstdint>
#include <string>

// The five time-outs, in milliseconds.
struct TCommTimeouts {
    uint32_t ReadIntervalTimeout;
    uint32_t ReadTotalTimeoutMultiplier;
    uint32_t ReadTotalTimeoutConstant;
    uint32_t WriteTotalTimeoutMultiplier;
    uint32_t WriteTotalTimeoutConstant;
};

// Line settings: 8 data bits, no parity, one stop bit, no flow control, no special
// characters; DTR and RTS are lowered unless raised here.
struct TLineSettings {
    uint32_t BaudRate = 115200;
    bool Dtr = false;
    bool Rts = false;
};

// Which of the two builds of the unit the port behaves like.
enum class TComBuild {
    Classic, // Memwire, Tolvwire, Cmdwire, Bytewire
    Newer, // Memwire4, Memwire5: keeps its own copy of the time-outs; a 0-byte write makes no call
};

// Transport error codes in LastError.
constexpr uint32_t COMERR_TIMEOUTS = 3;
constexpr uint32_t COMERR_NO_HANDLE = 4;
constexpr uint32_t COMERR_SHORT_READ = 5;
constexpr uint32_t COMERR_SHORT_WRITE = 6;
constexpr uint32_t COMERR_READ = 7;
constexpr uint32_t COMERR_WRITE = 8;

// EscapeCommFunction codes.
enum class TComSignal { SetRts, ClrRts, SetDtr, ClrDtr };

class TCom {
public:
    // Opens Path for reading and writing, exclusively (no second opener, in this process or
    // another), then waits SettleTime and purges. IsOpen() tells whether it worked.
    TCom(const std::string& Path, TComBuild Build,
         std::chrono::milliseconds SettleTime = std::chrono::milliseconds(100));
    virtual ~TCom();
    TCom(const TCom&) = delete;
    TCom& operator=(const TCom&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    void Close();

    // Applies the line settings; false when there is no port or it refuses them.
    bool SetCommState(const TLineSettings& Settings);
    // False with LastError 4 without a port, 3 when the port refuses them.
    bool SetTimeouts(const TCommTimeouts& Values);
    const TCommTimeouts& Timeouts() const { return m_timeouts; }
    // Discards what waits in both directions.
    bool Purge();
    // Reads exactly Count bytes; false with LastError 4, 5 or 7 otherwise.
    virtual bool Read(void* Buffer, uint16_t Count);
    // Writes Count bytes; false with LastError 4, 6 or 8 when not all went out.
    bool Write(const void* Buffer, uint32_t Count);
    // Raises or lowers a modem line; lines that the device lacks (a pseudo-terminal) count
    // as done.
    bool EscapeCommFunction(TComSignal Signal);

    uint32_t LastError = 0;
    uint32_t BytesRead = 0;
    uint32_t BytesWritten = 0;

private:
    int m_fd = -1;
    TComBuild m_build;
    TCommTimeouts m_timeouts{};
};

// Raw termios speed constant of a baud rate; 0 when the rate is not supported.
unsigned BaudConstant(uint32_t BaudRate);
