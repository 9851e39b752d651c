#pragma once
// The main block of the QX417 program: the splash, the agreement and password gates, the
// editor and the message loop.
#include "foundation/MainBlock.h"

#include <QStringList>

#include <functional>

class TFDevice;

// Everything that stands before the main block: the application title, the shared units with
// their folders (RootFolder: the program's folder; empty: the folder of the running program),
// the device definitions and the program's version and device code.
void InitQX417Program(const QString& RootFolder = QString());

struct TMainBlockOptions {
    QStringList Params;                   // the command line without the program name
    QString RootFolder;                   // as for InitQX417Program
    std::function<void(TFDevice*)> Shown; // runs once the main window is shown
};

// Runs the main block in the existing application object and returns the exit code (0 also
// when a gate refuses).
int RunMainBlock(const TMainBlockOptions& Options);
