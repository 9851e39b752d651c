#pragma once
// What the memory-access editors (QX417 and the standalone programs) share: the command-line
// walk, the configuration identifier, the update lock, the enabling at the end of an
// operation and the commit of the focused edit.
#include "foundation/ObjectStrings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;

// What the command line asks for.
struct TCommandLine {
    enum TMode { None, Read, Remote };
    QString FileName; // a configuration file to open, or empty
    TMode Mode = None;
    bool ExtendedReport = false; // "/SUN"
    bool NoOpen = false;         // "/NOOPEN"
};
// Walks the parameters in order: the first file name, "/GET", "/RCONNECT" or "/NEW" ends the
// walk; "/SUN" and "/NOOPEN" only set their flag; "/INSTAL" and "/DONTSAVE" are passed over.
// Any parameter that is none of these switches (letter case ignored) is a file name.
TCommandLine WalkCommandLine(const QStringList& Params);

// A configuration identifier: Prefix and the local time "yyyymmddnnsszzz", fitted to Length.
QString MakeTempConfigID(const QString& Prefix, int Length);
// Text cut or padded with blanks to Length characters.
QString FitConfigID(const QString& Text, int Length);

// BeginUpdate at creation, EndUpdate at the end of the scope.
template <class TForm> class TUpdateLock {
public:
    explicit TUpdateLock(TForm* Form) : form_(Form) { form_->BeginUpdate(); }
    ~TUpdateLock() { form_->EndUpdate(); }
    TUpdateLock(const TUpdateLock&) = delete;
    TUpdateLock& operator=(const TUpdateLock&) = delete;

private:
    TForm* form_;
};

// Enables the form at the end of the scope, also on an exception.
class TEnableAtEnd {
public:
    explicit TEnableAtEnd(QWidget* Form) : form_(Form) {}
    ~TEnableAtEnd();
    TEnableAtEnd(const TEnableAtEnd&) = delete;
    TEnableAtEnd& operator=(const TEnableAtEnd&) = delete;

private:
    QWidget* form_;
};

// Runs the exit handler of the focused edit of Form; false when it aborted.
bool CommitActiveEdit(QWidget* Form);

// ---- protocols and connection -----------------------------------------------------------------

// The OR of the ids and of the transports of the found libraries that may be used now: the
// local ones, and the others only with AllowNetwork (a complete configuration).
void AllowedProtocols(bool AllowNetwork, uint32_t& Ids, uint32_t& Transports);
// The items of the protocol choice: each found library whose transport shares a bit with Kind
// and whose id shares a bit with Ids, as "Lokalna (name)", "Sieciowa (name)" or "Inna (name)"
// carrying its id.
TObjectStrings ProtocolItems(uint16_t Kind, uint32_t Ids);
// Some found library is a network one for a protocol of Mask.
bool HasNetworkLibrary(uint32_t Mask);
// The 16 key bytes of a cipher-key text: padded on the left with "0" to 32 characters, byte i
// from characters 2i and 2i + 1 (an invalid pair gives 0).
void CipherKeyBytes(const QString& Text, uint8_t* Key);

// ---- configuration files ----------------------------------------------------------------------

constexpr int64_t ConfigFileVersion = 1;
// Why a read configuration list is refused (empty: it is accepted): "CfgVersion" must be 1,
// "Device" equal to DeviceCode (or, with HigherDeviceAccepted, not below it).
QString ConfigListRefusal(const QStringList& List, int DeviceCode, bool HigherDeviceAccepted);
// Loads List into an editor so that an error while loading (a value of no field's kind) leaves
// the editor as it was: Load runs again on what Save gave before, and the error goes on.
void LoadOrRestore(const QStringList& List, const std::function<bool(QStringList&)>& Save,
                   const std::function<void(const QStringList*)>& Load);
// Puts "ConfigID" (unless WithId is false), "CfgVersion" and "Device" at the top of List.
void InsertConfigHeader(QStringList& List, bool WithId, const QString& ConfigId, int DeviceCode);
// How a description is written: set by value (empty lines and the count of an empty text
// are left out), or every line and the count ("InfoCount=0" for an empty text) as they are.
enum class TDescriptionLines { ByValue, Every };
// "InfoCount" and "InfoText"N from the lines of a description, and back.
void SetDescriptionLines(QStringList& List, const QString& Text,
                         TDescriptionLines Lines = TDescriptionLines::ByValue);
QString DescriptionText(const QStringList& List);
// The description's lines of a list: "InfoCount" of them (at most MaxDescriptionLines, so
// that a count of a broken file cannot run on), a missing "InfoText"N an empty one.
constexpr int64_t MaxDescriptionLines = 1000;
QStringList DescriptionLines(const QStringList& List);

// ---- sending ----------------------------------------------------------------------------------

// The send of a configuration: mark the device, write the blocks (First: the first attempt),
// write the final identifier; on a failure, while CanRepeat holds, the question
// "Nie wszystkie dane zostały poprawnie przesłane do centralki.\rPowtórzyć transmisję?"
// answered Yes repeats from the mark. True when all three succeeded.
struct TSendSteps {
    std::function<bool()> Mark;
    std::function<bool(bool First)> Blocks;
    std::function<bool()> Final;
    std::function<bool()> CanRepeat;
};
bool RunSendWithRepeat(const TSendSteps& Steps);
