#pragma once
// What the interface-3 serial libraries (panel, AT commands, byte by byte) share: their
// identity and description, at most one open connection on a COM port, the result texts,
// and the line time-outs of their transport.
#include "foundation/ProtIface.h"
#include "protocols/comm/comm.h"
#include "protocols/common/ProtTools.h"
#include "protocols/common/SessionArgs.h"

#include <memory>
#include <string>

struct TSerial3Identity {
    uint16_t ProtocolId;
    const char* Name;
    uint16_t Priority;
    TResultTexts Texts;
};

class TSerial3Library {
public:
    // Opens the library's settings file beside the program that loaded it.
    explicit TSerial3Library(const TSerial3Identity& Identity);
    virtual ~TSerial3Library() = default;
    TSerial3Library(const TSerial3Library&) = delete;
    TSerial3Library& operator=(const TSerial3Library&) = delete;

    TLibraryIdInfo Identity() const;
    RProtLibraryInfo3 Description() const;
    // Closes any open connection, then opens COM port Params.LocalPort; false when the port
    // cannot be had with the library's settings.
    bool Open(const TConnectionParams& Params);
    virtual void Close() = 0;
    void GetResultDesc(std::string* Desc, int32_t Code) const;

    // PL_DoCommSession and PL_GetDeviceVersion: 1 without a connection, else the code of
    // the protocol's exchange; Answer null: no answer wanted. The version outputs are set
    // only on 0 and may be null.
    int32_t DoCommSession(const TSessionArgs& Args, std::string* Answer);
    int32_t GetDeviceVersion(int32_t* DevType, std::string* Version);

protected:
    // What a library keeps of the record of each open, before its port opens.
    virtual void KeepOpenParams(const TConnectionParams&) {}
    virtual bool OpenPort(const std::string& Path) = 0;
    virtual bool Connected() const = 0;
    // The protocol's part of the two exports, run only with a connection.
    virtual int32_t Exchange(const TSessionArgs& Args, std::string* Answer) = 0;
    virtual int32_t QueryVersion(int32_t* DevType, std::string* Version) = 0;

private:
    TSerial3Identity m_identity;
};

// The one library object of each library, which defines it.
TSerial3Library& Serial3Library();

// The time-outs of these libraries: 50, 5, 1000, 2, 100 ms. The environment variable
// TOLVERN_COMM_READ_TIMEOUT_MS, when set, replaces the read total constant, so that tests
// of a silent device need not wait a second for every read.
TCommTimeouts Serial3Timeouts();

// A port of class TPort on Path with TPort::LineSettings() and the time-outs above; null
// when it cannot be opened or refuses the settings.
template <class TPort> std::unique_ptr<TPort> OpenSerial3Port(const std::string& Path) {
    auto port = std::make_unique<TPort>(Path);
    if (!port->IsOpen() || !port->SetCommState(TPort::LineSettings()) ||
        !port->SetTimeouts(Serial3Timeouts()))
        return nullptr;
    return port;
}

// A library whose connection is a port of class TPort.
template <class TPort> class TSerial3Body : public TSerial3Library {
public:
    using TSerial3Library::TSerial3Library;
    void Close() override { m_port.reset(); }

protected:
    bool OpenPort(const std::string& Path) override {
        m_port = OpenSerial3Port<TPort>(Path);
        return m_port != nullptr;
    }
    bool Connected() const override { return m_port != nullptr; }
    TPort& Port() const { return *m_port; }

private:
    std::unique_ptr<TPort> m_port;
};

// The identity of a device that answers four bytes: the type, then three version bytes
// given as decimal numbers joined by "." ("1.2.3"). Outputs may be null.
void SetByteVersion(const std::string& Bytes, int32_t* DevType, std::string* Version);
