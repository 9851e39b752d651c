#pragma once
// The QX417 program started by a tool instead of a person (the start-up benchmark, the
// screenshot tour): a program folder of its own with the built protocol libraries and a
// password set, and the agreement and the login answered as soon as each is shown.
#include "QX417Main.h"

#include <QString>
#include <QTemporaryDir>

class TScriptedStart {
public:
    // Dist: the program folder of the build, whose Protocols/ the program uses.
    explicit TScriptedStart(const QString& Dist);
    TScriptedStart(const TScriptedStart&) = delete;
    TScriptedStart& operator=(const TScriptedStart&) = delete;

    // Runs the main block with Shown called once the editor is shown; returns its exit code.
    int Run(std::function<void(TFDevice*)> Shown);

private:
    QTemporaryDir m_root;
};
