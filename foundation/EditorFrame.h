#pragma once
// The frame steps the memory-access editors (QX417 and the standalone programs) share: their
// file menu, the enabling of their actions, the protocol choice, the caption, the questions
// before discarding and closing, and the start the command line asks for.
#include "foundation/EditorTools.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QMenuBar;
class QWidget;

// The actions every editor has, by their names in the programs.
struct TEditorActions {
    QAction *acFileNew, *acFileOpen, *acFileSave, *acSaveAs, *acSaveCurrent, *acChangePass,
        *acAbout, *FileExit1, *acConnect, *acLocalConnect, *acNetConnect, *acDisconnect, *acGetAll,
        *acSendAll, *acPrint, *acComm;
};

// The "Plik" menu (mnFile) of the editor; returns its "informacje" item (miAbout).
QAction* AddFileMenu(QMenuBar* Bar, const TEditorActions& Actions);
// The actions after a change of the link or of the configuration: saving needs a Valid
// configuration, connecting an allowed library (a network one a Valid configuration too),
// sending a link and a Valid configuration.
void UpdateLinkActions(const TEditorActions& Actions, bool Connected, bool Valid);
// Of those, connect, local and remote connect: off when Connected, else as the libraries allow.
void UpdateConnectActions(const TEditorActions& Actions, bool Connected, bool Valid);
// The file actions off while an operation runs (Value false) and on after it; "Otwórz" stays
// off with NoOpen. The editor is shown and the events processed.
void EnableFileActions(QWidget* Editor, const TEditorActions& Actions, bool Value, bool NoOpen);
// The protocol choice among the libraries of Kind allowed now (Valid: network ones too).
std::optional<int32_t> ChooseAllowedProtocol(uint16_t Kind, bool Valid);

// "Dane zostały zmienione.\rCzy chcesz porzucić zmiany?" answered Yes.
bool AskDiscardChanges();
// The program's title; WithFile adds Suffix (" [file]").
QString EditorCaption(bool WithFile, const QString& Suffix);
// The program may close: it is not Busy, "Zakończyć pracę programu?" was answered Yes and
// the changes, when Modified, may be discarded.
bool ConfirmEditorClose(bool Busy, bool Modified);

// The connection wizard's step after a network link: the configuration file under Folder
// whose identifier starts with the device's opens (Open) once the changes, when Modified, may
// be discarded; without one Read runs (with AskBeforeRead after the same question).
struct TWizardNetworkStep {
    QString Folder;
    QString DeviceConfigId;
    bool Modified = false;
    bool AskBeforeRead = false;
    std::function<void(const QString& File)> Open;
    std::function<void()> Read;
};
void RunWizardNetworkStep(const TWizardNetworkStep& Step);

// What the editor does for the command line's start.
struct TStartSteps {
    std::function<bool(const QString& File)> Open; // opens File and takes its name
    std::function<void()> Reset;                   // a new configuration on its first page
    std::function<void()> ShowCaption;             // the caption with the file
    std::function<void()> ReadLocal;               // "/GET": a local connection, then Get all
    std::function<void()> ConnectRemote;           // "/RCONNECT": the connection wizard
    uint32_t ProtocolMask = 0;                     // the device's protocols
};
// The file of the command line, else a new configuration; then the connection it asks for.
void RunStartRequest(const TCommandLine& Line, const TStartSteps& Steps);
