/*
 * Prepares the shared units and the device data, then hands the main window's creation to
 * RunProgramMainBlock and returns its exit code. RunMainBlock calls InitQX417Program first, so the
 * title, folders and definitions are in place before the form is created.
 */
#include "QX417Main.h"

#include "QX417Defs.h"
#include "QX417Form.h"
#include "foundation/AboutBox.h"
#include "foundation/FEvents.h"
#include "foundation/Folders.h"
#include "foundation/tvTools.h"

#include <QGuiApplication>

namespace {

const TVersionInfo QX417Version{QString(),
                                1,
                                0,
                                0,
                                0,
                                QStringLiteral("Tolvern"),
                                QStringLiteral("Program konfiguracyjny nadajnika QX-417")};

const QString QX417Title = QStringLiteral("Tolvern QX-417");

} // namespace

void InitQX417Program(const QString& RootFolder) {
    QGuiApplication::setApplicationDisplayName(QX417Title);
    InitCommonTools(RootFolder);
    InitQX417Defs();
    // Read from the device definitions, so it follows InitQX417Defs.
    SetProgramDeviceCode(QX417Device.DeviceCode);
    SetProgramVersionInfo(QX417Version);
    // The event list does not say that its numbers come from the configuration.
    ShowEventNumbersNote = false;
}

int RunMainBlock(const TMainBlockOptions& Options) {
    InitQX417Program(Options.RootFolder);
    TMainBlock block;
    block.Title = QX417Title;
    block.HintHidePause = 120000;
    // Options is captured by reference, which is enough as long as the callbacks run inside
    // RunProgramMainBlock.
    block.CreateMainForm = [&Options] { return new TFDevice(Options.Params); };
    if (Options.Shown)
        block.Shown = [&Options](QWidget* Form) { Options.Shown(static_cast<TFDevice*>(Form)); };
    return RunProgramMainBlock(block);
}
