#pragma once
// What a device library tells the framework about itself: its two records, its table builder
// and the factories of its editor and transmission window. Each library defines
// DeviceDefinitions() once; the framework's exports and the library start read it.
#include "foundation/LibIface.h"

#include "foundation/ObjectStrings.h"

#include <QString>

#include <cstdint>

class QWidget;
class TMDIChild;
class TTransmitWindow;

struct TDeviceDefinitions {
    TLibraryIdInfo Id;    // {LIB_KIND_DEVICE, 4} or {LIB_KIND_DEVICE, 6}
    TDevLibraryInfo Info; // device code, display name, capabilities, protocol mask
    QString AccessCode;   // the access code without a form: "D4B8" (AT family), "" (panels)
    // Fills the device tables (ATFTools), SpecialOps and the two default lists, replacing
    // what they held. Runs at every DL_CreateLibForm.
    void (*BuildDeviceTables)();
    // The editor form, to become a child of Parent (the framework puts it into a sub-window).
    TMDIChild* (*CreateEditor)(QWidget* Parent);
    // A transmission window without owner; the caller frees it.
    TTransmitWindow* (*CreateTransmitWindow)();
    // Editors with network settings: the connection record from the form's settings. Form may
    // be nullptr (the record then stays zero). Optional.
    void (*FillConnectionParams)(TMDIChild* Form, TConnectionParams& Params) = nullptr;
    // The data sets for the chooser and those holding changes (GetTransmissionSets). Optional:
    // without it the AT family's form over the ATFTools tables.
    void (*GetTransmissionSets)(TObjectStrings& List, uint16_t& ChangedMask) = nullptr;
    // The access-code change hands the connection record to its window too.
    bool ParamsForAccessCodeChange = false;
};

// Defined by each device library.
const TDeviceDefinitions& DeviceDefinitions();

// A TDevLibraryInfo of these values (the name as Windows-1250, every other byte zero).
TDevLibraryInfo MakeDevLibraryInfo(uint16_t DeviceCode, const QString& Name, uint32_t Capabilities,
                                   uint32_t ProtocolMask);
