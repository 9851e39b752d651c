#include "QX417Main.h"

#include "QX417Defs.h"
#include "QX417Form.h"
#include "foundation/AboutBox.h"
#include "foundation/FEvents.h"
#include "foundation/Folders.h"
#include "foundation/tvTools.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

QPointer<TAboutBox> Splash;

namespace {

const TVersionInfo QX417Version{QString(),
                                1,
                                0,
                                0,
                                0,
                                QStringLiteral("Tolvern"),
                                QStringLiteral("Program konfiguracyjny nadajnika QX-417")};

// Hints stay up this long unless the mouse moves on.
constexpr int HintHidePause = 120000;

class THintPause : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::ToolTip || !Watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(Watched);
        if (widget->toolTip().isEmpty()) return false;
        const auto* help = static_cast<QHelpEvent*>(Event);
        QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), HintHidePause);
        return true;
    }
};

} // namespace

void InitQX417Program(const QString& RootFolder) {
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tolvern QX-417"));
    InitCommonTools(RootFolder);
    InitQX417Defs();
    SetProgramDeviceCode(QX417Device.DeviceCode);
    SetProgramVersionInfo(QX417Version);
    // The event list does not say that its numbers come from the configuration.
    ShowEventNumbersNote = false;
}

int RunMainBlock(const TMainBlockOptions& Options) {
    InitQX417Program(Options.RootFolder);
    Splash = new TAboutBox(nullptr);
    Splash->SetSplash(true);
    Splash->show();
    Splash->repaint();

    // The agreement and the password pass before the editor exists.
    if (!AskLicenceAgreement() || !CheckLoginAtStart()) {
        delete Splash;
        return 0;
    }

    static QPointer<THintPause> hintPause;
    if (!hintPause) {
        hintPause = new THintPause(qApp);
        qApp->installEventFilter(hintPause);
    }
    QCoreApplication::processEvents();
    QPointer<TFDevice> form = new TFDevice(Options.Params);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    delete Splash;
    if (Options.Shown && form) Options.Shown(form);
    if (form) QApplication::exec();
    delete Splash;
    return 0;
}
