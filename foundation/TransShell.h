#pragma once
// The shell every transmission window is built on: the status list the user watches, the
// progress panel with its packet counter, the Esc key watched over the whole window (key
// preview), the waits and clocks behind the window and the way it shows windows modally.
// Tests replace the clock and the modal runner, so that nothing waits real seconds and no
// window waits for a person.
#include "foundation/DatesTimes.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QDateTime;
class QDialog;
class QLabel;
class QProgressBar;
class QStandardItemModel;
class QTableView;
class QWidget;

// Waits and times of the transmission windows.
struct TTransmitClock {
    std::function<void(int Ms)> Sleep; // the thread sleeps (back-off, connection and restart waits)
    std::function<TDateTime()> NowUTC; // supervision times
    std::function<TDateTime()> Now;    // the computer's local time (the device clock)
    int TimerInterval = 1000;          // ms of a supervision timer
};
TTransmitClock& TransmitClock();
void ResetTransmitClock();
// A date-time value (days since 1899-12-30) as a date and time, to the millisecond.
QDateTime ToQDateTime(TDateTime Value);

// Shows a window modally and returns its result.
using TModalRunner = std::function<int(QDialog* Window)>;
TModalRunner& TransmitModalRunner();

// Date-time value (days since 1899-12-30) of the local clock, and back.
TDateTime LocalNow();

class TTransShell : public QObject {
    Q_OBJECT
public:
    // Builds the status list and the progress panel as children of Window; the window lays
    // them out. Esc pressed anywhere in Window sets EscRequested.
    explicit TTransShell(QWidget* Window);
    ~TTransShell() override;

    QStandardItemModel* taStatus; // one text field "Status", titled "Zdarzenie"
    QTableView* RxDBGrid1;
    QWidget* paProgress; // hidden until the first step
    QProgressBar* ProgressBar;
    QLabel* laPacket; // "n/total"

    // Set by the Esc key; the window's break check consumes it.
    bool EscRequested = false;
    // Whether a status line shows a hidden window (else a visible one only comes to the front).
    bool ShowsWindow = false;

    // NewLine false with lines present: the last line becomes Text; else Text is appended.
    // Then the window comes up and pending messages are processed.
    void ShowStatus(const QString& Text, bool NewLine);
    QStringList StatusLines() const;
    void ClearStatus();
    // Counter += Delta of Total, shown in the bar and in laPacket.
    void StepProgress(int& Counter, int Delta, int Total);
    void HideProgress();

    static void ProcessMessages();
    static void Sleep(int Ms);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QWidget* m_window;
};
