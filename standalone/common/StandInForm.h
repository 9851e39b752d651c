#pragma once
// The main window of a standalone program until its device editor stands: the device's
// name, the file menu with the password change, and the protocol scan at creation.
#include <QMainWindow>
#include <QStringList>

class QLabel;

class TStandInForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TStandInForm(const QStringList& Params, QWidget* Parent = nullptr);

    QLabel* txDeviceName;
    QAction* acChangePass;
    QAction* FileExit1;
};
