/*
 * Gives a transmission window its status list, progress panel and Esc detection, and holds the
 * process-wide clock and modal runner. A transmission reports through ShowStatus and StepProgress,
 * and both end by processing pending events. That is how Esc reaches eventFilter during a long
 * operation and sets EscRequested, but it also means other handlers can run before those calls
 * return.
 */
#include "TransShell.h"

#include "foundation/FEvents.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QThread>

#include <algorithm>

namespace {

TTransmitClock DefaultClock() {
    TTransmitClock c;
    // A negative wait becomes 0; converted to unsigned long it would turn into an enormous one.
    c.Sleep = [](int Ms) { QThread::msleep(static_cast<unsigned long>(std::max(Ms, 0))); };
    c.NowUTC = [] { return ::NowUTC(); };
    c.Now = [] { return LocalNow(); };
    return c;
}

} // namespace

TDateTime LocalNow() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), now.timeSpec());
    return static_cast<TDateTime>(epoch.msecsTo(now)) / 86400000.0;
}

QDateTime ToQDateTime(TDateTime Value) {
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    // The cast cuts toward zero, so half a millisecond is added away from zero first: 999.7 ms
    // becomes 1000 and -999.7 becomes -1000.
    return epoch.addMSecs(static_cast<qint64>(Value * 86400000.0 + (Value >= 0 ? 0.5 : -0.5)));
}

TTransmitClock& TransmitClock() {
    static TTransmitClock clock = DefaultClock();
    return clock;
}

void ResetTransmitClock() {
    // Assigns into the same static object, so references obtained earlier see the default
    // functions again, and TimerInterval returns to 1000.
    TransmitClock() = DefaultClock();
}

TModalRunner& TransmitModalRunner() {
    static TModalRunner runner = [](QDialog* Window) { return Window->exec(); };
    return runner;
}

TTransShell::TTransShell(QWidget* Window) : QObject(Window), m_window(Window) {
    taStatus = new QStandardItemModel(0, 1, this);
    taStatus->setHeaderData(0, Qt::Horizontal, QString::fromUtf8("Zdarzenie"));
    // Stored under a second role of the same section, so the field name sits beside the visible
    // title instead of replacing it.
    taStatus->setHeaderData(0, Qt::Horizontal, QStringLiteral("Status"), EventFieldNameRole);
    RxDBGrid1 = new QTableView(Window);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->setModel(taStatus);
    RxDBGrid1->horizontalHeader()->setStretchLastSection(true);
    RxDBGrid1->verticalHeader()->hide();
    RxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    paProgress = new QWidget(Window);
    paProgress->setObjectName(QStringLiteral("paProgress"));
    ProgressBar = new QProgressBar(paProgress);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    laPacket = new QLabel(paProgress);
    laPacket->setObjectName(QStringLiteral("laPacket"));
    auto* row = new QHBoxLayout(paProgress);
    row->addWidget(ProgressBar, 1);
    row->addWidget(new QLabel(QStringLiteral("Pakiet:"), paProgress));
    row->addWidget(laPacket);
    paProgress->hide();
    // The filter sits on the application because key events go to the focused child widget; a
    // filter on the window alone would miss keys that a child consumes.
    qApp->installEventFilter(this);
}

TTransShell::~TTransShell() {
    qApp->removeEventFilter(this);
}

void TTransShell::ShowStatus(const QString& Text, bool NewLine) {
    // An empty list has no last row to rewrite, so the text is appended even when NewLine is
    // false.
    if (NewLine || taStatus->rowCount() == 0)
        taStatus->appendRow(new QStandardItem(Text));
    else
        taStatus->item(taStatus->rowCount() - 1)->setText(Text);
    RxDBGrid1->scrollToBottom();
    if (m_window->isVisible())
        m_window->raise();
    else if (ShowsWindow)
        m_window->show();
    ProcessMessages();
}

QStringList TTransShell::StatusLines() const {
    QStringList lines;
    for (int r = 0; r < taStatus->rowCount(); ++r)
        lines << taStatus->item(r)->text();
    return lines;
}

void TTransShell::ClearStatus() {
    taStatus->removeRows(0, taStatus->rowCount());
}

void TTransShell::StepProgress(int& Counter, int Delta, int Total) {
    paProgress->show();
    Counter += Delta;
    // The maximum goes first: QProgressBar ignores a value outside its range, so a step beyond the
    // old Total would be lost.
    ProgressBar->setMaximum(Total);
    ProgressBar->setValue(Counter);
    laPacket->setText(QString::number(Counter) + u'/' + QString::number(Total));
    paProgress->repaint();
    ProcessMessages();
}

void TTransShell::HideProgress() {
    paProgress->hide();
}

void TTransShell::ProcessMessages() {
    QCoreApplication::processEvents();
}

void TTransShell::Sleep(int Ms) {
    // With the default clock this blocks the thread, and no events are handled until the wait
    // ends.
    TransmitClock().Sleep(Ms);
}

bool TTransShell::eventFilter(QObject* Watched, QEvent* Event) {
    // Key preview: Esc anywhere in the window asks for a break.
    if (Event->type() == QEvent::KeyPress && Watched->isWidgetType() &&
        static_cast<QWidget*>(Watched)->window() == m_window &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
        EscRequested = true;
        // Swallows the key, so a dialog's own Esc handling does not close the window in the middle
        // of a transmission.
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}
