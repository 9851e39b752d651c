// Configuration files of the editor: a new configuration from the defaults, the loading of a
// configuration list into the pages, the list with its header keys, opening and saving files.
#include "QX417Defs.h"
#include "QX417Form.h"

#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "foundation/EditorFiles.h"
#include "foundation/EditorTools.h"
#include "foundation/FileDialogs.h"
#include "foundation/Folders.h"
#include "foundation/Misc.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "platform/Components.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>

namespace {

// Gives null when no control has this name or the control is not a QLineEdit, so callers test the
// result before using it.
QLineEdit* Edit(const TFDevice* Form, const char* Name) {
    return qobject_cast<QLineEdit*>(Form->Ctl(QLatin1String(Name)));
}

QPlainTextEdit* Memo(const TFDevice* Form) {
    return qobject_cast<QPlainTextEdit*>(Form->Ctl(QStringLiteral("edOpis")));
}

} // namespace

// Looks controls up without regard to case. The index is built on the first call and kept, so a
// control created afterwards is not found through a filled index. When two controls share a name,
// the first one listed by FormComponents wins; an unknown name gives null.
QWidget* TFDevice::Ctl(const QString& Name) const {
    const QString key = Name.toLower();
    if (m_controlIndex.isEmpty())
        for (QWidget* w : FormComponents(this))
            if (!m_controlIndex.contains(w->objectName().toLower()))
                m_controlIndex.insert(w->objectName().toLower(), w);
    return m_controlIndex.value(key);
}

// ---- new configuration and loading ----------------------------------------------------------

void TFDevice::ResetPageStates() {
    if (auto* box = qobject_cast<QCheckBox*>(Ctl(QStringLiteral("cbBezZabezp"))))
        box->setChecked(false);
    // Every monitoring choice gets the full list of kinds and keeps what it showed.
    RefillMonitoringKinds(true);
    FillInputFunctions();
    for (const auto& reset : PageResetHooks)
        reset();
    SetComplete(false);
    ClearTabIcons(false);
}

// Builds a configuration from FactoryValues. The order matters: page states are reset first, then
// values are loaded, then dependent controls are derived by RefreshPages, and only then are change
// marks cleared, so that marks left by the earlier steps go too. A null Page leaves tsDevInfo
// selected.
void TFDevice::ResetToDefaults(QWidget* Page) {
    const TBusyCursor busy;
    const TUpdateLock lock(this);
    SelectPage(tsDevInfo);
    TabBar->hide();
    txPanel->clear();
    QCoreApplication::processEvents();
    // These actions stay off while the form holds half-loaded values; EnableLoadedActions and
    // UpdateActions settle them at the end.
    for (QAction* a : {acSendAll, acGetAll, acComm, acLocalConnect, acNetConnect, acDisconnect,
                       acSaveAs, acPrint})
        a->setEnabled(false);
    UpdateRequiredMarks();
    ResetPageStates();
    // A new configuration always starts with a fresh incomplete identifier.
    if (auto* id = Edit(this, "edConfigID")) id->setText(MakeTempConfigID(QStringLiteral("-")));
    LoadFormFromList(FactoryValues);
    if (QPlainTextEdit* memo = Memo(this)) memo->clear();
    if (auto* code = Edit(this, "edKodDostepu"))
        code->setText(GetDefaultValue(QStringLiteral("CACode"), QString()));
    RefreshPages();
    // A new configuration shows no tabs until its working mode is chosen.
    TabBar->hide();
    ClearChangeMarks();
    EnableLoadedActions();
    UpdateActions();
    if (Page) SelectPage(Page);
    QCoreApplication::processEvents();
}

// Returns false only when the user keeps unsaved changes; nothing has been touched by then.
// Preparing and the disabled file actions cover the whole reset, and both are put back before an
// exception travels on, since otherwise the form would stay locked in the preparing state.
bool TFDevice::NewConfig(QWidget* Page) {
    if (Modified && !AskDiscardChanges()) return false;
    Preparing = true;
    UpdateTitle(false);
    SetFileActionsEnabled(false);
    SelectPage(tsDevInfo);
    QCoreApplication::processEvents();
    try {
        ResetToDefaults(Page);
        SetCurrentFile(QString());
        UpdateTitle(true);
    } catch (...) {
        SetFileActionsEnabled(true);
        Preparing = false;
        throw;
    }
    SetFileActionsEnabled(true);
    Preparing = false;
    return true;
}

void TFDevice::RefreshPages() {
    if (auto* report = qobject_cast<QCheckBox*>(Ctl(QStringLiteral("cbSN")))) {
        report->setVisible(ExtendedReport);
        // The box is cleared as well as hidden, so an option that can't be seen does not stay
        // switched on from a loaded file.
        if (!ExtendedReport) report->setChecked(false);
    }
    // The lists show the loaded phone book, and their direction boxes follow it, before the
    // page handlers look at the boxes.
    RefreshListPhones();
    DerivePages();
    ValidateAllPages();
}

