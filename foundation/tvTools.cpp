/*
 * Program-level services around configuration files, start parameters, the licence question and
 * the password. The configuration search compares each candidate's header with the device code
 * held here, so SetProgramDeviceCode has to be called before FindConfigByID. The licence answer
 * and the password signature live in the settings file. The login check and the password change
 * share one validator, which compares signatures as decimal text.
 */
#include "foundation/tvTools.h"

#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "foundation/Folders.h"
#include "foundation/LicenceForm.h"
#include "foundation/LoginForm.h"
#include "foundation/Misc.h"
#include "foundation/ModCodecs.h"
#include "foundation/ProtTools.h"
#include "foundation/mSimples.h"
#include "platform/Win1250.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

int64_t g_deviceCode = 0;

const QString UsersSection = QStringLiteral("Users");
const QString SignatureKey = QStringLiteral("Signature");
const int MaxPasswordLength = 16;

bool IsDeviceConfig(const QString& path, const QString& idPrefix) {
    QStringList list;
    try {
        if (!LoadConfigLines(path, list, ConfigMarker)) return false;
        // An absent CfgVersion falls back to 0 and fails the test, while an absent Device falls
        // back to 0 and matches only if the program's code is 0 as well.
        return GetValueInt(list, QStringLiteral("CfgVersion"), 0) == 1 &&
               GetValueInt(list, QStringLiteral("Device"), 0) == g_deviceCode &&
               GetValueStr(list, QStringLiteral("ConfigID"), QString()).startsWith(idPrefix);
    } catch (const std::exception&) {
        // unreadable, or a header value that is no number
        return false;
    }
}

// Depth first; Visited guards against folder links that lead back up the tree.
QString FindConfigIn(const QString& folder, const QString& idPrefix, QSet<QString>& visited) {
    // The canonical path resolves links, so one folder reached by two routes has one entry in
    // visited. It is empty for a folder that does not exist, which ends the search there.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || visited.contains(canonical)) return {};
    visited.insert(canonical);
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::System, QDir::Unsorted);
    // Entries come unsorted, so when several files match, the one returned depends on the order
    // the file system lists them in.
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().startsWith(u'.')) continue;
        const QString path = folder + u'/' + entry.fileName();
        if (entry.isDir()) {
            // A subfolder is searched completely before the next entry is looked at, and the first
            // hit ends the whole search.
            if (QString found = FindConfigIn(path, idPrefix, visited); !found.isEmpty())
                return found;
        } else if (entry.isFile() &&
                   entry.suffix().compare(QStringLiteral("CEN"), Qt::CaseInsensitive) == 0 &&
                   IsDeviceConfig(path, idPrefix)) {
            return path;
        }
    }
    return {};
}

} // namespace

void SetProgramDeviceCode(int64_t Code) {
    g_deviceCode = Code;
}
int64_t ProgramDeviceCode() {
    return g_deviceCode;
}

bool FindConfigByID(const QString& Folder, const QString& IdPrefix, QString& FileName) {
    QString folder = Folder;
    // FindConfigIn adds its own slash, so "/cfg//" is cut to "/cfg"; the size test keeps a lone
    // "/" as the root.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    QSet<QString> visited;
    // Overwritten in either case: after a failed search the caller's FileName is empty.
    FileName = FindConfigIn(folder, IdPrefix, visited);
    return !FileName.isEmpty();
}

QString TemplatePrefix(int64_t DeviceCode) {
    return IntToHexPadded(DeviceCode, 4) + u'_';
}

bool ScanProtLibraries(uint32_t Mask) {
    return ScanProtLibraries(Mask, 4);
}

bool StoreRawConfigValue(const QString& FileName, const QString& Name, uint32_t Value) {
    QStringList list;
    if (!LoadConfigFile(FileName, list)) return false;
    QByteArray raw;
    // Lowest byte first, whatever the machine's byte order: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        raw += char((Value >> (8 * i)) & 0xFF);
    // The list holds text, so the four bytes are turned into characters through Windows-1250.
    SetValueStr(list, Name, FromWin1250(raw));
    return SaveConfigFile(FileName, list);
}

uint32_t ParseStartupFlags(const QStringList& Params) {
    uint32_t flags = 0;
    for (const QString& param : Params) {
        // Letter case does not matter, and flags accumulate: "/instal" with "x" gives sfInstal and
        // sfOtherParam together.
        const QString p = param.toUpper();
        if (p == QLatin1String("/INSTAL"))
            flags |= sfInstal;
        else if (p == QLatin1String("/DONTSAVE"))
            flags |= sfDontSave;
        else
            flags |= sfOtherParam;
    }
    return flags;
}

uint32_t StartFlags() {
    // Worked out on the first call and kept, so that call must come after the application object
    // exists, or the arguments would be missing.
    static const uint32_t flags = [] {
        QStringList params = QCoreApplication::arguments();
        // The first argument is the program's own name and would otherwise count as sfOtherParam.
        if (!params.isEmpty()) params.removeFirst();
        return ParseStartupFlags(params);
    }();
    return flags;
}

bool AskLicenceAgreement() {
    const QString section = QStringLiteral("Application");
    const QString key = QStringLiteral("Accept");
    if (SettingsFile().ReadBool(section, key, false)) return true;
    TLicenceForm form;
    // Accepting the dialog is not enough: the choice at index 0 must be selected too. Otherwise
    // nothing is stored and the next call asks again.
    if (form.exec() != QDialog::Accepted || form.ItemIndex() != 0) return false;
    SettingsFile().WriteBool(section, key, true);
    return true;
}

QString PasswordSignature(const QString& Password) {
    return QString::number(StrSignature(Password));
}

QString EmptyPasswordSignature() {
    static const QString signature = PasswordSignature(QString());
    return signature;
}

QString ReadPasswordSignature() {
    // With no stored signature the empty password's one is returned, so a fresh settings file
    // behaves as if no password were set.
    return SettingsFile().ReadString(UsersSection, SignatureKey, EmptyPasswordSignature());
}

bool ValidateLoginPassword(QWidget* Form) {
    const auto* login = qobject_cast<TLoginForm*>(Form);
    if (!login || PasswordSignature(login->GetPassword()) == ReadPasswordSignature()) return true;
    ShowError(QStringLiteral("Nieprawidłowe hasło"));
    return false;
}

bool CheckLoginAtStart() {
    // A stored signature equal to the empty password's means there is nothing to ask for, and the
    // login window is skipped.
    if (ReadPasswordSignature() == EmptyPasswordSignature()) return true;
    TLoginForm form;
    form.Setup(QString(), QString(), TLoginForm::lmPassword, &ValidateLoginPassword,
               MaxPasswordLength, 0);
    return form.exec() == QDialog::Accepted;
}

bool ChangePassword() {
    TLoginForm form;
    form.Setup(QString(), QString(), TLoginForm::lmPassword | TLoginForm::lmNewPassword,
               &ValidateLoginPassword, MaxPasswordLength, 0);
    if (form.exec() != QDialog::Accepted) return false;
    // Written as a number but read back as text, so it has to match the plain decimal form that
    // PasswordSignature produces, minus sign included.
    SettingsFile().WriteInteger(UsersSection, SignatureKey, StrSignature(form.GetNewPassword()));
    return true;
}
