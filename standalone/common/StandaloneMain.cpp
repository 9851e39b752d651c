/*
 * Takes a model value through to a running main block. Initialisation sets the display name,
 * folders, options and device tables in that order, and the device code is taken from DeviceRecord
 * only after the tables are set up. The main block then builds the main form through callbacks,
 * and models other than QX391 also get a connection wizard that lives until the block returns.
 */
#include "standalone/common/StandaloneMain.h"

#include "foundation/AboutBox.h"
#include "foundation/ConnWizard.h"
#include "foundation/FCode.h"
#include "foundation/FEvents.h"
#include "foundation/Folders.h"
#include "foundation/FoundationOptions.h"
#include "foundation/LoginForm.h"
#include "foundation/MainBlock.h"
#include "foundation/tvTools.h"
#include "platform/Win1250.h"
#include "standalone/common/StandInForm.h"

#include <QApplication>

QPointer<TConnWizardForm> ConnWizardForm;

namespace {

// "QX-391" and so on: the name of the model's identity.
QString ModelName(TStandaloneModel Model) {
    // Looked up by Model, not in DeviceRecord, because the title is needed before
    // InitStandaloneTables has run.
    return FromWin1250(GetShortString(StandaloneTables(Model).Device.Name));
}

// The shared units' behaviours in which the model's copies differ.
void SetModelOptions(TStandaloneModel Model) {
    const bool qx658 = Model == TStandaloneModel::QX658;
    const bool qx273 = Model == TStandaloneModel::QX273;
    // Both option records restart from their defaults, so a second start for another model
    // inherits nothing.
    FoundationOptions = TFoundationOptions{};
    FoundationOptions.DefaultValueFromFieldDefaults = true;
    // QX658 turns on all the model-dependent options, QX273 only this one; QX391 and QX652 leave
    // them off.
    FoundationOptions.AddValueSetsValue = qx658 || qx273;
    FoundationOptions.EditValuesRaw = qx658;
    FoundationOptions.CursorScreenOnly = qx658;
    ConnWizardOptions = TConnWizardOptions{};
    ConnWizardOptions.RemoteIPForTCP = qx658;
    LoginBuild = TLoginBuild::Standalone;
    DevCodeBuild = TDevCodeBuild::Standalone;
    EventListBuild = TEventListBuild::Standalone;
}

} // namespace

QString StandaloneTitle(TStandaloneModel Model) {
    return QStringLiteral("Tolvern ") + ModelName(Model);
}

void InitStandaloneProgram(TStandaloneModel Model, const QString& RootFolder) {
    QGuiApplication::setApplicationDisplayName(StandaloneTitle(Model));
    InitCommonTools(RootFolder);
    SetModelOptions(Model);
    InitStandaloneTables(Model);
    SetProgramDeviceCode(DeviceRecord.DeviceCode);
    SetProgramVersionInfo(
        TVersionInfo{QString(), 1, 0, 0, 0, QStringLiteral("Tolvern"),
                     QStringLiteral("Program konfiguracyjny nadajnika ") + ModelName(Model)});
}

int RunStandaloneMainBlock(TStandaloneModel Model, const TStandaloneStart& Start) {
    InitStandaloneProgram(Model, Start.RootFolder);
    if (Start.InitDefinitions) Start.InitDefinitions();
    TMainBlock block;
    block.Title = StandaloneTitle(Model);
    block.HintHidePause = 10000;
    // Capturing Start by reference holds because the block is run and finished within this call.
    block.CreateMainForm = [&Start]() -> QWidget* {
        if (Start.CreateMainForm) return Start.CreateMainForm(Start.Params);
        return new TStandInForm(Start.Params);
    };
    if (Model != TStandaloneModel::QX391) {
        block.AfterMainForm = [](QWidget*) {
            ConnWizardForm = new TConnWizardForm;
            ConnWizardForm->setObjectName(QStringLiteral("ConnWizardForm"));
        };
    }
    block.Shown = Start.Shown;
    const int result = RunProgramMainBlock(block);
    // For QX391, or when the wizard is already destroyed, the QPointer is null and the delete does
    // nothing.
    delete ConnWizardForm;
    return result;
}
