/*
 * Supplies the steps behind an editor session: reading the command line, filtering the found
 * protocol libraries, checking and writing the extra keys of a configuration list, and sending
 * with repeats. Most functions work only on their arguments; the protocol ones scan the global
 * ProtLibraries, so their answers depend on it being filled first. Editor-specific work comes in
 * as callbacks, and the order in which these are called is what LoadOrRestore and
 * RunSendWithRepeat guarantee.
 */
#include "foundation/EditorTools.h"

#include "foundation/CommonTools.h"
#include "foundation/Misc.h"
#include "foundation/ProtTools.h"
#include "platform/Errors.h"
#include "platform/ExitHandler.h"
#include "platform/MessageBox.h"
#include "platform/Win1250.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

TCommandLine WalkCommandLine(const QStringList& Params) {
    // A parameter is a switch only when it is one of these; anything else names a file, so
    // that absolute paths stay file names.
    static const QStringList switches{"/GET",    "/SUN",    "/RCONNECT", "/NEW",
                                      "/NOOPEN", "/INSTAL", "/DONTSAVE"};
    TCommandLine line;
    // Order matters: "/sun a.cfg /get" sets ExtendedReport, takes a.cfg and stops, so "/get" is
    // not looked at. With "/get a.cfg" the mode is Read and the file name stays empty.
    for (const QString& p : Params) {
        const QString u = p.toUpper();
        if (!switches.contains(u)) {
            line.FileName = p;
            break;
        }
        if (u == QLatin1String("/GET")) {
            line.Mode = TCommandLine::Read;
            break;
        }
        if (u == QLatin1String("/RCONNECT")) {
            line.Mode = TCommandLine::Remote;
            break;
        }
        if (u == QLatin1String("/NEW")) break;
        if (u == QLatin1String("/SUN")) line.ExtendedReport = true;
        if (u == QLatin1String("/NOOPEN")) line.NoOpen = true;
    }
    return line;
}

QString MakeTempConfigID(const QString& Prefix, int Length) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddmmsszzz"));
    // The cut is made on the right, so a short Length drops the fastest-changing digits first: a
    // 2-character prefix and the 15-digit stamp fitted to 12 lose the last five.
    return FitConfigID(Prefix + stamp, Length);
}

QString FitConfigID(const QString& Text, int Length) {
    return Text.left(Length).leftJustified(Length, QLatin1Char(' '));
}

// The form is reached through a plain pointer and must outlive this object.
TEnableAtEnd::~TEnableAtEnd() {
    form_->setEnabled(true);
}

bool CommitActiveEdit(QWidget* Form) {
    QWidget* focused = Form->focusWidget();
    // With no focused line edit, or one without an exit handler, there is nothing to commit and
    // the caller may go on.
    if (!focused || !qobject_cast<QLineEdit*>(focused) || !HasOnExit(focused)) return true;
    try {
        CallOnExit(focused);
    } catch (const EAbort&) {
        // Only EAbort counts as a veto by the handler; other exceptions pass on to the caller.
        return false;
    }
    return true;
}

// ---- protocols and connection -----------------------------------------------------------------

void AllowedProtocols(bool AllowNetwork, uint32_t& Ids, uint32_t& Transports) {
    // Both results are overwritten, not added to. They are separate unions, so they do not tell
    // which id came with which transport; ProtocolItems therefore tests the transport of each
    // library again.
    Ids = 0;
    Transports = 0;
    for (const RProtLibraryInfoEx& lib : ProtLibraries) {
        if (lib.Info.Transport != TRANSPORT_LOCAL && !AllowNetwork) continue;
        Ids |= lib.Info.ProtocolId;
        Transports |= lib.Info.Transport;
    }
}

TObjectStrings ProtocolItems(uint16_t Kind, uint32_t Ids) {
    TObjectStrings items;
    for (const RProtLibraryInfoEx& lib : ProtLibraries) {
        if (!(lib.Info.Transport & Kind) || !(lib.Info.ProtocolId & Ids)) continue;
        // The filter above tests for shared bits but the label needs an exact match, so a library
        // whose transport has further bits is listed as "Inna".
        const QString kind = lib.Info.Transport == TRANSPORT_LOCAL     ? QStringLiteral("Lokalna")
                             : lib.Info.Transport == TRANSPORT_NETWORK ? QStringLiteral("Sieciowa")
                                                                       : QStringLiteral("Inna");
        items.append({kind + QStringLiteral(" (") + FromWin1250(GetShortString(lib.Info.Name)) +
                          QLatin1Char(')'),
                      lib.Info.ProtocolId});
    }
    return items;
}

// The transport must equal TRANSPORT_NETWORK exactly, while one shared bit is enough for the
// protocol id.
bool HasNetworkLibrary(uint32_t Mask) {
    for (const RProtLibraryInfoEx& lib : ProtLibraries)
        if (lib.Info.Transport == TRANSPORT_NETWORK && (lib.Info.ProtocolId & Mask)) return true;
    return false;
}

