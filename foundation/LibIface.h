#pragma once
// The boundary between host applications and device libraries: the records that cross it, the
// action ids, the access-code message and the signatures of the TL_/DL_ exports, bound by name.
//
// A library of interface 4 exports the first group and DL_SetProtocolHandler; one of interface 6
// the first group with the Mode and ProtocolId arguments and the interface-6 group. Exports run
// on the GUI thread only; no exception crosses them. Configuration lists and action lists are
// created and owned by the host; the library never keeps a reference to them.
#include "foundation/ProtIface.h"
#include "foundation/ProtIface3.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

class QApplication;
class QMdiArea;

// TDevLibraryInfo.Capabilities.
constexpr uint32_t DEVCAP_CLOCK = 0x02;        // a send sets the clock; events carry time stamps
constexpr uint32_t DEVCAP_EVENTS = 0x04;       // the device has an event memory
constexpr uint32_t DEVCAP_REMOTEHOST = 0x08;   // host name and time-out from the network page
constexpr uint32_t DEVCAP_TCPCHOICE = 0x10;    // the TCP/UDP choice sets the TCP flag
constexpr uint32_t DEVCAP_CIPHERCHOICE = 0x20; // the cipher check box sets the cipher flag

#pragma pack(push, 1)

// DL_GetDevLibraryInfo: 272 bytes.
struct TDevLibraryInfo {
    uint16_t DeviceCode;
    TShortString Name; // display name, also the device's section of TOLVERN.INI
    uint16_t Reserved1;
    uint32_t Capabilities;
    uint32_t ProtocolMask; // protocol ids (bits) of the libraries that reach the device
    uint32_t Reserved2;
};

#pragma pack(pop)

static_assert(sizeof(TDevLibraryInfo) == 272);
static_assert(offsetof(TDevLibraryInfo, Name) == 2);
static_assert(offsetof(TDevLibraryInfo, Reserved1) == 258);
static_assert(offsetof(TDevLibraryInfo, Capabilities) == 260);
static_assert(offsetof(TDevLibraryInfo, ProtocolMask) == 264);
static_assert(offsetof(TDevLibraryInfo, Reserved2) == 268);

// One protocol library as an interface-6 host registers it (DL_RegisterProtocol). The file name
// is the library's file in the host's "Protocols" folder; the library keeps its own copy.
struct RProtLibraryInfo2 {
    uint16_t ProtocolId;
    TShortString Name;
    uint16_t Transport; // TRANSPORT_LOCAL or TRANSPORT_NETWORK
    uint16_t Priority;  // higher first
    uint16_t Padding;
    QString FileName;
};

static_assert(offsetof(RProtLibraryInfo2, Name) == 2);
static_assert(offsetof(RProtLibraryInfo2, Transport) == 258);
static_assert(offsetof(RProtLibraryInfo2, Priority) == 260);
static_assert(offsetof(RProtLibraryInfo2, FileName) == 264);

// One row of a library's action list.
struct TDevAction {
    int32_t Id;
    QString Caption;
};

// Action ids shared by host and library (DevActionId).
enum TDevActionId : int32_t {
    daSendAll = -1,    // "Wyślij dane": the host runs DL_SendAll
    daGetAll = -2,     // "Pobierz dane": the host runs DL_GetAll
    daSeparator = 0,   // "-"
    daPacketList = 1,  // "Lista pakietów do wysłania"
    daPrint = 2,       // "Wydruk konfiguracji" (interface 4)
    daTools = 3,       // "Narzędzia"
    daSaveAs = -3,     // host only: save as, save as template
    daPrint6 = -4,     // "Wydruk konfiguracji" (interface 6)
    daNetRead = -5,    // host only: network read
    daNetSend = -6,    // host only: network send
    daSerialRead = -7, // host only: serial read
    daSerialSend = -8, // host only: serial send
};

// DL_SetFlags values (only bit 0 is read by the libraries).
constexpr int32_t dfOpenedFile = 0;
constexpr int32_t dfEditingTemplate = 1;
constexpr int32_t dfFromTemplate = 2;

// Sent (QCoreApplication::sendEvent, a TMessageEvent of platform/MessageEvent.h) to the host's
// main window after the device accepted a new access code: WParam 0, LParam the first four
// code characters, first character in the lowest byte. The receiver tests the event's type and
// then static_casts: no dynamic_cast across modules.
constexpr int WM_DEVCODECHANGED = 0x8001;

// Host methods handed to the library: a function and its context pointer, stored unchanged.
// The protocol handler (interface 4) fills a zeroed record with the chosen protocol library
// (or leaves it zero); the library then owns the record and unbinds it.
using TProtocolHandler = void (*)(void* Data, uint32_t ProtocolMask, TProtocolLibRecord* Rec);
// The action enabler (interface 6): enables one host action; the library never disables one.
using TActionEnabler = void (*)(void* Data, int32_t Tag, bool Enabled);

// Signatures of the exports, for binding by name.
using DL_GetDevLibraryInfo_t = TDevLibraryInfo (*)();
using DL_CreateLibForm_t = void (*)(QApplication* App, QMdiArea* Screen);
using DL_DestroyLibForm_t = void (*)();
using DL_ShowForm_t = void (*)();
using DL_HideForm_t = void (*)();
using DL_LoadConfig4_t = void (*)(const QStringList* List); // nullptr: the defaults
using DL_LoadConfig6_t = void (*)(const QStringList* List, int32_t Mode);
using DL_UpdateConfig_t = void (*)(const QStringList* List);
using DL_SaveConfig4_t = bool (*)(QStringList* List);
using DL_SaveConfig6_t = bool (*)(QStringList* List, int32_t Mode);
using DL_SetDataChanged_t = void (*)(bool Value);
using DL_GetDataChanged_t = bool (*)();
using DL_PrintConfig_t = void (*)();
using DL_GetActionList_t = void (*)(QList<TDevAction>* List);
using DL_ExecuteAction_t = void (*)(int32_t Id);
using DL_GetAll4_t = bool (*)();
using DL_GetAll6_t = bool (*)(uint16_t ProtocolId); // 0: the library chooses
using DL_SendAll4_t = bool (*)();
using DL_SendAll6_t = bool (*)(uint16_t ProtocolId);
using DL_SetProtocolHandler_t = void (*)(TProtocolHandler Handler, void* Data);
using DL_RegisterProtocol_t = void (*)(const RProtLibraryInfo2* Info);
using DL_SetActionEnabler_t = void (*)(TActionEnabler Enabler, void* Data);
using DL_ValidateConfig_t = bool (*)();
using DL_SetFlags_t = void (*)(int32_t Flags);
using DL_GetFlags_t = int32_t (*)();
