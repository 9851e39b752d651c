// Configuration files and device transfers of the editor: what the frame needs of them now.
#include "QX417Form.h"

#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "foundation/Misc.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>

namespace {

void SelectPageOf(TFDevice* Form, QWidget* Page) {
    const int i = Form->PageControl->indexOf(Page);
    if (i >= 0) Form->TabBar->setCurrentIndex(i);
}

// What follows every load: the extended-report option and the actions of a loaded
// configuration.
void AfterLoad(TFDevice* Form) {
    if (auto* report = qobject_cast<QCheckBox*>(Form->Control(QStringLiteral("cbSN")))) {
        report->setVisible(Form->ExtendedReport);
        if (!Form->ExtendedReport) report->setChecked(false);
    }
    Form->acGetAll->setEnabled(Form->Connected);
    Form->acPacketList->setEnabled(true);
    Form->acPrint->setEnabled(true);
}

} // namespace

void TFDevice::NewConfig() {
    if (Modified && !AskDiscardChanges()) return;
    ResetToDefaults(tsMode);
    SetCurrentFile(QString());
    UpdateTitle(false);
}

bool TFDevice::OpenConfig(const QString& File) {
    QStringList list;
    try {
        if (!LoadConfigFile(File, list)) return false;
        BeginUpdate();
        try {
            LoadControls(this, list);
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
        return false;
    }
    if (auto* code = qobject_cast<QLineEdit*>(Control(QStringLiteral("edKodDostepu"))))
        code->setText(GetValueStr(list, QStringLiteral("CACode"), code->text()));
    AfterLoad(this);
    Modified = false;
    SelectPageOf(this, tsParams);
    return true;
}

void TFDevice::ResetToDefaults(QWidget* Page) {
    BeginUpdate();
    try {
        LoadControls(this, FactoryValues);
        if (auto* code = qobject_cast<QLineEdit*>(Control(QStringLiteral("edKodDostepu"))))
            code->setText(GetDefaultValue(QStringLiteral("CACode"), QString()));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    AfterLoad(this);
    Modified = false;
    SelectPageOf(this, Page);
}

void TFDevice::ReadAllInteractive() {}

void TFDevice::SendAll() {}

bool TFDevice::CheckPartitionsDisarmed() {
    return false;
}

void TFDevice::SaveConfig(bool) {}
