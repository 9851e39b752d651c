/*
 * Drives a serial device through a non-blocking descriptor, with poll supplying the waiting that
 * the Windows time-out model asks for. The constructor claims the port and leaves m_fd at -1 when
 * any step fails, so later calls can report a missing port. SetCommState and SetTimeouts then
 * prepare the line; until time-outs are set they are all zero, and Read and Write wait without
 * limit. Both transfer loops keep their progress in BytesRead and BytesWritten, which remain valid
 * after a failure, and put the cause in LastError, which success does not clear.
 */
#include "protocols/comm/comm.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct TBaud {
    uint32_t Rate;
    speed_t Constant;
};

const TBaud kBauds[] = {
    {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
    {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
    {230400, B230400}, {460800, B460800}, {921600, B921600},
};

// Milliseconds left until Deadline, at least 0.
int MsUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits up to TimeoutMs (-1: without limit) for Events on Fd; false on time-out or error.
bool WaitFor(int fd, short events, int timeoutMs) {
    // POLLERR and POLLHUP also end the wait with true, so the read or write that follows meets the
    // error. A signal restarts the wait with the full timeoutMs.
    pollfd p{fd, events, 0};
    for (;;) {
        const int r = poll(&p, 1, timeoutMs);
        if (r > 0) return true;
        if (r == 0) return false;
        if (errno != EINTR) return false;
    }
}

} // namespace

unsigned BaudConstant(uint32_t BaudRate) {
    for (const TBaud& b : kBauds)
        if (b.Rate == BaudRate) return b.Constant;
    // 0 is free to mean unsupported because it equals B0, the hang-up speed, which the table
    // leaves out.
    return 0;
}

TCom::TCom(const std::string& Path, TComBuild Build, std::chrono::milliseconds SettleTime)
    : m_build(Build) {
    if (Path.empty()) return;
    // O_NONBLOCK keeps open from waiting for a carrier and makes later reads and writes return at
    // once, so that the time-outs rule; O_NOCTTY keeps the device from becoming the controlling
    // terminal.
    const int fd = open(Path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    // Another opener of the same device is refused: by the lock for everyone and by the
    // terminal's exclusive mode for ordinary users. The lock comes first, so that a refused
    // opener never touches the exclusive mode of the one that holds the port.
    if (!isatty(fd) || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return;
    }
    if (ioctl(fd, TIOCEXCL) != 0) {
        flock(fd, LOCK_UN);
        close(fd);
        return;
    }
    m_fd = fd;
    if (SettleTime.count() > 0) std::this_thread::sleep_for(SettleTime);
    Purge();
}

TCom::~TCom() {
    Close();
}

void TCom::Close() {
    if (m_fd < 0) return;
    // The exclusive mode belongs to the terminal, not to this descriptor: clear it so that
    // the next opener is let in.
    ioctl(m_fd, TIOCNXCL);
    // The lock is shared with any descriptor duplicated by a fork, so closing alone might not free
    // it.
    flock(m_fd, LOCK_UN);
    close(m_fd);
    m_fd = -1;
}

bool TCom::SetCommState(const TLineSettings& Settings) {
    if (m_fd < 0) {
        LastError = COMERR_NO_HANDLE;
        return false;
    }
    const speed_t speed = BaudConstant(Settings.BaudRate);
    termios t{};
    if (speed == 0 || tcgetattr(m_fd, &t) != 0) return false;
    cfmakeraw(&t);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CREAD | CLOCAL;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
    // With both at 0 the driver adds no waiting of its own to that of poll.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0) return false;
    if (tcsetattr(m_fd, TCSANOW, &t) != 0) return false;
    // tcsetattr reports success when only some of the changes took effect, so the speed is read
    // back.
    termios check{};
    if (tcgetattr(m_fd, &check) != 0 || cfgetospeed(&check) != speed) return false;
    EscapeCommFunction(Settings.Dtr ? TComSignal::SetDtr : TComSignal::ClrDtr);
    EscapeCommFunction(Settings.Rts ? TComSignal::SetRts : TComSignal::ClrRts);
    return true;
}

bool TCom::SetTimeouts(const TCommTimeouts& Values) {
    // The newer build keeps the values even when the port turns out to be missing.
    if (m_build == TComBuild::Newer) m_timeouts = Values;
    if (m_fd < 0) {
        LastError = COMERR_NO_HANDLE;
        return false;
    }
    if (fcntl(m_fd, F_GETFD) < 0) {
        LastError = COMERR_TIMEOUTS;
        return false;
    }
    m_timeouts = Values;
    return true;
}

bool TCom::Purge() {
    if (m_fd < 0) return false;
    return tcflush(m_fd, TCIOFLUSH) == 0;
}

bool TCom::Read(void* Buffer, uint16_t Count) {
    BytesRead = 0;
    if (m_fd < 0) {
        LastError = COMERR_NO_HANDLE;
        return false;
    }
    auto* out = static_cast<unsigned char*>(Buffer);
    const TCommTimeouts& to = m_timeouts;
    // The cast keeps the product in 64 bits. With multiplier 10, constant 100 and Count 4 the
    // limit is 140 ms.
    const uint64_t totalMs =
        static_cast<uint64_t>(to.ReadTotalTimeoutMultiplier) * Count + to.ReadTotalTimeoutConstant;
    const bool hasTotal = to.ReadTotalTimeoutMultiplier != 0 || to.ReadTotalTimeoutConstant != 0;
    // Interval MAXDWORD with no total time-out: take what is there and return at once.
    const bool immediate = to.ReadIntervalTimeout == UINT32_MAX && !hasTotal;
    const auto deadline = Clock::now() + std::chrono::milliseconds(totalMs);
    Clock::time_point lastByte{};
    while (BytesRead < Count) {
        int waitMs = -1;
        if (immediate) waitMs = 0;
        if (hasTotal) waitMs = MsUntil(deadline);
        // The interval runs only from the first byte on, and the shorter of the two limits
        // applies: with 140 ms left in total and an interval of 20, the next byte has at most 20
        // ms.
        if (BytesRead > 0 && to.ReadIntervalTimeout != 0 && !immediate) {
            const int gap = MsUntil(lastByte + std::chrono::milliseconds(to.ReadIntervalTimeout));
            waitMs = waitMs < 0 ? gap : std::min(waitMs, gap);
        }
        if (!WaitFor(m_fd, POLLIN, waitMs)) break;
        const ssize_t n = read(m_fd, out + BytesRead, Count - BytesRead);
        if (n > 0) {
            BytesRead += static_cast<uint32_t>(n);
            lastByte = Clock::now();
            continue;
        }
        // A return of 0 after poll reported input, as on a hang-up, is a read error.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        LastError = COMERR_READ;
        return false;
    }
    if (BytesRead < Count) {
        LastError = COMERR_SHORT_READ;
        return false;
    }
    return true;
}

bool TCom::Write(const void* Buffer, uint32_t Count) {
    BytesWritten = 0;
    if (Count == 0 && m_build == TComBuild::Newer) return true;
    if (m_fd < 0) {
        LastError = COMERR_NO_HANDLE;
        return false;
    }
    const auto* in = static_cast<const unsigned char*>(Buffer);
    const TCommTimeouts& to = m_timeouts;
    const bool hasTotal = to.WriteTotalTimeoutMultiplier != 0 || to.WriteTotalTimeoutConstant != 0;
    const uint64_t totalMs = static_cast<uint64_t>(to.WriteTotalTimeoutMultiplier) * Count +
                             to.WriteTotalTimeoutConstant;
    const auto deadline = Clock::now() + std::chrono::milliseconds(totalMs);
    // Only the classic build gets here with Count 0: it still makes the call, and so needs an open
    // port.
    if (Count == 0 && write(m_fd, in, 0) != 0) {
        LastError = COMERR_WRITE;
        return false;
    }
    while (BytesWritten < Count) {
        // Tries before waiting, so the deadline matters only once the output queue is full.
        const ssize_t n = write(m_fd, in + BytesWritten, Count - BytesWritten);
        if (n > 0) {
            BytesWritten += static_cast<uint32_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            LastError = COMERR_WRITE;
            return false;
        }
        if (!WaitFor(m_fd, POLLOUT, hasTotal ? MsUntil(deadline) : -1)) break;
    }
    if (BytesWritten < Count) {
        LastError = COMERR_SHORT_WRITE;
        return false;
    }
    return true;
}

bool TCom::EscapeCommFunction(TComSignal Signal) {
    if (m_fd < 0) return false;
    // The ioctls change just the bits given, so the other modem line keeps its state.
    const int bit =
        Signal == TComSignal::SetRts || Signal == TComSignal::ClrRts ? TIOCM_RTS : TIOCM_DTR;
    const bool raise = Signal == TComSignal::SetRts || Signal == TComSignal::SetDtr;
    if (ioctl(m_fd, raise ? TIOCMBIS : TIOCMBIC, &bit) == 0) return true;
    // A pseudo-terminal has no modem lines.
    return errno == ENOTTY || errno == EINVAL || errno == EIO;
}
