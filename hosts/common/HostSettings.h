#pragma once
// The settings of a host application: which host it is (title, device interface, file marker),
// its folders (all beside the executable), the start-up switches and the terminating flag.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace Hosts {

// What tells the two hosts apart.
struct THostVariant {
    const char* Title;       // main window caption prefix, login caption, display name
    uint32_t DevInterface;   // the device-library interface the host binds
    const char* Marker;      // "Application" of the host's configuration files
    bool AllTransmitTabs;    // the transmission window always shows all its tabs
    bool ChooserAlwaysShown; // the device chooser shows also a single device
    bool AskAgreement;       // the start-up asks for the licence agreement
};

extern const THostVariant Tolvern2009; // "TOLVERN 2009", interface 6, "Tolvern2009"
extern const THostVariant Tolvern3;    // "TOLVERN III", interface 4, "TolvernIII"

// The running host; Tolvern2009 until InitHost or SelectHost.
const THostVariant& Host();
QString HostTitle();
QString HostMarker();
// Makes Variant the running host without touching folders or switches; its marker becomes
// the one the configuration files are written and read with.
void SelectHost(const THostVariant& Variant);

// CmdLineFlags: bit 0 "/INSTAL", bit 1 "/DONTSAVE" (parameters compared in upper case).
enum : uint8_t { clInstal = 0x01, clDontSave = 0x02 };
uint8_t CmdLineFlags();
// Reads the flags from Params (the program's parameters without its own name).
void ParseCommandLine(const QStringList& Params);

// The start of a host, before its main routine: selects Variant, sets up the folders of
// HostFolder (default: the executable's folder) with their one TOLVERN.INI, takes the title
// as the application's display name and reads CmdLineFlags from the program's parameters.
void InitHost(const THostVariant& Variant, const QString& HostFolder = QString());

// Set when the host begins to end (Qt keeps no readable flag of its own); from then on no
// device library is switched.
void SetTerminating(bool Value);
bool Terminating();

} // namespace Hosts