// Loads a list over the factory values, so a setting missing from the list keeps its default
// instead of the value of the configuration edited before. A null List gives the defaults alone,
// with the default access code.
void TFDevice::LoadConfigList(const QStringList* List) {
    SelectPage(tsDevInfo);
    const TUpdateLock lock(this);
    const TBusyCursor busy;
    ResetPageStates();
    LoadFormFromList(FactoryValues);
    QPlainTextEdit* memo = Memo(this);
    if (memo) memo->clear();
    auto* code = Edit(this, "edKodDostepu");
    if (List) {
        LoadFormFromList(*List);
        const TReadConfigKeys keys = ReadConfigFileKeys(*List);
        if (memo && !keys.Description.isEmpty()) memo->setPlainText(keys.Description);
        // A missing key leaves the field as the list loading left it, while a key that is present
        // but empty empties the field. The identifier below follows the same rule.
        if (code && keys.AccessCode) code->setText(*keys.AccessCode);
        if (auto* id = Edit(this, "edConfigID"); id && keys.ConfigId) id->setText(*keys.ConfigId);
    } else if (code) {
        code->setText(GetDefaultValue(QStringLiteral("CACode"), QString()));
    }
    RefreshPages();
    ClearChangeMarks();
    EnableLoadedActions();
    SelectPage(tsParams);
}

// Turns the form into a list. The edit in progress is committed first, because its value would
// otherwise be missing from the list; if that fails, List is left as it came and the caller must
// stop.
bool TFDevice::BuildConfigList(QStringList& List) {
    if (!CommitActiveEdit()) return false;
    SaveFormToList(List);
    auto* id = Edit(this, "edConfigID");
    // The description is written line by line, "InfoCount=0" for an empty one.
    AddConfigFileKeys(List, {true, id ? id->text() : QString(), DeviceRecord.DeviceCode,
                             Memo(this) ? Memo(this)->toPlainText() : QString(),
                             TDescriptionLines::Every, GetAccessCode()});
    return true;
}

// Reads and loads a file, returning false when it is refused. The caller deals with unsaved
// changes beforehand and sets the current file afterwards. The finish step runs on the normal and
// on the exception path, so the file actions come back in both cases.
bool TFDevice::OpenConfig(const QString& File) {
    const TBusyCursor busy;
    SetFileActionsEnabled(false);
    TabBar->hide();
    txPanel->clear();
    show();
    QCoreApplication::processEvents();
    auto finish = [this] {
        SetModified(false);
        SetFileActionsEnabled(true);
        UpdateActions();
    };
    bool result = false;
    try {
        // A refused file changes nothing of the editor: it is read into a list of its own.
        QStringList list;
        if (ReadAcceptedConfig(File, DeviceRecord.DeviceCode, true, list)) {
            // Hands over both directions of the conversion: one callback writes the form into a
            // list, the other loads a list into the form.
            LoadOrRestore(
                list, [this](QStringList& L) { return BuildConfigList(L); },
                [this](const QStringList* L) { LoadConfigList(L); });
            UpdateRequiredMarks();
            result = true;
        }
        TabBar->show();
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return result;
}

// An empty name from the dialog ends the call before the title or the connection is touched. An
// active connection is closed before loading, and the file becomes the current one only after it
// was loaded.
void TFDevice::OpenConfigInteractive() {
    if (Modified && !AskDiscardChanges()) return;
    const QString file = ChooseConfigToOpen();
    if (file.isEmpty()) return;
    UpdateTitle(false);
    if (acDisconnect->isEnabled()) acDisconnect->trigger();
    if (OpenConfig(file)) {
        SetCurrentFile(file);
        SetupTabs();
    }
    UpdateTitle(true);
}

// ---- saving ---------------------------------------------------------------------------------

bool TFDevice::SaveConfig(const QString& File, bool ClearModified) {
    bool written = false;
    {
        const TBusyCursor busy;
        QStringList list;
        if (!BuildConfigList(list)) return false;
        // Inserted at index 0, so the marker is the first entry of the list whatever
        // BuildConfigList produced.
        list.insert(0, QStringLiteral("Application=") + ConfigMarker);
        written = SaveConfigFile(File, list);
    }
    if (ClearModified && written) SetModified(false);
    return written;
}

bool TFDevice::SaveConfigAs(const QString& Title) {
    // The dialog helper does the saving through this callback, so the name that comes back needs
    // no second save. An empty name means there is no new current file.
    const QString file = SaveConfigAsChosen(
        Title, FileName, [this](const QString& File) { return SaveConfig(File, true); });
    if (file.isEmpty()) return false;
    SetCurrentFile(file);
    UpdateTitle(true);
    return true;
}

bool TFDevice::SaveCurrent() {
    return FileName.isEmpty() ? SaveConfigAs(QStringLiteral("Zapisz jako:"))
                              : SaveConfig(FileName, true);
}

// Asks for a file name even when the configuration already has one, unlike SaveCurrent. A false
// result tells the caller that nothing was saved.
bool TFDevice::SaveBeforeSend() {
    return SaveConfigAs(QStringLiteral("Przed programowaniem nadajnika zapisz plik jako:"));
}
