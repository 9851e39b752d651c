#pragma once
// The start-up of the four standalone programs: the shared units, the device tables, the
// program's options and the main block with its stand-in main form.
#include "standalone/common/DeviceTables.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QWidget;
class TConnWizardForm;

// "Tolvern QX-391" and so on.
QString StandaloneTitle(TStandaloneModel Model);

// Everything that stands before the main block, in the programs' unit order: the shared
// units with their folders (RootFolder: the program's folder; empty: the folder of the
// running program) and the model's options, then the device tables, the device code and the
// program's version.
void InitStandaloneProgram(TStandaloneModel Model, const QString& RootFolder = QString());

// The connection wizard that QX652, QX658 and QX273 create beside their main form, while
// the main block runs.
extern QPointer<TConnWizardForm> ConnWizardForm;

struct TStandaloneStart {
    QStringList Params;                  // the command line without the program name
    QString RootFolder;                  // as for InitStandaloneProgram
    std::function<void(QWidget*)> Shown; // runs once the main window is shown
    // The program's device definitions, after the shared tables.
    std::function<void()> InitDefinitions;
    // The program's main form; empty: the stand-in form.
    std::function<QWidget*(const QStringList& Params)> CreateMainForm;
};

// Runs the program's main block in the existing application object; the exit code (0 also
// when a gate refuses).
int RunStandaloneMainBlock(TStandaloneModel Model, const TStandaloneStart& Start);
