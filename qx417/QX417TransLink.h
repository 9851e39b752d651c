#pragma once
// The editor's transmission link over the QX417 transmission window.
#include "QX417Link.h"

class TQX417TransmitLink : public TTransmitLink {
public:
    bool Open(const TOpenTransmitRequest& Request) override;
    bool Exists() const override;
    bool IsConnected() const override;
    bool IsLinkAlive() const override;
    void Close() override;
    uint16_t Transport() const override;
    TDeviceStatusView Status() const override;
    void FinishSession() override;
    // The window with its tools, modal.
    void ShowSessionWindow() override;
};

// The program's one link; installing it makes the editor's connections real.
TTransmitLink& QX417TransmitLink();
void InstallQX417TransmitLink();
