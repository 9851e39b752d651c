// The recognition of the device on the serial port: each listed protocol library in turn
// reads the device's type and version, which the device table matches.
#include "qvConsts.h"
#include "qvMain.h"

#include "foundation/Misc.h"
#include "foundation/ProtIface3.h"
#include "foundation/ProtIface5.h"
#include "foundation/ProtTools.h"
#include "foundation/mSimples.h"
#include "platform/SpinEdit.h"
#include "platform/Win1250.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Result codes of one attempt.
enum TAttempt {
    taNotTried = 0,
    taRead = 1,
    taNoLibrary = 2,
    taAborted = 3,
    taNoConnection = 4,
    taVersionFailed = 5,
};

constexpr int StatusLength = 100;
constexpr int ConnectPollMs = 100;
constexpr int32_t OpenPending = 1;

const QString sOpening = QStringLiteral("Otwieranie połączenia...");
const QString sOpened = QStringLiteral("Połączenie otwarte");
const QString sVersion = QStringLiteral("Odczyt wersji");
const QString sAborted = QStringLiteral("Transmisja przerwana przez użytkownika");

// The version read of a bound library, for either record.
template <typename TRec>
int ReadVersion(TForm1& Form, TRec& Rec, int32_t& DevType, std::string& Version) {
    // Overwrites the opening line the caller has just added; the version line below is new and is
    // itself overwritten with the result.
    Form.AddStatus(sOpened, false);
    Form.AddStatus(FormatAt(QStringLiteral("@..."), {sVersion}), true);
    const int32_t code = Rec.PL_GetDeviceVersion(&DevType, &Version);
    std::string desc;
    Rec.PL_GetResultDesc(&desc, code);
    Form.AddStatus(FormatAt(QStringLiteral("@ - @"), {sVersion, QString::fromStdString(desc)}),
                   false);
    return code == 0 ? taRead : taVersionFailed;
}

// Unbinds the record however the attempt ends.
template <typename TRec> struct TBoundLibrary {
    TRec Rec{};
    // Runs on each return of an attempt, a failed RebindProtLibrary included, so the record may
    // arrive here without having been bound.
    ~TBoundLibrary() { UnbindProtLibrary(Rec); }
};

} // namespace

// Only the port comes from the form; the other fields keep their initial values.
TConnectionParams TForm1::ConnectionParams() const {
    TConnectionParams params{};
    params.LocalPort = static_cast<int32_t>(edPort->Value());
    return params;
}

// The result of PL_OpenConnection1 settles the connection, so unlike TryProtLibrary45 this attempt
// has no waiting loop and never returns taAborted.
int TForm1::TryProtLibrary3(int Index, int32_t& DevType, std::string& Version) {
    TBoundLibrary<TProtocolLibRecord> lib;
    ZeroProtLibRecord(lib.Rec);
    if (!RebindProtLibrary(ProtLibraryPath(ProtLibraries[static_cast<size_t>(Index)]), lib.Rec))
        return taNoLibrary;
    AddStatus(sOpening, true);
    if (!lib.Rec.PL_OpenConnection1(ConnectionParams())) return taNoConnection;
    return ReadVersion(*this, lib.Rec, DevType, Version);
}

int TForm1::TryProtLibrary45(int Index, int32_t& DevType, std::string& Version) {
    TBoundLibrary<TProtocolLibRecord45> lib;
    if (!RebindProtLibrary(ProtLibraryPath(ProtLibraries[static_cast<size_t>(Index)]), lib.Rec))
        return taNoLibrary;
    AddStatus(sOpening, true);
    // A pending open is polled; any other result goes straight to the PL_Connected check, which
    // alone decides. Just the pauses are counted: a time-out of 10000 in steps of 100 allows at
    // most 100 pauses, and time spent in the abort question is not deducted.
    if (lib.Rec.PL_OpenConnection(ConnectionParams()) == OpenPending) {
        // The wait gives up after the time-out; the check below then fails.
        for (int waited = 0; !lib.Rec.PL_Connected() && waited < m_waits.ConnectTimeoutMs;
             waited += ConnectPollMs) {
            if (AskAbort()) return taAborted;
            // Handles window messages too, which lets an Escape reach eventFilter and be seen by
            // the next AskAbort.
            m_waits.Pause(ConnectPollMs);
        }
    }
    if (!lib.Rec.PL_Connected()) return taNoConnection;
    return ReadVersion(*this, lib.Rec, DevType, Version);
}

int TForm1::RecognizeDevice() {
    TBusyCursor busy;
    // Drops a request left over from an earlier run, which would otherwise raise the abort
    // question before the first library.
    m_abortRequest = false;
    const TFlagScope recognizing(m_recognizing);

    int result = -1;
    for (size_t i = 0; i < ProtLibraries.size(); ++i) {
        if (AskAbort()) break;
        const RProtLibraryInfoEx& entry = ProtLibraries[i];
        AddStatus(QString(14, u'-'), true);
        AddStatus(FormatAt(QStringLiteral("Protokół \"@.@\""),
                           {FromWin1250(GetShortString(entry.Info.Name)),
                            QString::number(entry.Version)}),
                  true);
        int32_t type = 0;
        std::string version;
        int code = taNotTried;
        if (entry.Version == 3) code = TryProtLibrary3(static_cast<int>(i), type, version);
        if (entry.Version == 4) code = TryProtLibrary45(static_cast<int>(i), type, version);
        // The first successful version read ends the search, even if its row is -1; later
        // libraries are not tried.
        if (code == taRead) {
            const TRecognition found = RecognizeIdentification(type, version);
            AddStatus(found.Identification, true);
            AddStatus(found.Outcome, true);
            result = found.Row;
            break;
        }
        if (code == taAborted) break;
        // A failed version read gets no line here, as ReadVersion has already shown its
        // description; the loop moves on to the next library.
        if (code == taNoLibrary) AddStatus(QStringLiteral("Błąd ładowania protokołu"), true);
        if (code == taNoConnection) AddStatus(QStringLiteral("Błąd otwarcia połączenia"), true);
    }
    return result;
}

// Text is cut to 100 characters, and a replacing call on an empty list appends instead.
void TForm1::AddStatus(const QString& Text, bool NewLine) {
    const QString line = Text.left(StatusLength);
    const int rows = m_status->rowCount();
    if (!NewLine && rows > 0)
        m_status->item(rows - 1)->setText(line);
    else
        m_status->appendRow(new QStandardItem(line));
    grStatus->scrollToBottom();
    show();
    // Delivers waiting key presses while the recognition loop holds the thread, so m_abortRequest
    // can change during this call.
    QCoreApplication::processEvents();
}

bool TForm1::AskAbort() {
    bool abort = false;
    if (m_abortRequest && AskYesNoCancel(QStringLiteral("Przerwać transmisję?")) == idYes) {
        AddStatus(sAborted, false);
        abort = true;
    }
    // Cleared after the answer, so a refused request does not bring the question back at the next
    // check.
    m_abortRequest = false;
    return abort;
}

QStringList TForm1::StatusLines() const {
    QStringList lines;
    for (int i = 0; i < m_status->rowCount(); ++i)
        lines << m_status->item(i)->text();
    return lines;
}

// Escape is swallowed throughout this window but becomes an abort request only during recognition.
// The window() test leaves the key to other windows, such as a message box.
bool TForm1::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape && Watched->isWidgetType() &&
        static_cast<QWidget*>(Watched)->window() == this) {
        if (m_recognizing) m_abortRequest = true;
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}
