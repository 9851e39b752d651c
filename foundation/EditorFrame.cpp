/*
 * Decides which editor commands are available and runs the questions and branches around opening,
 * connecting and closing. The state stays with the caller: link, validity and modification arrive
 * as flags, and the work itself is done through callbacks. The found protocol libraries, read
 * through AllowedProtocols, settle which connect actions are on, so these need updating again
 * whenever the link or the validity changes.
 */
#include "foundation/EditorFrame.h"

#include "foundation/Misc.h"
#include "foundation/ProtIface.h"
#include "foundation/tvSelProt.h"
#include "foundation/tvTools.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

QAction* AddFileMenu(QMenuBar* Bar, const TEditorActions& Actions) {
    QMenu* file = Bar->addMenu(QStringLiteral("Plik"));
    file->setObjectName(QStringLiteral("mnFile"));
    file->addAction(Actions.acFileNew);
    file->addAction(Actions.acFileOpen);
    file->addAction(Actions.acSaveAs);
    file->addSeparator();
    file->addAction(Actions.acChangePass);
    // The menu gets a separate action with its own object name; triggering it forwards to acAbout,
    // which ignores the call while it is disabled.
    QAction* about = file->addAction(Actions.acAbout->text());
    about->setObjectName(QStringLiteral("miAbout"));
    QObject::connect(about, &QAction::triggered, Actions.acAbout, &QAction::trigger);
    file->addSeparator();
    file->addAction(Actions.FileExit1);
    return about;
}

void UpdateLinkActions(const TEditorActions& Actions, bool Connected, bool Valid) {
    Actions.acSaveAs->setEnabled(Valid);
    Actions.acSaveCurrent->setEnabled(Valid);
    UpdateConnectActions(Actions, Connected, Valid);
    Actions.acSendAll->setEnabled(Connected && Valid);
    Actions.acGetAll->setEnabled(Connected);
    Actions.acComm->setEnabled(Connected);
    Actions.acDisconnect->setEnabled(Connected);
}

void UpdateConnectActions(const TEditorActions& Actions, bool Connected, bool Valid) {
    if (Connected) {
        Actions.acConnect->setEnabled(false);
        Actions.acLocalConnect->setEnabled(false);
        Actions.acNetConnect->setEnabled(false);
        return;
    }
    uint32_t ids = 0, transports = 0;
    AllowedProtocols(Valid, ids, transports);
    Actions.acLocalConnect->setEnabled(transports & TRANSPORT_LOCAL);
    Actions.acNetConnect->setEnabled(transports & TRANSPORT_NETWORK);
    // Reads back the two states just set, so it has to come after them.
    Actions.acConnect->setEnabled(Actions.acLocalConnect->isEnabled() ||
                                  Actions.acNetConnect->isEnabled());
}

void EnableFileActions(QWidget* Editor, const TEditorActions& Actions, bool Value, bool NoOpen) {
    // These two are only switched off here. With Value true they keep their state, and sending is
    // enabled again by UpdateLinkActions, which knows the link and the validity.
    if (!Value) {
        Actions.acSendAll->setEnabled(false);
        Actions.acPrint->setEnabled(false);
    }
    Actions.acFileNew->setEnabled(Value);
    Actions.acFileOpen->setEnabled(Value && !NoOpen);
    Actions.acFileSave->setEnabled(Value);
    Editor->show();
    // Pending events, user input included, are handled inside this call, so slots may run before
    // it returns.
    QCoreApplication::processEvents();
}

std::optional<int32_t> ChooseAllowedProtocol(uint16_t Kind, bool Valid) {
    uint32_t ids = 0, transports = 0;
    AllowedProtocols(Valid, ids, transports);
    const auto chosen = SelectProtocol(ProtocolItems(Kind, ids));
    if (!chosen) return std::nullopt;
    return static_cast<int32_t>(*chosen);
}

bool AskDiscardChanges() {
    return AskYesNoCancel(QStringLiteral("Dane zostały zmienione.\rCzy chcesz porzucić zmiany?")) ==
           idYes;
}

QString EditorCaption(bool WithFile, const QString& Suffix) {
    QString caption = QGuiApplication::applicationDisplayName();
    if (WithFile && !Suffix.isEmpty()) caption += QLatin1Char(' ') + Suffix;
    return caption;
}

bool ConfirmEditorClose(bool Busy, bool Modified) {
    if (Busy) return false;
    // A modified configuration takes two Yes answers, first to closing and then to discarding; No
    // or Cancel to either keeps the program open.
    if (AskYesNoCancel(QStringLiteral("Zakończyć pracę programu?")) != idYes) return false;
    return !Modified || AskDiscardChanges();
}

void RunWizardNetworkStep(const TWizardNetworkStep& Step) {
    QString found;
    if (FindConfigByID(Step.Folder, Step.DeviceConfigId, found)) {
        // Refusing here ends the step without falling through to Read, so the edited data stays.
        if (!Step.Modified || AskDiscardChanges()) Step.Open(found);
    } else if (!Step.AskBeforeRead || !Step.Modified || AskDiscardChanges()) {
        Step.Read();
    }
}

void RunStartRequest(const TCommandLine& Line, const TStartSteps& Steps) {
    if (!Line.FileName.isEmpty()) {
        if (!Steps.Open(Line.FileName)) Steps.Reset();
        Steps.ShowCaption();
    } else {
        Steps.Reset();
    }
    // A line built by WalkCommandLine never holds both a file and a mode, because either one ends
    // the walk; the connection then starts from the configuration that Reset gave.
    if (Line.Mode == TCommandLine::Read) {
        Steps.ReadLocal();
    } else if (Line.Mode == TCommandLine::Remote) {
        if (HasNetworkLibrary(Steps.ProtocolMask))
            Steps.ConnectRemote();
        else
            ShowError(QStringLiteral("Nie znaleziono biblioteki protokołu komunikacji zdalnej!"));
    }
}
