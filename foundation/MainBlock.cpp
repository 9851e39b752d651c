/*
 * Takes a standalone program from start to exit: the splash goes up, the gates run behind it, and
 * only after they pass is the main form created, shown and given the message loop. Splash and the
 * local form pointer are guarded, so each turns null when its object dies and a later delete of it
 * does nothing. Hints pass through one event filter on the application object.
 */
#include "foundation/MainBlock.h"

#include "foundation/AboutBox.h"
#include "foundation/tvTools.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

QPointer<TAboutBox> Splash;

namespace {

// Shows hints for the program's pause instead of Qt's own.
class THintPause : public QObject {
public:
    using QObject::QObject;
    int Pause = 10000;
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::ToolTip || !Watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(Watched);
        if (widget->toolTip().isEmpty()) return false;
        const auto* help = static_cast<QHelpEvent*>(Event);
        QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), Pause);
        return true;
    }
};

// The filter is made on the first call and owned by qApp; a later call only changes its pause.
void SetHintHidePause(int Pause) {
    static QPointer<THintPause> hintPause;
    if (!hintPause) {
        hintPause = new THintPause(qApp);
        qApp->installEventFilter(hintPause);
    }
    hintPause->Pause = Pause;
}

} // namespace

int RunProgramMainBlock(const TMainBlock& Block) {
    QGuiApplication::setApplicationDisplayName(Block.Title);
    Splash = new TAboutBox(nullptr);
    Splash->SetSplash(true);
    Splash->show();
    // No event loop runs yet, so the splash is painted here directly.
    Splash->repaint();

    // The gates pass before the main form exists.
    const bool passed = Block.Gates ? Block.Gates() : AskLicenceAgreement() && CheckLoginAtStart();
    if (!passed) {
        delete Splash;
        return 0;
    }

    SetHintHidePause(Block.HintHidePause);
    QCoreApplication::processEvents();
    QPointer<QWidget> form = Block.CreateMainForm();
    // A closed form deletes itself, which is why the steps below test the pointer again.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    if (Block.AfterMainForm && form) Block.AfterMainForm(form);
    delete Splash;
    if (Block.Shown && form) Block.Shown(form);
    // A form hidden meanwhile asked the program to end.
    if (form && form->isVisible()) QApplication::exec();
    delete form;
    delete Splash;
    return 0;
}
