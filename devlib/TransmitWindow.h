#pragma once
// What the framework and the editors ask of a device library's transmission window. The AT and
// panel windows implement it; a library's definitions create them (TDeviceDefinitions). One
// window serves one piece of work and is freed afterwards.
//
// Calling order: create; optionally SetConnectionParams; SetManualMode(false) for automatic
// work, then one of ReadConfig, SendConfig, SendAccessCode; free. For the tools dialog:
// create, optionally SetConnectionParams, Dialog()->exec(), free.
#include "foundation/ProtIface.h"

#include <QStringList>

#include <cstdint>

class QDialog;

class TTransmitWindow {
public:
    virtual ~TTransmitWindow() = default;

    // The window itself (caption "Transmisja").
    virtual QDialog* Dialog() = 0;
    // True: the tools dialog; false: automatic work showing only the status. ProtocolId
    // (interface 6) preselects the registered library with that id; 0: the window chooses.
    virtual void SetManualMode(bool Manual, uint16_t ProtocolId = 0) = 0;
    // Copies the connection record used for network libraries.
    virtual void SetConnectionParams(const TConnectionParams& Params) = 0;
    // Reads the groups of the data sets in SetMask into List (name=value lines).
    virtual bool ReadConfig(QStringList& List, uint16_t SetMask) = 0;
    // Writes the configuration of List, or only its changed packets.
    virtual bool SendConfig(const QStringList& List, bool ChangedOnly) = 0;
    // Sets the device access code: the four code characters, first character lowest.
    virtual bool SendAccessCode(uint32_t Code) = 0;
};
