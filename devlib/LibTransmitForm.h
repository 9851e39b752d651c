#pragma once
// What the AT and panel transmission windows "Transmisja" share: the status list and progress
// of the shell, the close button, the bound protocol library and the break flag, the rule that
// one device action runs at a time, the closing rule, and the event memory (count, pages of
// five, the event list). A family's window adds its sessions, clock and layout.
#include "ConfigTransfer.h"
#include "TransmitWindow.h"
#include "foundation/ProtIface3.h"
#include "foundation/TransToolsControls.h"

#include <QDialog>
#include <QScopedValueRollback>

#include <cstdint>
#include <exception>

class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QVBoxLayout;
class TTransShell;

namespace DevLib {

class TLibTransmitForm : public QDialog,
                         public TTransmitWindow,
                         public TTransToolsControls,
                         protected TTransferSessions {
    Q_OBJECT
public:
    ~TLibTransmitForm() override;

    // ---- controls ----
    TTransShell* Shell;
    QTableView* RxDBGrid1;
    QStandardItemModel* taStatus;
    QWidget* paProgress;
    QProgressBar* ProgressBar;
    QLabel* laPacket;
    QPushButton* bbClose = nullptr;
    QStandardItemModel* taEvents; // "Event"

    // ---- state ----
    bool BreakFlag = false;
    TProtocolLibRecord ProtLib;

    QDialog* Dialog() override { return this; }
    // The configuration walk over the family's tables.
    bool ReadConfig(QStringList& List, uint16_t SetMask) override;
    bool SendConfig(const QStringList& List, bool ChangedOnly) override;
    void ShowStatus(const QString& Text, bool NewLine);
    QStringList StatusLines() const;
    void StepProgress(int& Position, int Delta, int Total) override;

    // ---- handlers ----
    void bbGetEventCntClick();
    void bbGetEventsClick();
    void rgEvCountClick();
    void bbGetVerClick();

    bool DownloadAllEvents();
    bool DownloadEvents(uint16_t N);
    // The device's event count; false when the connection or the session failed.
    virtual bool ReadEventCount(uint16_t& Count) = 0;

protected:
    TLibTransmitForm();
    // After BuildTransTools: the event limits, and the shared buttons connected.
    void ConnectTools(int MaxEvents);
    // The bottom row: the progress panel and bbClose.
    void AddBottomRow(QVBoxLayout* Root);
    bool HasEntryPoints() const;
    // The tools dialog has its system menu, maximise and close icons; the automatic window none.
    void SetBorderIcons(bool Manual);
    // The mode's part of the shared tools: the port, the close and version buttons and, as the
    // device has them, the clock and event groups only in the tools dialog.
    void SetManualTools(bool Manual);
    // The DEVCAP_ bits of the device.
    static uint32_t Capabilities();
    virtual const TTransferFamily& Family() const = 0;
    void closeEvent(QCloseEvent* Event) override;
    // Runs one device action unless another one runs; nothing it throws leaves the handler
    // (through the event loop it would end the host).
    template <typename F> void Action(F Body);
    // The event pages: whether the device has them, and the lines of the page from Start.
    virtual bool HasEventPages() const = 0;
    virtual bool ReadEventPage(int Start, QStringList& Lines) = 0;

    bool manual_ = true;
    bool busy_ = false;
};

// The error box of an action that failed with What.
void ShowActionError(const char* What);

template <typename F> void TLibTransmitForm::Action(F Body) {
    if (busy_) return;
    const QScopedValueRollback busy(busy_, true);
    try {
        Body();
    } catch (const std::exception& e) {
        ShowActionError(e.what());
    }
}

} // namespace DevLib
