#pragma once
// A QX417 transmission session for tests and the benchmark: the program's settings and the
// COM port link in a temporary folder, Memwire5 found by the program's own scan, the
// simulated transmitter on a pseudo-terminal, a fake clock behind the window's waits and a
// small stand-in for the editor that receives the window's messages.
#include "MemAccessSim.h"
#include "TestPaths.h"
#include "qx417/QX417Trans.h"
#include "qx417/QX417TransLink.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <QStatusBar>
#include <QWidget>

#include <memory>
#include <vector>

// Receives the window's messages as the editor does: the lamp colour, the status shown on a
// status bar, the link loss answered by closing the window.
class TStandInEditor : public QWidget {
public:
    TStandInEditor();
    ~TStandInEditor() override;

    struct TReceived {
        int Msg;
        qintptr LParam;
    };
    QList<TReceived> Received;
    QStatusBar* StatusBar;
    QList<QLabel*> Panels;

    int Count(int Msg) const;
    QColor LastLampColour() const;
    bool LampWas(const QColor& Colour) const;
    QStringList PanelTexts() const;

protected:
    bool event(QEvent* Event) override;

private:
    void UpdateStatusBar();
};

// Time that moves only when the window sleeps; every whole second it passes runs one tick of
// the supervision timer, as the real timer would.
class TFakeClock {
public:
    TFakeClock();
    ~TFakeClock();

    std::vector<int> Sleeps;
    double ElapsedSeconds() const;

private:
    void Advance(int Ms);
    double m_start;
    double m_now;
    bool m_ticking = false;
};

class TTransmitSession {
public:
    // Paced: the simulated line runs at this speed (0: as fast as it goes).
    explicit TTransmitSession(uint32_t Baud = 0);
    ~TTransmitSession();

    // The editor's connect through the program's transmission link, with the access code.
    bool Connect(QString* ConfigId = nullptr);
    TQX417TransmitForm* Window() const;
    // The requests of one command, in order.
    std::vector<std::string> RequestsOf(const std::string& Cmd) const;
    // Flushes the windows freed since the last call.
    static void DeleteFreed();

    testsupport::TempDir Folder;
    sim::TMemAccessSim Device;
    TStandInEditor Editor;
    QString AccessCode = QStringLiteral("D4B8");
    // The status lines of each window that stayed up modally, in order.
    QList<QStringList> ModalLogs;

private:
    TTransmitLink* m_previousLink;
};
