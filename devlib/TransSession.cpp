/*
 * Talks to a device through the function pointers of a protocol library record and reports
 * progress on the shell's status line. ReadDeviceVersion expects an open connection and decides
 * whether the device is accepted; RunLibSession wraps one library call passed in as a function.
 * Both take result code 0 as success and get the text of a code from SessionResultText. A break
 * request lives in two places: the shell's EscRequested is moved into the caller's BreakFlag,
 * which outlasts the session.
 */
#include "TransSession.h"

#include "DevDefs.h"
#include "foundation/CommonTools.h"
#include "foundation/Misc.h"
#include "foundation/TransShell.h"
#include "foundation/mSimples.h"
#include "platform/MessageBox.h"
#include "platform/Win1250.h"

#include <QLineEdit>

namespace DevLib {

namespace {
QString S(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}
} // namespace

QString SessionResultText(const TProtocolLibRecord& Lib, int Code) {
    std::string desc;
    if (Lib.PL_GetResultDesc) Lib.PL_GetResultDesc(&desc, Code);
    return QString::fromUtf8(desc.data(), static_cast<int>(desc.size()));
}

bool RunLibSession(TTransShell& Shell, bool& BreakFlag, const TProtocolLibRecord& Lib, bool Ready,
                   int BreakCode, const QString& Description, const std::function<int()>& Call) {
    // Pending input is handled first, so that an Esc pressed during the previous session can still
    // set EscRequested before it is read. The request is then cleared, or the same key press would
    // raise the question again.
    TTransShell::ProcessMessages();
    BreakFlag = BreakFlag || Shell.EscRequested;
    Shell.EscRequested = false;
    if (BreakFlag) {
        if (AskYesNoCancel(S("Przerwać transmisję?")) == idYes) {
            Shell.ShowStatus(SessionResultText(Lib, BreakCode), false);
            return false;
        }
        BreakFlag = false;
    }
    TBusyCursor cursor;
    Shell.ShowStatus(Description + QStringLiteral("..."), true);
    // Without Ready the Call is not run at all, as it may use the entry point that is absent.
    const int result = Ready ? Call() : 1;
    if (result != 0) {
        Shell.ShowStatus(Description + QStringLiteral(" - ") + sCaptionError +
                             QStringLiteral(": ") + SessionResultText(Lib, result),
                         false);
        return false;
    }
    Shell.ShowStatus(Description + QStringLiteral(" - OK."), false);
    return true;
}

bool ReadDeviceVersion(TTransShell& Shell, const TProtocolLibRecord& Lib, QLineEdit* edVer,
                       TVersionCheck Check) {
    Shell.ShowStatus(S("Połączenie otwarte"), false);
    Shell.ShowStatus(S("Odczyt wersji..."), true);
    int32_t type = 0;
    std::string version;
    const int result = Lib.PL_GetDeviceVersion(&type, &version);
    Shell.ShowStatus(S("Odczyt wersji - ") + SessionResultText(Lib, result), false);
    if (result != 0) return false;
    const TDevLibraryInfo& info = DeviceDefinitions().Info;
    if (type != info.DeviceCode) {
        Shell.ShowStatus(
            FormatAt(S("<-- Niewłaściwe urządzenie (ID:@)-->"), {QString::number(type)}), true);
        edVer->clear();
        return false;
    }
    const QString name = FromWin1250(GetShortString(info.Name));
    const QString ver = FromWin1250(version);
    // The field is filled before Check runs, so a refused version stays visible; only a wrong
    // device type clears it.
    edVer->setText(name + u' ' + ver);
    if (Check) {
        QString msg;
        if (!Check(ver, msg)) {
            Shell.ShowStatus(
                msg.isEmpty() ? FormatAt(S("Nieobsługiwana wersja urządzenia (@)."), {ver}) : msg,
                true);
            return false;
        }
    }
    Shell.ShowStatus(FormatAt(QStringLiteral("<@ @>"), {name, ver}), true);
    return true;
}

std::string AccessCodeBytes(uint32_t Code) {
    std::string bytes;
    // Shifting by 0, 8, 16 and 24 bits makes the order independent of the machine: 0x34333231
    // gives the bytes 31 32 33 34, the text "1234".
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((Code >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace DevLib
