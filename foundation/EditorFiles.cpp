/*
 * Carries a configuration between disk and editor: a dialog picks the path, the caller's function
 * or LoadConfigFile moves the content, and helpers add or pick out the keys that belong to no
 * control. The data folder is the shared state: a chosen file moves it, and it is where the next
 * open dialog starts.
 */
#include "foundation/EditorFiles.h"

#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "foundation/FileDialogs.h"
#include "foundation/Folders.h"
#include "foundation/Misc.h"

#include <QFileInfo>

namespace {

QString FolderOf(const QString& File) {
    return QFileInfo(File).absolutePath();
}

// Keeps a missing key apart from one with an empty value, which the empty default of GetValueStr
// alone could not.
std::optional<QString> ValueIfPresent(const QStringList& List, const QString& Name) {
    if (IndexOfName(List, Name) < 0) return std::nullopt;
    return GetValueStr(List, Name, QString());
}

} // namespace

QString ChooseConfigToOpen() {
    const QString file =
        RunFileDialog({false, QString(), GetDataDir(), QString(), ConfigOpenFilter});
    if (!file.isEmpty()) SetDataDir(FolderOf(file));
    return file;
}

QString SaveConfigAsChosen(const QString& Title, const QString& Current,
                           const std::function<bool(const QString& File)>& Save) {
    const QString folder = Current.isEmpty() ? GetDataDir() : FolderOf(Current);
    const QString file =
        RunFileDialog({true, Title, folder, QFileInfo(Current).fileName(), ConfigSaveFilter});
    // A failed Save returns before the data folder changes, and the caller gets the same empty
    // result as for a cancelled dialog.
    if (file.isEmpty() || !Save(file)) return QString();
    SetDataDir(FolderOf(file));
    return file;
}

bool ReadAcceptedConfig(const QString& File, int DeviceCode, bool HigherDeviceAccepted,
                        QStringList& List) {
    if (!LoadConfigFile(File, List)) return false;
    const QString refusal = ConfigListRefusal(List, DeviceCode, HigherDeviceAccepted);
    if (refusal.isEmpty()) return true;
    ShowError(refusal);
    return false;
}

void AddConfigFileKeys(QStringList& List, const TConfigFileKeys& Keys) {
    // The header lines are inserted, not replaced, so List must not hold them already.
    InsertConfigHeader(List, Keys.WithId, Keys.ConfigId, Keys.DeviceCode);
    SetDescriptionLines(List, Keys.Description, Keys.DescriptionLines);
    SetValueStr(List, QStringLiteral("CACode"), Keys.AccessCode);
}

TReadConfigKeys ReadConfigFileKeys(const QStringList& List) {
    return {DescriptionText(List), ValueIfPresent(List, QStringLiteral("CACode")),
            ValueIfPresent(List, QStringLiteral("ConfigID"))};
}
