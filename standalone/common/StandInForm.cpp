/*
 * One constructor does all the work: it builds the widgets and the menu, wires the two menu
 * entries, centres the window and then scans the protocol libraries. The name and the protocol
 * mask both come from the global DeviceRecord, which must be filled before the window is created,
 * because nothing here reads it again.
 */
#include "standalone/common/StandInForm.h"

#include "foundation/MAFTools.h"
#include "foundation/tvTools.h"
#include "platform/Win1250.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>

TStandInForm::TStandInForm(const QStringList& Params, QWidget* Parent) : QMainWindow(Parent) {
    Q_UNUSED(Params); // read by the device editor
    setObjectName(QStringLiteral("FDevice"));
    setWindowTitle(QGuiApplication::applicationDisplayName());
    resize(1024, 768);
    setMinimumSize(1024, 768);

    txDeviceName = new QLabel(FromWin1250(GetShortString(DeviceRecord.Name)), this);
    txDeviceName->setObjectName(QStringLiteral("txDeviceName"));
    txDeviceName->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial"), 36, QFont::Bold);
    txDeviceName->setFont(font);
    txDeviceName->setStyleSheet(QStringLiteral("color: blue"));
    setCentralWidget(txDeviceName);

    QMenu* file = menuBar()->addMenu(QStringLiteral("Plik"));
    acChangePass = file->addAction(QStringLiteral("Zmień &hasło..."));
    acChangePass->setObjectName(QStringLiteral("acChangePass"));
    acChangePass->setToolTip(QStringLiteral("Zmiana hasła użytkownika"));
    connect(acChangePass, &QAction::triggered, this, [] { ChangePassword(); });
    file->addSeparator();
    FileExit1 = file->addAction(QStringLiteral("&Koniec"));
    FileExit1->setObjectName(QStringLiteral("FileExit1"));
    connect(FileExit1, &QAction::triggered, this, &QWidget::close);

    // Without a screen primaryScreen() is null and the window keeps its default place. The size
    // must already be set: on a work area of 1920 x 1040 at the origin, 1024 x 768 gives 448, 136.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    ScanProtLibraries(DeviceRecord.ProtocolMask);
}
