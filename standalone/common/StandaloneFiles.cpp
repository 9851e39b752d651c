// Configuration files of the standalone editors: a new configuration from the factory values,
// opening with its checks, the saved list with its header keys, saving and the caption.
#include "standalone/common/StandaloneFrame.h"

#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "foundation/EditorFiles.h"
#include "foundation/FileDialogs.h"
#include "foundation/Folders.h"
#include "foundation/MAFTools.h"
#include "foundation/Misc.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The value of Name in FactoryValues (the program's own list, not DefaultValues).
QString FactoryValue(const QString& Name) {
    return GetValueStr(FactoryValues, Name, QString());
}

} // namespace

// The description is cleared by hand so that the text of the previous configuration does not stay
// beside the factory values.
void TStandaloneFrame::LoadFactoryValues() {
    LoadControlsAndPhoneBook(FactoryValues);
    edOpis->clear();
}

// Kept apart from LoadFactoryValues because LoadConfigList needs the factory code only when it has
// no list; with one, the code comes from the list's own key.
void TStandaloneFrame::LoadDefaultAccessCode() {
    edKodDostepu->setText(FactoryValue(QStringLiteral("CACode")));
}

void TStandaloneFrame::LoadControlsAndPhoneBook(const QStringList& List) {
    LoadControls(this, List);
    if (Hooks.LoadPhoneBook) Hooks.LoadPhoneBook(List);
}

void TStandaloneFrame::SaveControlsAndPhoneBook(QStringList& List) {
    // Under the lock a change signal raised while saving is ignored by OnControlChange, so saving
    // does not mark the configuration as modified.
    const TUpdateLock lock(this);
    SaveControls(this, List);
    if (Hooks.SavePhoneBook) Hooks.SavePhoneBook(List);
}

// A null List means a fresh configuration: factory values plus the default access code. Otherwise
// the list is loaded over the factory values, and the description, access code and ID are set from
// its header keys afterwards.
void TStandaloneFrame::LoadConfigList(const QStringList* List) {
    SelectPage(tsDevInfo);
    bool complete = true;
    {
        const TUpdateLock lock(this);
        const TBusyCursor busy;
        if (Hooks.ResetDependentLists) Hooks.ResetDependentLists();
        LoadFactoryValues();
        if (List) {
            LoadControlsAndPhoneBook(*List);
            const TReadConfigKeys keys = ReadConfigFileKeys(*List);
            edOpis->setPlainText(keys.Description);
            if (keys.AccessCode) edKodDostepu->setText(*keys.AccessCode);
            if (keys.ConfigId)
                edConfigID->setText(FitConfigID(*keys.ConfigId, MemoryMap.ConfigIdLength));
        } else {
            LoadDefaultAccessCode();
        }
        if (Hooks.RefreshDependentControls) Hooks.RefreshDependentControls();
        if (Hooks.ClearPhoneMarks) Hooks.ClearPhoneMarks();
        // A program without the ParamsComplete hook counts as complete.
        complete = !Hooks.ParamsComplete || Hooks.ParamsComplete();
        EnableAfterLoad();
        // Complete data just read from the device opens on tsWe; everything else starts on
        // tsParams. The flag serves one load only, so it is cleared right after.
        SelectPage(ReadFromDevice && complete ? tsWe : tsParams);
        ReadFromDevice = false;
    }
}

// False means the edit in focus holds an invalid value; List is then still untouched.
bool TStandaloneFrame::BuildConfigList(QStringList& List, int Flags) {
    (void)Flags;
    if (!ValidateActiveEdit()) return false;
    SaveControlsAndPhoneBook(List);
    AddConfigFileKeys(List,
                      {MemoryMap.ConfigIdLength > 0, edConfigID->text(), DeviceRecord.DeviceCode,
                       edOpis->toPlainText(), TDescriptionLines::ByValue, edKodDostepu->text()});
    return true;
}

