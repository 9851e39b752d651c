#pragma once
// What the editor uses of the transmission window: open a connection, ask whether it is up,
// close it, and the device status. The transmission unit installs its implementation; until
// one is installed no connection opens.
#include "foundation/ProtIface.h"

#include <QString>

#include <functional>

class QWidget;

struct TOpenTransmitRequest {
    int32_t ProtocolId = 0;
    TConnectionParams Params{};
    bool ShowWindow = true;
    uint16_t ConfigIdAddress = 0;
    uint16_t ConfigIdLength = 0;
    QString* DeviceConfigId = nullptr;   // receives the identifier read from the device
    std::function<QString()> AccessCode; // asked for the access code of every exchange
    QWidget* Editor = nullptr;           // receives the window messages
};

// The device status as the last status read gave it.
struct TDeviceStatusView {
    bool Valid = false;
    QString GsmLevel, GsmMax, IP, IMEI, Inputs, Outputs, Arm1, Arm2, Battery;
};

class TTransmitLink {
public:
    virtual ~TTransmitLink() = default;
    // Closes a previous window first; true when the connection opened and the identifier
    // was read.
    virtual bool Open(const TOpenTransmitRequest& Request) = 0;
    virtual bool Exists() const = 0;
    virtual bool IsConnected() const = 0;
    virtual bool IsLinkAlive() const = 0;
    // Stops the supervision, disconnects and frees the window.
    virtual void Close() = 0;
    // Transport of the bound protocol library (1 local, 2 network), 0 when none.
    virtual uint16_t Transport() const = 0;
    virtual TDeviceStatusView Status() const = 0;
    virtual void FinishSession() = 0;
    virtual void ShowSessionWindow() = 0;
};

// The installed link (nullptr: none); the previous one is returned.
TTransmitLink* SetTransmitLink(TTransmitLink* Link);
TTransmitLink* TransmitLink();

bool IsConnected();
bool IsLinkAlive();
void CloseTransmitForm();
