// A tour of the QX417 program on a real display for a reviewer: started as a user starts it
// (agreement and password answered), it pictures the whole screen on the mode page and on
// every tab of both working modes, each long page also scrolled to its end, and prints the
// window's frame beside the screen's available geometry for each picture.
// Run under an X server: QX417Shots <picture folder> [program folder with Protocols/].
#include "QX417Form.h"
#include "QX417ScriptedStart.h"
#include "foundation/Application.h"
#include "platform/RadioGroup.h"

#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>

#include <cstdio>

namespace {

// Lets the window be laid out and painted by the display server.
void Settle() {
    QEventLoop loop;
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
}

class TTour {
public:
    TTour(TFDevice* Form, const QString& Folder) : m_form(Form), m_folder(Folder) {}

    void Run() {
        Shot(QStringLiteral("00-tryb-pracy"));
        for (int mode : {1, 0}) {
            const QString prefix = mode ? QStringLiteral("centralka") : QStringLiteral("nadajnik");
            if (m_form->PageControl->currentWidget() != m_form->tsMode)
                m_form->NewConfig(m_form->tsMode);
            qobject_cast<TRadioGroup*>(m_form->Control(QStringLiteral("rgMode")))
                ->SetItemIndex(mode);
            m_form->bbForward->click();
            int n = 0;
            for (int i = 0; i < m_form->TabBar->count(); ++i) {
                if (!m_form->TabBar->isTabVisible(i)) continue;
                m_form->TabBar->setCurrentIndex(i);
                const QString name = QStringLiteral("%1-%2-%3")
                                         .arg(prefix)
                                         .arg(++n)
                                         .arg(m_form->PageControl->widget(i)->objectName());
                Shot(name);
                QScrollBar* bar = m_form->sbMain->verticalScrollBar();
                if (bar->maximum() > 0) {
                    bar->setValue(bar->maximum());
                    Shot(name + QStringLiteral("-koniec"));
                    bar->setValue(0);
                }
            }
        }
    }

private:
    void Shot(const QString& Name) {
        Settle();
        QScreen* screen = m_form->screen();
        const QString file = m_folder + QLatin1Char('/') + Name + QStringLiteral(".png");
        const bool saved = screen->grabWindow(0).save(file);
        const QRect frame = m_form->frameGeometry();
        const QRect room = screen->availableGeometry();
        std::printf("%s %s: frame %dx%d%+d%+d, screen %dx%d%s\n", saved ? "saved" : "NOT SAVED",
                    qPrintable(file), frame.width(), frame.height(), frame.x(), frame.y(),
                    room.width(), room.height(), room.contains(frame) ? "" : " OUTSIDE");
        std::fflush(stdout);
    }

    TFDevice* m_form;
    QString m_folder;
};

} // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "QX417Shots <picture folder> [program folder]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const QString dist =
        argc > 2 ? QString::fromLocal8Bit(argv[2])
                 : QCoreApplication::applicationDirPath() + QStringLiteral("/../dist/Program");
    TScriptedStart start(dist);
    return start.Run([folder](TFDevice* Form) {
        QTimer::singleShot(0, [Form, folder] {
            TTour(Form, folder).Run();
            Form->Modified = false;
            QApplication::exit(0);
        });
    });
}
