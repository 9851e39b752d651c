/*
 * Opens a pseudo-terminal and carries bytes between its master side and the derived class.
 * Arriving chunks go from Poll to OnReceive, and answers come back through Send. Run calls Poll on
 * the device's thread, or the caller does so without Start. A pipe wakes the thread for Stop,
 * which otherwise sleeps in poll without a timeout.
 */
#include "PtyDevice.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

namespace sim {

namespace {

struct TBaudName {
    speed_t Constant;
    uint32_t Rate;
};
const TBaudName kBauds[] = {{B1200, 1200},   {B2400, 2400},     {B4800, 4800},
                            {B9600, 9600},   {B19200, 19200},   {B38400, 38400},
                            {B57600, 57600}, {B115200, 115200}, {B230400, 230400}};

void MakeRaw(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return;
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
}

} // namespace

TPtyDevice::TPtyDevice() {
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    m_slavePath = name;
    // No echo or line editing on either side before a library sets the line up.
    MakeRaw(m_slave);
    MakeRaw(m_master);
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    // Non-blocking, so that Send meets a full line as EAGAIN and can limit its wait instead of
    // hanging in write.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe failed");
}

TPtyDevice::~TPtyDevice() {
    Stop();
    for (int fd : {m_master, m_slave, m_wake[0], m_wake[1]})
        if (fd >= 0) close(fd);
}

std::filesystem::path TPtyDevice::LinkAs(const std::filesystem::path& Folder, int Number) const {
    const auto link = Folder / ("COM" + std::to_string(Number));
    std::error_code ec;
    // The error code swallows a failed removal; if the name is still taken, create_symlink throws.
    std::filesystem::remove(link, ec);
    std::filesystem::create_symlink(m_slavePath, link);
    return link;
}

termios TPtyDevice::SlaveAttributes() const {
    termios t{};
    tcgetattr(m_slave, &t);
    return t;
}

uint32_t TPtyDevice::SlaveBaud() const {
    const termios t = SlaveAttributes();
    // Speed constants need not equal the rates they name, so the rate comes from the table.
    for (const TBaudName& b : kBauds)
        if (cfgetospeed(&t) == b.Constant) return b.Rate;
    return 0;
}

bool TPtyDevice::SlaveExclusive() const {
    int exclusive = 0;
    return ioctl(m_slave, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
}

void TPtyDevice::Start() {
    if (m_thread.joinable()) return;
    m_thread = std::thread([this] { Run(); });
}

void TPtyDevice::Stop() {
    // A second Stop does nothing, which lets a derived destructor and this class's both call it.
    // It joins the thread, so it must not be called from OnReceive on that thread.
    if (!m_thread.joinable()) return;
    const char stop = 1;
    [[maybe_unused]] ssize_t n = write(m_wake[1], &stop, 1);
    m_thread.join();
    char drain[16];
    // Empties the pipe, or the thread of a later Start would see the old byte and end at once.
    while (read(m_wake[0], drain, sizeof drain) > 0) {
    }
}

void TPtyDevice::Run() {
    for (;;) {
        pollfd p[2] = {{m_master, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (poll(p, 2, -1) < 0 && errno != EINTR) return;
        // Checked before the line, so a stop goes ahead of data still waiting.
        if (p[1].revents) return;
        // A hang-up without data would wake the loop at once: give it a breath.
        if (p[0].revents && !Poll(0)) usleep(1000);
    }
}

bool TPtyDevice::Poll(int TimeoutMs) {
    pollfd p{m_master, POLLIN, 0};
    if (poll(&p, 1, TimeoutMs) <= 0) return false;
    char buf[4096];
    // Takes up to 4096 bytes at a time; a longer message reaches OnReceive in several chunks.
    const ssize_t n = read(m_master, buf, sizeof buf);
    if (n <= 0) return false;
    OnReceive(std::string(buf, static_cast<size_t>(n)));
    return true;
}

void TPtyDevice::Send(const std::string& Bytes) {
    // Held for the whole message, so that sends from two threads do not mix their bytes.
    std::lock_guard lock(m_sendLock);
    size_t done = 0;
    while (done < Bytes.size()) {
        const ssize_t n = write(m_master, Bytes.data() + done, Bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return;
        pollfd p{m_master, POLLOUT, 0};
        // When the line takes nothing for a second, the rest of the message is dropped without an
        // error.
        if (poll(&p, 1, 1000) <= 0) return;
    }
}

} // namespace sim