// True means the file was accepted and loaded. The file name is not stored here; the caller does
// that with SetFileName after success.
bool TStandaloneFrame::OpenConfig(const QString& File, int Mode) {
    (void)Mode;
    const TBusyCursor busy;
    EnableFileActions(false);
    // Runs on success, refusal and exception alike, since the file actions would otherwise stay
    // disabled. It also comes after the update lock of LoadConfigList has gone, as SetModified
    // does nothing under a lock.
    auto finish = [this] {
        SetModified(false);
        EnableFileActions(true);
        UpdateActions();
    };
    bool result = false;
    try {
        // A refused file changes nothing: it is read into a list of its own.
        QStringList list;
        // Other device codes, higher ones too, are other transmitters' files.
        if (ReadAcceptedConfig(File, DeviceRecord.DeviceCode, false, list)) {
            LoadOrRestore(
                list, [this](QStringList& L) { return BuildConfigList(L, 0); },
                [this](const QStringList* L) { LoadConfigList(L); });
            // Assigned directly because SetConfigValid could replace the ID just loaded with a new
            // one. A file without the key counts as not valid.
            ConfigValid = GetValueInt(list, ValidityKey, 0) != 0;
            result = true;
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return result;
}

void TStandaloneFrame::acFileOpenExecute() {
    if (Modified && !ConfirmDiscard()) return;
    const QString file = ChooseConfigToOpen();
    // Cancelling the dialog leaves the link and the caption alone, because both are touched only
    // after this line.
    if (file.isEmpty()) return;
    UpdateCaption(false);
    if (acDisconnect->isEnabled()) Disconnect();
    // A refused file keeps the former name, and the caption is then rebuilt from it.
    if (OpenConfig(file, 0)) SetFileName(file, QString(), false);
    UpdateCaption(true);
}

bool TStandaloneFrame::SaveConfig(const QString& File, bool ClearModified, int Flags) {
    bool written = false;
    {
        const TBusyCursor busy;
        if (Hooks.PreSaveCheck && !Hooks.PreSaveCheck()) return false;
        QStringList list;
        if (!BuildConfigList(list, Flags)) return false;
        if (Hooks.ExtraFileLines) {
            QStringList extra;
            Hooks.ExtraFileLines(extra);
            // The offset i keeps the extra lines in their order: with an ID, two of them go to 3
            // and 4, and the two inserts at the front below move them to 5 and 6.
            const int at = MemoryMap.ConfigIdLength > 0 ? 3 : 2;
            for (int i = 0; i < extra.size(); ++i)
                list.insert(at + i, extra[i]);
        }
        list.insert(0, QStringLiteral("Application=") + ConfigMarker);
        // Inserted last, so the validity key becomes the first line of the file and the
        // Application key the second.
        list.insert(0, ValidityKey + QLatin1Char('=') + (ConfigValid ? "1" : "0"));
        written = SaveConfigFile(File, list);
    }
    // After a failed write Modified stays set, so closing or opening another file still asks about
    // the changes.
    if (written && ClearModified) SetModified(false);
    return written;
}

bool TStandaloneFrame::SaveConfigAs(const QString& Title) {
    const QString file = SaveConfigAsChosen(
        Title, FileName, [this](const QString& File) { return SaveConfig(File, true, 0); });
    if (file.isEmpty()) return false;
    SetFileName(file, QString(), false);
    UpdateCaption(true);
    return true;
}

bool TStandaloneFrame::SaveToCurrentFile() {
    return FileName.isEmpty() ? SaveConfigAs(QStringLiteral("Zapisz jako:"))
                              : SaveConfig(FileName, true, 0);
}

// Goes through SaveConfigAs even when the configuration has a file, so a name is asked for each
// time.
bool TStandaloneFrame::SaveBeforeProgramming() {
    return SaveConfigAs(QStringLiteral("Przed programowaniem nadajnika zapisz plik jako:"));
}

// A template name takes precedence over the file name. "C:/cfg/dom.cfg" with no template gives "
// [dom.cfg]"; a template without a name gives " (Szablon)". Only the suffix is built here, so
// UpdateCaption must follow for the title to change.
void TStandaloneFrame::SetFileName(const QString& File, const QString& Template, bool Template_) {
    FileName = File;
    TemplateName = Template;
    IsTemplate = Template_;
    const QString name = !Template.isEmpty() ? Template : QFileInfo(File).fileName();
    CaptionSuffix = IsTemplate ? QStringLiteral(" (Szablon)") : QString();
    if (!name.isEmpty()) CaptionSuffix += QStringLiteral(" [") + name + QLatin1Char(']');
}