// Key must have room for 16 bytes. "1A2" is padded with 29 zeros, so byte 14 becomes 0x01, byte 15
// becomes 0xA2 and the rest 0. Of a text longer than 32 characters only the first 32 count.
void CipherKeyBytes(const QString& Text, uint8_t* Key) {
    QString hex = Text;
    if (hex.size() < 32) hex = QString(32 - hex.size(), QLatin1Char('0')) + hex;
    for (int i = 0; i < 16; ++i) {
        bool ok = false;
        const int v = hex.mid(2 * i, 2).toInt(&ok, 16);
        Key[i] = ok ? static_cast<uint8_t>(v) : 0;
    }
}

// ---- configuration files ----------------------------------------------------------------------

namespace {

// A header value that is no whole number counts as a wrong one (-1).
int64_t HeaderValue(const QStringList& List, const QString& Name) {
    try {
        return GetValueInt(List, Name, 0);
    } catch (const EConvertError&) {
        return -1;
    }
}

} // namespace

QString ConfigListRefusal(const QStringList& List, int DeviceCode, bool HigherDeviceAccepted) {
    // A missing version reads as 0 and a malformed one as -1, so both are refused.
    if (HeaderValue(List, QStringLiteral("CfgVersion")) != ConfigFileVersion)
        return QStringLiteral("Niewłaściwa wersja pliku");
    const int64_t device = HeaderValue(List, QStringLiteral("Device"));
    // For DeviceCode 5, a file with Device 7 passes only with HigherDeviceAccepted, and one with 4
    // is refused either way.
    if (HigherDeviceAccepted ? device < DeviceCode : device != DeviceCode)
        return QStringLiteral("Błędny typ urządzenia");
    return QString();
}

void LoadOrRestore(const QStringList& List, const std::function<bool(QStringList&)>& Save,
                   const std::function<void(const QStringList*)>& Load) {
    QStringList previous;
    // The snapshot must be taken before Load touches the editor. When Save returns false there is
    // nothing to go back to, and a failed Load leaves whatever it had set.
    const bool restorable = Save(previous);
    try {
        Load(&List);
    } catch (...) {
        // If this second Load throws as well, its exception replaces the first one.
        if (restorable) Load(&previous);
        throw;
    }
}

void InsertConfigHeader(QStringList& List, bool WithId, const QString& ConfigId, int DeviceCode) {
    // Each line goes in at index 0, so they are inserted in reverse and end up as ConfigID,
    // CfgVersion, Device. A second call would duplicate them.
    List.insert(0, QStringLiteral("Device=") + QString::number(DeviceCode));
    List.insert(0, QStringLiteral("CfgVersion=") + QString::number(ConfigFileVersion));
    if (WithId) List.insert(0, QStringLiteral("ConfigID=") + ConfigId);
}

void SetDescriptionLines(QStringList& List, const QString& Text, TDescriptionLines Lines) {
    // Splitting an empty text would give one empty line and a count of 1, hence the separate case.
    // "a\n\nb" gives three lines; by value InfoText1 is left out, but the count of 3 brings it
    // back as an empty line on reading.
    const QStringList lines = Text.isEmpty() ? QStringList() : Text.split(QLatin1Char('\n'));
    if (Lines == TDescriptionLines::ByValue) {
        SetValueStr(List, QStringLiteral("InfoCount"),
                    lines.isEmpty() ? QString() : QString::number(lines.size()));
        for (int i = 0; i < lines.size(); ++i)
            SetValueStr(List, QStringLiteral("InfoText") + QString::number(i), lines[i]);
        return;
    }
    SetValueStr(List, QStringLiteral("InfoCount"), QString::number(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        const QString name = QStringLiteral("InfoText") + QString::number(i);
        const QString line = name + QLatin1Char('=') + lines[i];
        // The line is written directly because setting an empty value would drop it. Entries
        // numbered beyond the new count are not removed, but DescriptionLines stops before them.
        if (const int at = IndexOfName(List, name); at >= 0)
            List[at] = line;
        else
            List.append(line);
    }
}

QStringList DescriptionLines(const QStringList& List) {
    // A fixed bound, not the list's length: empty lines are saved as no line at all.
    const int64_t count =
        std::min<int64_t>(GetValueInt(List, QStringLiteral("InfoCount"), 0), MaxDescriptionLines);
    const TListNameIndex names(List);
    QStringList lines;
    // A missing, zero or negative count gives no lines.
    for (int64_t i = 0; i < count; ++i)
        lines << GetValueStr(List, QStringLiteral("InfoText") + QString::number(i), QString());
    return lines;
}

QString DescriptionText(const QStringList& List) {
    return DescriptionLines(List).join(QLatin1Char('\n'));
}

// ---- sending ----------------------------------------------------------------------------------

bool RunSendWithRepeat(const TSendSteps& Steps) {
    bool first = true;
    for (;;) {
        // Evaluation stops at the first failure, so the final identifier is written only after the
        // mark and all blocks succeeded. A repeat starts again at Mark, with First false even if
        // Blocks was not reached before.
        const bool ok = Steps.Mark() && Steps.Blocks(first) && Steps.Final();
        first = false;
        if (ok) return true;
        // Waiting events are handled first, so CanRepeat sees any change they make.
        QCoreApplication::processEvents();
        // CanRepeat is tested before the question, so the user is not asked when a repeat is
        // impossible.
        if (!Steps.CanRepeat() ||
            AskYesNoCancel(QStringLiteral("Nie wszystkie dane zostały poprawnie przesłane do "
                                          "centralki.\rPowtórzyć transmisję?")) != idYes)
            return false;
    }
}
