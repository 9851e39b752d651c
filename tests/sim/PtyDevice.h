#pragma once
// A simulated serial device: the master side of a pseudo-terminal, whose slave side a
// protocol library opens as its COM port. Derived classes answer what arrives. Runs on a
// thread of its own (Start) or is driven by the caller (Poll). Qt-free.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <termios.h>
#include <thread>

namespace sim {

class TPtyDevice {
public:
    TPtyDevice();          // throws std::runtime_error when no pseudo-terminal can be had
    virtual ~TPtyDevice(); // derived classes call Stop() in their destructor
    TPtyDevice(const TPtyDevice&) = delete;
    TPtyDevice& operator=(const TPtyDevice&) = delete;

    // The slave's device path, e.g. /dev/pts/7.
    const std::string& SlavePath() const { return m_slavePath; }
    // Makes Folder/COM<Number> a symbolic link to the slave (replacing an old one).
    std::filesystem::path LinkAs(const std::filesystem::path& Folder, int Number) const;

    // The line settings as the slave side shows them.
    termios SlaveAttributes() const;
    uint32_t SlaveBaud() const; // 0 when the speed is none of the usual rates
    // Whether an opener has put the line into exclusive mode.
    bool SlaveExclusive() const;

    // Answers on a thread of its own until Stop().
    void Start();
    void Stop();
    // Without the thread: handles what arrives within TimeoutMs; true when bytes came.
    bool Poll(int TimeoutMs);

    // Writes Bytes to the line (towards the library).
    void Send(const std::string& Bytes);

protected:
    // Called for every chunk that arrives, on the device's thread or inside Poll.
    virtual void OnReceive(const std::string& Bytes) = 0;

private:
    void Run();

    int m_master = -1;
    int m_slave = -1; // kept open so that the line lives while no library has it open
    int m_wake[2] = {-1, -1};
    std::string m_slavePath;
    std::thread m_thread;
    std::mutex m_sendLock;
};

} // namespace sim
