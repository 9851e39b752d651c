#pragma once
// The launcher's wizard window: the user's action, the device (chosen from the list, read
// from a configuration file or recognised on a serial port) and the start of the program
// that serves it.
#include "foundation/Misc.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QTreeWidget;
class TRadioGroup;
class TSpinEdit;

// The waits of the launcher, replaceable for tests.
struct TLauncherWaits {
    // A pause of Ms milliseconds, then the pending window messages (the connection wait).
    std::function<void(int Ms)> Pause;
    // A pause of Ms milliseconds without messages (before a recognised device's program).
    std::function<void(int Ms)> Sleep;
    // The connection wait of an interface-4 library gives up after this long.
    int ConnectTimeoutMs = 10000;
};
TLauncherWaits DefaultLauncherWaits();

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* Parent = nullptr, TLauncherWaits Waits = DefaultLauncherWaits());
    ~TForm1() override;

    // The recognition: tries the libraries of ProtLibraries in order; the DeviceDefs row of
    // the device found, or -1. The status list is emptied by the recognition page.
    int RecognizeDevice();
    // Adds a status line, or replaces the last one unless NewLine; shows it at once.
    void AddStatus(const QString& Text, bool NewLine);
    // True when an abort was requested and the user confirmed it; clears the request.
    bool AskAbort();
    // Starts the program of DeviceDefs row Row with Params and waits for its end.
    void RunDeviceProgram(int Row, const QStringList& Params);

    QWidget* ActivePage() const;
    QStringList StatusLines() const;
    bool Recognizing() const { return m_recognizing; }

    // Controls, named as in the form.
    QStackedWidget* Wizard;
    QWidget* wpSelAction;
    QWidget* wpPort;
    QWidget* wpRecognize;
    QWidget* wpSelDevice;
    QWidget* wpFile;
    TRadioGroup* rgAction;
    TSpinEdit* edPort;
    QTableView* grStatus;
    QTreeWidget* lvDevices;
    QLineEdit* edFile;
    QToolButton* btFileDialog;
    QPushButton* btStart;
    QPushButton* btBack;
    QPushButton* btNext;
    QPushButton* btCancel;

protected:
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Handlers.
    void FormCreate();
    void WizardCancelButtonClick();
    void WizardStartButtonClick();
    void WizardBackButtonClick();
    void WizardNextButtonClick();
    void wpSelActionNextButtonClick();
    void wpSelDevicePage();
    void wpSelDeviceNextButtonClick();
    void wpFilePage();
    void edFileButtonClick();
    void edFileAfterDialog(const QString& FileName);
    void wpFileNextButtonClick();
    void wpRecognizePage();

    // One attempt through ProtLibraries[Index]: a result code of the recognition table.
    int TryProtLibrary3(int Index, int32_t& DevType, std::string& Version);
    int TryProtLibrary45(int Index, int32_t& DevType, std::string& Version);
    struct TConnectionParams ConnectionParams() const;

    QWidget* AddPage(const char* Name, const QString& Title);
    void ShowPage(QWidget* Page);
    void UpdateButtons();
    int PageIndex(const QWidget* Page) const;

    TLauncherWaits m_waits;
    QList<QWidget*> m_pages;
    QList<bool> m_enabled;
    QStandardItemModel* m_status;
    QList<int> m_rows; // the DeviceDefs row of each line of lvDevices
    QString m_dialogFolder;
    bool m_abortRequest = false;
    bool m_recognizing = false;
    bool m_inNext = false;
};
