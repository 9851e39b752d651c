// The pages of the Wavern editor, their rules and the connection record.
#include "WavernForm.h"

#include "WavernDefs.h"
#include "devlib/ATFTools.h"
#include "devlib/ATFTrans.h"
#include "devlib/DevDefs.h"
#include "devlib/DevExports.h"
#include "devlib/FormParts.h"
#include "devlib/InputKinds.h"
#include "devlib/LibEngine.h"
#include "devlib/LibReport.h"
#include "devlib/TransmitWindow.h"
#include "foundation/CommonTools.h"
#include "foundation/EditorTools.h"
#include "foundation/FCode.h"
#include "foundation/KeyGate.h"
#include "foundation/Misc.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/PageBuilder.h"
#include "foundation/PlinPrn.h"
#include "platform/EditText.h"
#include "platform/ExitHandler.h"
#include "platform/IPAddressEdit.h"
#include "platform/RadioGroup.h"
#include "platform/ShortString.h"
#include "platform/SpinEdit.h"
#include "platform/Tag.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

using namespace FormParts;

namespace {

// The output kinds, stored by index.
const char* const OutputKinds[] = {
    "wyjście nieaktywne",
    "sygnalizacja akustyczna BELL",
    "sygnalizacja akustyczna buzzer",
    "sygnalizacja stanu uzbrojenia",
    "sygnalizacja alarmu",
    "sygnalizacja awarii zasilania",
    "sygnalizacja niskiego napięcia akumulatora",
    "sygnalizacja braku podłączenia Ethernetu",
    "sygnalizacja braku połączenia ze stacją bazową",
    "sygnalizacja pracy na łączu rezerwowym",
    "sygnalizacja sabotażu",
    "sterowanie zdalne",
    "sygnalizacja aktywności wejść",
    "sygnalizacja niskiego napięcia zas. lub braku podłączenia Ethernetu",
};

// Marks a combo row whose list WavernPageKnowledge fills; it must differ from the 0 of the other
// rows.
constexpr int itLineTypes = 1;

// The callback serves rows marked itLineTypes, and its cast requires them to be combos. The cmWeRo
// rows carry 0 and get no items from it.
TPageKnowledge WavernPageKnowledge() {
    TPageKnowledge k;
    k.FillChoice = [](QWidget* Control, uint8_t Items) {
        if (Items == itLineTypes) static_cast<QComboBox*>(Control)->addItems(LineTypeItems());
    };
    return k;
}

// Every key press of an edit goes to Handler (which returns whether it took the key); the
// edit itself types nothing.
class TKeyHandler : public QObject {
public:
    using THandler = std::function<void(QLineEdit* Edit, QKeyEvent* Key)>;
    // The edit is the parent and frees the filter with itself, so callers can create one and drop
    // the pointer. The context menu and drops are turned off because they can insert text without
    // a key press.
    TKeyHandler(QLineEdit* Edit, THandler Handler) : QObject(Edit), handler_(std::move(Handler)) {
        Edit->installEventFilter(this);
        Edit->setContextMenuPolicy(Qt::NoContextMenu);
        Edit->setAcceptDrops(false);
    }

protected:
    // Navigation keys and events other than key presses go on to the edit. Any other key ends
    // here, even when the handler ignores it, because the handler returns nothing and cannot hand
    // a key back.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(Event);
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            break;
        }
        handler_(static_cast<QLineEdit*>(Watched), key);
        return true;
    }

private:
    THandler handler_;
};

const QString Digits = QStringLiteral("0123456789");
const QString CodeChars =
    QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// "dd:hh:mm" typed over: days up to 39, hours up to 23, minutes up to 59.
void IntervalKey(QLineEdit* Edit, QKeyEvent* Event) {
    // Keys without text and control characters such as Backspace are dropped, so the text keeps
    // its eight characters and the fixed positions below stay valid.
    const QString typed = Event->text();
    if (typed.isEmpty() || typed[0].unicode() < 32) return;
    QChar key = typed[0];
    if (!key.isDigit()) return;
    int caret = OverwriteCaret(Edit);
    QString text = Edit->text();
    // Positions 2 and 5 hold the colons, and 8 is past the end of the text.
    if (caret == 2 || caret == 5 || caret >= text.size()) return;
    if (caret == 0 && key > u'3') return;
    if (caret == 3) {
        if (key > u'2') return;
        // Typing 2 over the tens of the hour would turn 19 into 29, so the units are cleared
        // first: 00:19:00 becomes 00:10:00 and then 00:20:00. setText moves the caret to the end,
        // hence the return to 3.
        if (key == u'2' && text.size() > 4 && text[4] > u'3') {
            text[4] = u'0';
            Edit->setText(text);
            Edit->setCursorPosition(3);
        }
    }
    // After a 2 in the tens the units stop at 3, which makes 23 the last hour.
    if (caret == 4 && text[3] >= u'2' && key > u'3') return;
    if (caret == 6 && key > u'5') return;
    OverwriteKeyPress(Edit, key, Digits);
    // The caret is read again because the overwrite can move it. If it lands on a colon it steps
    // over, so the digits can be typed in one run.
    caret = Edit->cursorPosition();
    if (caret == 2 || caret == 5) Edit->setCursorPosition(caret + 1);
}

// A two-character event code: Delete or Space clear it; a first character gets a "0" after it.
void EventCodeKey(QLineEdit* Edit, QKeyEvent* Event) {
    // Two spaces instead of an empty text keep both positions there to be typed over.
    if (Event->key() == Qt::Key_Delete || Event->key() == Qt::Key_Space) {
        Edit->setText(QStringLiteral("  "));
        return;
    }
    const QString typed = Event->text();
    if (typed.isEmpty()) return;
    QChar key = typed[0];
    // On a blank field A becomes A0 with the caret on the 0, so a following 5 gives A5. The test
    // for codes below 128 limits this path to the characters in CodeChars, since it bypasses
    // OverwriteKeyPress.
    if (Edit->text().trimmed().isEmpty() && key.isLetterOrNumber() && key.unicode() < 128) {
        Edit->setText(QString(key) + u'0');
        Edit->setCursorPosition(1);
        return;
    }
    OverwriteKeyPress(Edit, key, CodeChars);
}

// Indexes into OutputKinds of the kinds with a duration: BELL, buzzer and alarm. Reordering that
// list means changing these numbers too.
constexpr int OutputTimeKinds[] = {1, 2, 4};

// An empty text passes as well, so it counts as a zero interval.
bool OnlyZeros(const QString& Interval) {
    for (QChar c : Interval)
        if (c != u'0' && c != u':') return false;
    return true;
}

} // namespace

// The pages come first because the handlers and hooks below need their controls. lineTypeItems_ is
// copied while the first type combo still has its whole list, before ApplyLineTypeItems can drop
// an entry from it.
TWavernForm::TWavernForm(QWidget* Parent) : TLibEditor(Parent) {
    resize(804, 598);
    BuildInputsPage();
    BuildOutputsPage();
    BuildStationsPage();
    BuildDownloadPage();
    BuildOtherPage();
    tsInfo = BuildInfoPages();
    // rgHBInterval has no entry in the record map: its choice is worked out from edHBInterval, so
    // the form looks after it itself.
    MarkFormHandled({rgHBInterval});
    SetIndexedItems(sInputTypes);
    for (int i = 0; i < cmWeTyp[0]->count(); ++i)
        lineTypeItems_ << cmWeTyp[0]->itemText(i);
    ConnectHandlers();
    InstallPageHooks(pgSB);
    FinishCreate();
    pgSB->setCurrentWidget(tsSBConfig);
}

TWavernForm::~TWavernForm() = default;

QList<QWidget*> TWavernForm::InitialPages() const {
    return {tsInne, tsWejscia};
}

// A row with 1, 6 describes six numbered controls, cbWeAkt1 to cbWeAkt6 for example, and one with
// 0, 0 a single control. The names must match the record map, and a range must fit the stored
// field: edWeWyz stops at 255 because it has one byte.
void TWavernForm::BuildInputsPage() {
    tsWejscia = Page(PageControl, "tsWejscia", U("Wejścia"));
    const TControlRow entries[] = {
        {"Parametry indywidualne", 0, 0, TCtl::Section},
        {"cbWeAkt", 1, 6, TCtl::Check, 0, 0, 0, false, "Aktywne"},
        {"cmWeRo", 1, 6, TCtl::Combo, 0, 0, 0, false, "Rodzaj"},
        {"cmWeTyp", 1, 6, TCtl::Combo, itLineTypes, 0, 0, false, "Typ"},
        {"edWePob", 1, 6, TCtl::Spin, 0, 1, 255, false, "Czas \npobudzenia\n[x 100 ms]"},
        {"edWeLicz", 1, 6, TCtl::Spin, 0, 1, 9999, false, "Licznik \nimpulsów"},
        {"edWeWyz", 1, 6, TCtl::Spin, 0, 0, 255, false, "Ilość\nwyzwoleń\n(0 = zawsze)"},
        {"Czasy", 0, 0, TCtl::Section},
        {"edWeOp", 0, 0, TCtl::Spin, 0, 1, 255, false, "Opóźnienie (dla linii opóźnionych) [s]"},
        {"edResetIlWyzw", 0, 0, TCtl::Spin, 0, 1, 24, false, "Reset ilości wyzwoleń [godz.]"},
        {"edCzasWyj", 0, 0, TCtl::Spin, 0, 0, 999, false, "Czas na wyjście [s]"},
        {"Ustawienia typowe", 0, 0, TCtl::Section},
        {"BitBtn1", 0, 0, TCtl::Button, 0, 0, 0, false, "Nadajnik"},
        {"BitBtn2", 0, 0, TCtl::Button, 0, 0, 0, false, "Centrala"},
    };
    BuildPage(tsWejscia, entries, WavernPageKnowledge());
    // The controls are fetched back by name once BuildPage has made them. List index 0 is input 1,
    // an offset that runs through the whole form.
    BindFamily(tsWejscia, "cbWeAkt", 6, cbWeAkt);
    BindInputControls(
        tsWejscia, 6,
        {cmWeRo, cmWeTyp, edWePob, edWeLicz, edWeWyz, edWeOp, edCzasWyj, edResetIlWyzw});
    BitBtn1 = Child<QPushButton>(tsWejscia, QStringLiteral("BitBtn1"));
    BitBtn2 = Child<QPushButton>(tsWejscia, QStringLiteral("BitBtn2"));
}

// Laid out by hand, one grid row per output. cmWyRo and edWyCzas grow in the same pass, so index i
// in both means output i + 1, as UpdateOutputTime relies on.
void TWavernForm::BuildOutputsPage() {
    tsWyjscia = Page(PageControl, "tsWyjscia", U("Wyjścia"));
    auto* page = new QVBoxLayout(tsWyjscia);
    QGroupBox* rows = Group(tsWyjscia, "gbWyjscia", U("Parametry indywidualne"));
    page->addWidget(rows);
    page->addStretch();
    auto* grid = new QGridLayout(rows);
    grid->addWidget(new QLabel(U("Wyjście"), rows), 0, 0);
    grid->addWidget(new QLabel(U("Rodzaj"), rows), 0, 1);
    grid->addWidget(new QLabel(U("Czas trwania poziomu aktywnego [s]"), rows), 0, 2);
    QStringList kinds;
    for (const char* k : OutputKinds)
        kinds << U(k);
    for (int n = 1; n <= 4; ++n) {
        auto* label = Make<QLabel>(rows, Numbered("laWy", n));
        label->setText(U("Wyjście ") + QString::number(n));
        auto* kind = Make<QComboBox>(rows, Numbered("cmWyRo", n));
        kind->addItems(kinds);
        cmWyRo << kind;
        edWyCzas << Spin(rows, Numbered("edWyCzas", n), 1, 9999);
        label->setBuddy(kind);
        grid->addWidget(label, n, 0);
        grid->addWidget(kind, n, 1);
        grid->addWidget(edWyCzas.back(), n, 2);
    }
}

void TWavernForm::BuildStationsPage() {
    // Supplies the outer page, the inner tabs and the first inner page, which the layouts below
    // need. The second inner page, for the event codes, is added further down.
    StationTabs(PageControl, tsBazowe, pgSB, tsSBConfig);
    auto* config = new QGridLayout(tsSBConfig);

    QGroupBox* general = Group(tsSBConfig, "gbOgolne", U("Parametry ogólne"));
    config->addWidget(general, 0, 0);
    auto* g = new QGridLayout(general);
    edKonto = Row(g, U("Numer konta"), Edit(general, "edKonto", 4));
    edLocalPort = Row(g, U("Port lokalny"), Spin(general, "edLocalPort", 0, 65535));
    rgProtocol = Radio(general, QStringLiteral("rgProtocol"), U("Protokół"),
                       {U("Użyj protokołu UDP"), U("Użyj protokołu TCP")});
    g->addWidget(rgProtocol, g->rowCount(), 0, 1, 2);
    cbUzyjRezerwy =
        Check(general, QStringLiteral("cbUzyjRezerwy"), U("Użyj połączenia rezerwowego"));
    g->addWidget(cbUzyjRezerwy, g->rowCount(), 0, 1, 2);

    gbIP = Group(tsSBConfig, "gbIP", U("Ustawienia IP"));
    config->addWidget(gbIP, 0, 1);
    auto* ip = new QGridLayout(gbIP);
    rgDHCP = Radio(gbIP, QStringLiteral("rgDHCP"), U("Adres urządzenia"),
                   {U("Pobierz z serwera DHCP"), U("Użyj adresu stałego")});
    ip->addWidget(rgDHCP, 0, 0, 1, 2);
    edLocalIP = Row(ip, U("Adres IP"), Make<TIPAddressEdit>(gbIP, QStringLiteral("edLocalIP")));
    edNetMask = Row(ip, U("Maska"), Make<TIPAddressEdit>(gbIP, QStringLiteral("edNetMask")));
    edGateway = Row(ip, U("Brama"), Make<TIPAddressEdit>(gbIP, QStringLiteral("edGateway")));

    gbPrimary = Group(tsSBConfig, "gbPrimary", U("Połączenie podstawowe"));
    config->addWidget(gbPrimary, 1, 0);
    auto* primary = new QGridLayout(gbPrimary);
    edRemoteIP1 =
        Row(primary, U("Adres IP"), Make<TIPAddressEdit>(gbPrimary, QStringLiteral("edRemoteIP1")));
    edRemotePort1 = Row(primary, U("Port"), Spin(gbPrimary, "edRemotePort1", 0, 65535));
    gbBackup = Group(tsSBConfig, "gbBackup", U("Połączenie rezerwowe"));
    config->addWidget(gbBackup, 1, 1);
    auto* backup = new QGridLayout(gbBackup);
    edRemoteIP2 =
        Row(backup, U("Adres IP"), Make<TIPAddressEdit>(gbBackup, QStringLiteral("edRemoteIP2")));
    edRemotePort2 = Row(backup, U("Port"), Spin(gbBackup, "edRemotePort2", 0, 65535));

    gbTestAktywnosci = Group(tsSBConfig, "gbTestAktywnosci", U("Test aktywności"));
    config->addWidget(gbTestAktywnosci, 2, 0, 1, 2);
    auto* test = new QHBoxLayout(gbTestAktywnosci);
    cbHBAktywny = Check(gbTestAktywnosci, QStringLiteral("cbHBAktywny"), U("Włączony"));
    test->addWidget(cbHBAktywny);
    // A helper choice without a stored value of its own: 30 s is kept as an interval of 00:00:00
    // in edHBInterval.
    rgHBInterval = Radio(gbTestAktywnosci, QStringLiteral("rgHBInterval"), U("Interwał"),
                         {U("30 s"), U("Inny [dd:hh:mm]")});
    test->addWidget(rgHBInterval);
    edHBInterval = Edit(gbTestAktywnosci, "edHBInterval", 8);
    test->addWidget(edHBInterval);
    test->addStretch();
    config->setRowStretch(3, 1);

    tsSBZdarzenia = Page(pgSB, "tsSBZdarzenia", U("Zdarzenia"));
    auto* events = new QHBoxLayout(tsSBZdarzenia);
    QGroupBox* inputs = Group(tsSBZdarzenia, "gbZdarzeniaWe", U("Alarmy linii wejściowych"));
    events->addWidget(inputs, 0, Qt::AlignTop);
    auto* grid = new QGridLayout(inputs);
    InputCodeRows(inputs, grid, 6, 2, edSBLongWeA, edSBLongWeP);
    QGroupBox* technical = Group(tsSBZdarzenia, "gbZdarzeniaOgolne", U("Alarmy techniczne"));
    events->addWidget(technical, 0, Qt::AlignTop);
    auto* t = new QGridLayout(technical);
    // The index must equal the number in the control's name, and this device has codes 0, 1, 4 and
    // 5. Slots 2 and 3 stay null, so code that walks the whole list has to test for null.
    edSBKodLong = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    // The order of the rows on the page, which the report repeats.
    const std::pair<int, const char*> codes[] = {{4, "Niskie napięcie akumulatora"},
                                                 {5, "Powrót sprawności akumulatora"},
                                                 {0, "Uzbrojenie"},
                                                 {1, "Rozbrojenie"}};
    for (const auto& c : codes)
        edSBKodLong[c.first] =
            Row(t, U(c.second), Edit(technical, Numbered("edSBKodLong", c.first), 2));
    events->addStretch();
}

void TWavernForm::BuildDownloadPage() {
    tsDownload = Page(PageControl, "tsDownload", U("Szyfrowanie i downloading"));
    auto* page = new QVBoxLayout(tsDownload);
    QGroupBox* cipher = Group(tsDownload, "gbSzyfr", U("Szyfrowanie"));
    page->addWidget(cipher);
    auto* c = new QGridLayout(cipher);
    cbUseCipher = Check(cipher, QStringLiteral("cbUseCipher"), U("Szyfruj dane"));
    c->addWidget(cbUseCipher, 0, 0, 1, 2);
    edCipherKey = CipherKeyRow(cipher, c);
    QGroupBox* downloading = Group(tsDownload, "gbDownloading", U("Downloading"));
    page->addWidget(downloading);
    QGroupBox* users = nullptr;
    // The braces pass the form's members along with users, which comes back as the group that the
    // second port is then placed in.
    QGridLayout* u =
        DownloadingRows(downloading, {rbAccess, users, edUser1IP, edUser2IP, edUser1Port});
    edUser2Port = Row(u, U("Port 2"), Spin(users, "edUser2Port", 0, 65535));
    // The record map names edUser2Port, so the control exists, but it is kept hidden here and in
    // UpdateDownload.
    edUser2Port->hide();
    // Row hands back the edit and not its label, so the label is found through its buddy. The hide
    // below depends on Row having set that buddy.
    for (QLabel* label : users->findChildren<QLabel*>())
        if (label->buddy() == edUser2Port) laUser2Port = label;
    laUser2Port->hide();
    page->addStretch();
}

void TWavernForm::BuildOtherPage() {
    tsInne = Page(PageControl, "tsInne", U("Inne"));
    const TControlRow other[] = {
        {"Adres MAC", 0, 0, TCtl::Section},
        {"edMAC", 0, 0, TCtl::Edit, 0, 0, 0, false, "Adres"},
        {"bbChangeMAC", 0, 0, TCtl::Button, 0, 0, 0, false, "Zmień i prześlij"},
        {"Inne parametry", 0, 0, TCtl::Section},
        {"edCzestSMS", 0, 0, TCtl::Spin, 0, 0, 9, false,
         "Czas blokowania wejść po wyzwoleniu [min]"},
        {"edHBIlPow", 0, 0, TCtl::Spin, 0, 1, 255, false, "Liczba prób komunikacji"},
        {"cbNrProby", 0, 0, TCtl::Check, 0, 0, 0, false, "Wysyłaj numer próby"},
        {"cbStanWejsc", 0, 0, TCtl::Check, 0, 0, 0, false, "Wysyłaj stan wejść w teście"},
    };
    // The shared access code rows go on top, followed by this device's own. The binding calls
    // below look the controls up by name, so they must come after this.
    BuildPage(tsInne, JoinedRows({AccessCodeRows(), other}), WavernPageKnowledge());
    BindAccessCodeRows(tsInne);
    edKodDostepu->setMaxLength(4);
    edMAC = Child<QLineEdit>(tsInne, QStringLiteral("edMAC"));
    edMAC->setMaxLength(12);
    // A new address is not typed here: bbChangeMACClick asks for it, sends it and then fills the
    // field.
    edMAC->setReadOnly(true);
    bbChangeMAC = Child<QPushButton>(tsInne, QStringLiteral("bbChangeMAC"));
    BindSpins(tsInne, {{edCzestSMS, "edCzestSMS"}, {edHBIlPow, "edHBIlPow"}});
    // Both boxes are shown on this page, but the record map puts them in gStations. A change to
    // them therefore belongs to the station configuration and not to the set named Inne.
    cbNrProby = Child<QCheckBox>(tsInne, QStringLiteral("cbNrProby"));
    cbStanWejsc = Child<QCheckBox>(tsInne, QStringLiteral("cbStanWejsc"));
}

void TWavernForm::ConnectHandlers() {
    // Makes a slot that remembers its control, so one handler can serve many senders. The pointer
    // is captured by value and stays valid after this method ends.
    auto change = [this](QObject* sender) { return [this, sender] { OnControlChange(sender); }; };
    auto spins = edWePob + edWeWyz + edWeLicz + edWyCzas;
    spins << edWeOp << edCzasWyj << edResetIlWyzw << edLocalPort << edRemotePort1 << edRemotePort2
          << edUser1Port << edUser2Port << edCzestSMS << edHBIlPow;
    for (TSpinEdit* s : spins)
        connect(s, &TSpinEdit::Changed, this, change(s));
    for (int i = 0; i < 6; ++i) {
        // clicked and activated are emitted for user actions and not when code sets the control.
        // Methods that change a kind in code must therefore call the change method themselves.
        connect(cbWeAkt[i], &QCheckBox::clicked, this, [this, i] { cbWeAktClick(i); });
        new TFocusColour(cbWeAkt[i]);
        connect(cmWeRo[i], &QComboBox::activated, this, [this, i] { cmWeRoChange(i); });
        connect(cmWeTyp[i], &QComboBox::activated, this, change(cmWeTyp[i]));
    }
    connect(BitBtn1, &QPushButton::clicked, this, &TWavernForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TWavernForm::BitBtn2Click);
    for (int i = 0; i < 4; ++i)
        connect(cmWyRo[i], &QComboBox::activated, this, [this, i] { cmWyRoChange(i); });
    // toggled, unlike clicked, also fires when code changes the box.
    for (QCheckBox* c : {cbUzyjRezerwy, cbNrProby, cbStanWejsc, cbUseCipher})
        connect(c, &QCheckBox::toggled, this, change(c));
    connect(cbHBAktywny, &QCheckBox::clicked, this, &TWavernForm::cbHBAktywnyClick);
    connect(rgDHCP, &TRadioGroup::Clicked, this, change(rgDHCP));
    // The IsUpdating test keeps a signal that arrives during an update from overwriting the
    // interval just loaded.
    connect(rgHBInterval, &TRadioGroup::Clicked, this, [this] {
        if (!IsUpdating()) rgHBIntervalClick();
    });
    // The protocol is handled together with the access rule because UpdateDownload opens the ports
    // for UDP alone.
    for (TRadioGroup* r : {rbAccess, rgProtocol})
        connect(r, &TRadioGroup::Clicked, this, [this, r] {
            if (!IsUpdating()) OnDownloadChange(r);
        });
    for (QLineEdit* e : {static_cast<QLineEdit*>(edLocalIP), static_cast<QLineEdit*>(edNetMask),
                         static_cast<QLineEdit*>(edGateway), static_cast<QLineEdit*>(edRemoteIP1),
                         static_cast<QLineEdit*>(edRemoteIP2), static_cast<QLineEdit*>(edUser1IP),
                         static_cast<QLineEdit*>(edUser2IP), edKonto, edHBInterval, edCipherKey})
        connect(e, &QLineEdit::textChanged, this, change(e));
    new TKeyGate(edKonto, [](const QLineEdit*, QChar Key) { return Key.isDigit(); });
    new TKeyHandler(edHBInterval, IntervalKey);
    for (QLineEdit* e : edSBLongWeA + edSBLongWeP + edSBKodLong) {
        // Slots 2 and 3 of edSBKodLong are null.
        if (!e) continue;
        connect(e, &QLineEdit::textChanged, this, change(e));
        new TKeyHandler(e, EventCodeKey);
    }
    // Hex digits of either case are allowed. The typed text is tested first because keys such as
    // Shift have none, and typed[0] needs a character.
    new TKeyHandler(edCipherKey, [](QLineEdit* Edit, QKeyEvent* Event) {
        const QString typed = Event->text();
        if (typed.isEmpty()) return;
        QChar key = typed[0];
        OverwriteKeyPress(Edit, key, QStringLiteral("0123456789ABCDEFabcdef"));
    });
    // A short key is filled with zeros on the left when the field is left: 1A becomes thirty zeros
    // followed by 1A. A text longer than 32 would not be cut.
    SetOnExit(edCipherKey, [](QWidget* Sender) {
        auto* e = static_cast<QLineEdit*>(Sender);
        SetEditText(e, e->text().rightJustified(32, u'0'));
    });
    // Handlers that do nothing: typing is swallowed, while the caret keys and Tab still work. Both
    // values change through dialogs or code instead.
    new TKeyHandler(edKodDostepu, [](QLineEdit*, QKeyEvent*) {});
    new TKeyHandler(edMAC, [](QLineEdit*, QKeyEvent*) {});
    connect(bbChangeMAC, &QPushButton::clicked, this, &TWavernForm::bbChangeMACClick);
}

// The order matters. Lists and filters are prepared before LoadDefaults selects values in them,
// and the dependent controls follow because they read those values. ClearChangedPackets comes
// after both, since they can mark packets as changed and a new document must start without marks.
// The pages stay hidden meanwhile, so the steps do not show.
void TWavernForm::InitialLoad() {
    const TBusyCursor busy;
    PageControl->hide();
    ApplyLineTypeItems();
    FilterInputKinds(u' ');
    LoadDefaults();
    LoadDefaultAccessCode();
    RefreshDependentControls();
    ClearChangedPackets();
    PageControl->show();
    // DeviceOptions is 0x5E, which has the bits 0x02 and 0x04, so the kinds and the trigger fields
    // stay editable on this device.
    const bool editable = Wavern::DeviceOptions & 0x02;
    for (QComboBox* c : cmWeRo) {
        c->setEnabled(editable);
        if (!editable) c->setCurrentIndex(0);
    }
    const bool triggers = Wavern::DeviceOptions & 0x04;
    for (TSpinEdit* s : edWePob)
        s->setEnabled(triggers);
    edWeWyz[0]->setEnabled(triggers);
}

// Refills from the saved full list, so it can run again without losing entries. clear() drops the
// selection, which is why the index is noted first and set back at the end.
void TWavernForm::ApplyLineTypeItems() {
    for (QComboBox* c : cmWeTyp) {
        const int at = c->currentIndex();
        c->clear();
        c->addItems(lineTypeItems_);
        // 0x5E lacks the bit 0x01, so the third type is removed. With three types to begin with, a
        // combo that stood on index 2 ends at -1, with nothing selected.
        if (!(Wavern::DeviceOptions & 0x01) && c->count() > 2) c->removeItem(2);
        c->setCurrentIndex(at < c->count() ? at : -1);
    }
}

// ---- rules ------------------------------------------------------------------------------------

int TWavernForm::InputKind(int Input) const {
    // The kind is taken from the selected item and not from its position, because filtering can
    // shift the positions.
    return SelectedInputKind(cmWeRo[Input]);
}

QChar TWavernForm::ArmingInputMode() const {
    // The :: is needed: a plain name would find this method instead of the shared function.
    return ::ArmingInputMode(cmWeRo);
}

void TWavernForm::FilterInputKinds(QChar Mode) {
    ::FilterInputKinds(cmWeRo, Wavern::DeviceOptions, Mode);
}

// Codes are open for an active input whose kind does not arm the system. Disabling leaves the text
// as it is, so switching the input back on brings the old codes back.
void TWavernForm::UpdateInputCodes(int Input) {
    const bool on = cbWeAkt[Input]->isChecked() && !IsArmingKind(InputKind(Input));
    edSBLongWeA[Input]->setEnabled(on);
    edSBLongWeP[Input]->setEnabled(on);
}

// Pulses are counted for the first kind in the list. For another kind the counter goes back to 1,
// so a count such as 5 does not linger in a disabled field.
void TWavernForm::UpdatePulseCounter(int Input) {
    const bool counting = cmWeRo[Input]->currentIndex() == 0;
    if (!counting) edWeLicz[Input]->SetValue(1);
    edWeLicz[Input]->setEnabled(counting);
}

void TWavernForm::cbWeAktClick(int Input) {
    UpdateInputCodes(Input);
    OnControlChange(cbWeAkt[Input]);
}

// Filters first: the arming mode is worked out from all six combos, so a new kind at one input can
// change what the others may offer. The codes and the counter then follow the kind that is
// selected after the filtering.
void TWavernForm::cmWeRoChange(int Input) {
    FilterInputKinds(ArmingInputMode());
    UpdateInputCodes(Input);
    UpdatePulseCounter(Input);
    OnControlChange(cmWeRo[Input]);
}

// Value is a kind and not a position. If the filtered list does not hold it, the input keeps its
// kind and no change is marked.
void TWavernForm::SelectInputKind(int Input, int Value) {
    const int at = IndexOfObjectOr(cmWeRo[Input], Value, -1);
    if (at < 0) return;
    cmWeRo[Input]->setCurrentIndex(at);
    cmWeRoChange(Input);
}

// Puts the inputs on the first kind one by one. cmWeRoChange is called by hand because
// setCurrentIndex emits no activated signal; without it the codes and counters would keep the old
// state.
void TWavernForm::BitBtn1Click() {
    for (int i = 0; i < 6; ++i) {
        cmWeRo[i]->setCurrentIndex(0);
        cmWeRoChange(i);
    }
}

void TWavernForm::BitBtn2Click() {
    // One kind per input: the first gets 2, the fifth 0, the sixth 6. The lists are filtered anew
    // after an input changes, so a kind is looked up in what the earlier steps left, and the order
    // of the inputs counts.
    const int panel[] = {2, 1, 3, 3, 0, 6};
    for (int i = 0; i < 6; ++i)
        SelectInputKind(i, panel[i]);
}

// The duration is hidden for kinds without one and its value stays untouched. Kind 4, the alarm,
// shows it; kind 5, the supply fault, does not.
void TWavernForm::UpdateOutputTime(int Output) {
    const int kind = cmWyRo[Output]->currentIndex();
    bool shown = false;
    for (int k : OutputTimeKinds)
        shown = shown || k == kind;
    edWyCzas[Output]->setVisible(shown);
}

void TWavernForm::cmWyRoChange(int Output) {
    UpdateOutputTime(Output);
    OnControlChange(cmWyRo[Output]);
}

// Zero is reserved for the 30 s choice. If the user picks an interval of their own while the text
// is still zero, the factory value goes in, 00:00:10 or ten minutes. Left at zero, the choice
// would fall back to 30 s at the next UpdateIntervalChoice.
void TWavernForm::rgHBIntervalClick() {
    if (rgHBInterval->ItemIndex() == 0) {
        edHBInterval->setText(QStringLiteral("00:00:00"));
        edHBInterval->hide();
    } else {
        edHBInterval->show();
        if (OnlyZeros(edHBInterval->text()))
            edHBInterval->setText(GetValueStr(FactoryValues, QStringLiteral("edHBInterval"),
                                              QStringLiteral("00:00:10")));
    }
    // Reports the edit because the radio group has no record. The call also covers the case where
    // the text stayed the same and textChanged did not fire.
    OnControlChange(edHBInterval);
}

// The reverse of rgHBIntervalClick: works the choice out from the stored text. 00:00:00 selects 30
// s and hides the edit, while 00:01:00 selects the second item and shows it.
void TWavernForm::UpdateIntervalChoice() {
    const bool own = OnlyZeros(edHBInterval->text());
    rgHBInterval->SetItemIndex(own ? 0 : 1);
    edHBInterval->setVisible(!own);
}

// RefreshDependentControls runs this too, so a change is marked only outside an update.
void TWavernForm::cbHBAktywnyClick() {
    rgHBInterval->setEnabled(cbHBAktywny->isChecked());
    edHBInterval->setEnabled(cbHBAktywny->isChecked());
    if (!IsUpdating()) OnControlChange(cbHBAktywny);
}

// Rule 2 opens the two addresses. Rules 1 and 2 open the ports, provided that the protocol is item
// 0, UDP. With rule 1 and TCP, for example, both addresses and both ports are disabled.
void TWavernForm::UpdateDownload() {
    const int rule = rbAccess->ItemIndex();
    edUser1IP->setEnabled(rule == 2);
    edUser2IP->setEnabled(rule == 2);
    const bool ports = (rule == 1 || rule == 2) && rgProtocol->ItemIndex() == 0;
    edUser1Port->setEnabled(ports);
    edUser2Port->setEnabled(ports);
    edUser2Port->hide();
    laUser2Port->hide();
}

void TWavernForm::OnDownloadChange(QObject* Sender) {
    UpdateDownload();
    OnControlChange(Sender);
}

// Brings the enabled and visible states in line with values that were set by code, for which no
// click handler ran. It has to follow any such load.
void TWavernForm::RefreshDependentControls() {
    for (int i = 0; i < 6; ++i) {
        UpdateInputCodes(i);
        FilterInputKinds(ArmingInputMode());
        // Repeated in case the filtering changed the selected kind, which decides whether the
        // codes are open.
        UpdateInputCodes(i);
        UpdatePulseCounter(i);
    }
    for (int i = 0; i < 4; ++i)
        UpdateOutputTime(i);
    cbHBAktywnyClick();
    UpdateDownload();
    UpdateIntervalChoice();
}

// ---- MAC change -------------------------------------------------------------------------------

void TWavernForm::bbChangeMACClick() {
    // The field is filled after the device has accepted the address. If the user cancels or the
    // transmission fails, it keeps the old one.
    QString mac = edMAC->text();
    if (!InputMacAddress(U("Zmiana adresu MAC"), mac)) return;
    // The window serves as the transport for a single command. The pointer owns it, so the early
    // return below frees it too.
    std::unique_ptr<TTransmitWindow> window(DeviceDefinitions().CreateTransmitWindow());
    DevLib::HandConnectionParams(*window);
    window->SetManualMode(false, 0);
    auto* at = dynamic_cast<DevLib::TModTransmitForm*>(window.get());
    // Checked from left to right: a window of another class or a connection that does not open
    // ends the chain before the command is sent. The index picks row 13, SetMAC, which goes out
    // with the access code.
    const bool done =
        at && at->OpenConnection() &&
        at->RunCommOp(ATFTools::CommOps[Wavern::opSetMAC], GetAccessCode(), mac, nullptr);
    if (!done) {
        ShowError(U("Nie wszystkie dane zostały poprawnie przesłane do centralki."));
        return;
    }
    {
        // The MAC travels only by this command: no packet is marked.
        const TUpdateLock lock(this);
        edMAC->setText(mac);
    }
    // Comes after the lock has been released. The document counts as changed although no packet
    // does, so the new address still has to be saved.
    SetDataChanged(true);
}

// ---- report ------------------------------------------------------------------------------------

void TWavernForm::PrintPages() {
    using namespace LibReport;
    TPlinPrinter* p = PlinPrinter;
    // Sections come in the order of the tabs, and the IsControlShowing tests skip what is not
    // showing. StartBlock sets the columns for the rows up to its EndBlock, so the two must stay
    // paired.
    if (IsControlShowing(tsWejscia)) {
        p->GotoColumn(2);
        PrintSectionTitle(p, U("Wejścia"), true);
        StartBlock(p, 55, 3, taRightJustify);
        PrintControl(p, edWeOp);
        PrintControl(p, edResetIlWyzw);
        PrintControlRow(p, QString(), edCzasWyj, true, QString());
        EndBlock(p);
        // Seven cells per input, in the order of the seven columns given to Table; adding a column
        // means changing both places.
        std::vector<QStringList> rows;
        for (int i = 0; i < 6; ++i)
            rows.push_back({QString::number(i + 1),
                            cbWeAkt[i]->isChecked() ? QStringLiteral("X") : QStringLiteral("-"),
                            ValueOf(cmWeRo[i]), ValueOf(cmWeTyp[i]), ValueOf(edWePob[i]),
                            ValueOf(edWeLicz[i]), ValueOf(edWeWyz[i])});
        Table(p,
              {{"We", taLeftJustify, 5},
               {"Aktywne", taCenter, 7},
               {"Rodzaj", taLeftJustify, 22},
               {"Typ", taLeftJustify, 17},
               {"Czas \r\npobudzenia", taRightJustify, 11},
               {"Licznik \r\nimpulsów", taRightJustify, 9},
               {"Ilość\r\nwyzwoleń", taRightJustify, 11}},
              rows);
    }
    {
        p->NewLine();
        p->GotoColumn(2);
        PrintSectionTitle(p, U("Wyjścia"), true);
        std::vector<QStringList> rows;
        for (int i = 0; i < 4; ++i)
            rows.push_back({U("Wyjście ") + QString::number(i + 1), cmWyRo[i]->currentText(),
                            ValueOf(edWyCzas[i])});
        Table(p,
              {{"Wyjście", taLeftJustify, 9},
               {"Rodzaj", taLeftJustify, 70},
               {"Czas aktywności [s]", taRightJustify, 14}},
              rows);
    }
    if (IsControlShowing(tsSBConfig)) {
        p->NewLine();
        p->GotoColumn(2);
        PrintSectionTitle(p, U("Stacje bazowe - Konfiguracja"), true);
        StartBlock(p, 50, 18, taCenter);
        for (QWidget* w :
             std::initializer_list<QWidget*>{edKonto, edLocalPort, rgProtocol, cbUzyjRezerwy})
            PrintControl(p, w);
        EndBlock(p);
        // The three address groups differ in title, value width and controls. Where a group has
        // two controls, the remaining places of the array are null.
        const struct {
            const char* Title;
            int ValueWidth;
            std::array<QWidget*, 4> Controls;
        } blocks[] = {{"Ustawienia IP", 41, {rgDHCP, edLocalIP, edNetMask, edGateway}},
                      {"Połączenie podstawowe", 15, {edRemoteIP1, edRemotePort1}},
                      {"Połączenie rezerwowe", 15, {edRemoteIP2, edRemotePort2}}};
        for (const auto& b : blocks) {
            p->NewLine();
            p->GotoColumn(2);
            PrintSectionTitle(p, U(b.Title), false);
            StartBlock(p, 13, b.ValueWidth, taRightJustify);
            // Skips the null places of the shorter groups.
            for (QWidget* w : b.Controls)
                if (w) PrintControl(p, w);
            EndBlock(p);
        }
        if (IsControlShowing(gbTestAktywnosci)) {
            p->NewLine();
            p->GotoColumn(2);
            PrintSectionTitle(p, U("Test aktywności"), false);
            StartBlock(p, 8, 8, taCenter);
            PrintControl(p, cbHBAktywny);
            // For the 30 s choice the radio group itself is printed, since the edit then holds
            // just zeros. An interval of the user's own is printed as text under the same heading.
            if (rgHBInterval->ItemIndex() == 0) PrintControl(p, rgHBInterval);
            if (IsControlPrintable(edHBInterval)) TextRow(U("Interwał"), edHBInterval->text());
            EndBlock(p);
        }
    }
    if (IsControlShowing(tsSBZdarzenia)) {
        p->NewLine();
        p->GotoColumn(2);
        PrintSectionTitle(p, U("Stacje bazowe - Zdarzenia"), true);
        PrintSectionTitle(p, U("Alarmy techniczne"), false);
        std::vector<QStringList> technical;
        // The page order, not the numeric one. Slots 2 and 3 are null and must stay out of this
        // list.
        for (int i : {4, 5, 0, 1})
            if (IsControlShowing(edSBKodLong[i]))
                technical.push_back({LabelOf(edSBKodLong[i]), edSBKodLong[i]->text()});
        Table(p, {{"Zdarzenie", taLeftJustify, 18}, {"Kod", taCenter, 3}}, technical);
        // Alarm and restore codes share one layout, so a single loop prints both. Codes refers to
        // the form's own lists and copies nothing.
        const struct {
            const char* Title;
            const char* Column;
            const QList<QLineEdit*>& Codes;
        } lists[] = {{"Sygnalizacja alarmów", "Kod", edSBLongWeA},
                     {"Sygnalizacja powrotów", "Kod", edSBLongWeP}};
        for (const auto& l : lists) {
            p->NewLine();
            PrintSectionTitle(p, U(l.Title), false);
            std::vector<QStringList> rows;
            // An input whose code field is not showing gets no row, so the number is taken from
            // the index and not from the count of rows.
            for (int i = 0; i < 6; ++i)
                if (IsControlShowing(l.Codes[i]))
                    rows.push_back({U("Wejście ") + QString::number(i + 1), l.Codes[i]->text()});
            Table(p, {{" ", taLeftJustify, 18}, {l.Column, taCenter, 3}}, rows);
        }
    }
    // The second user port is not passed on, as the editor keeps it hidden.
    if (IsControlShowing(tsDownload))
        DownloadSections(p, rbAccess, {edUser1IP, edUser2IP, edUser1Port}, cbUseCipher,
                         edCipherKey);
    if (IsControlShowing(tsInne)) {
        p->NewLine();
        p->GotoColumn(2);
        PrintSectionTitle(p, QStringLiteral("Inne"), true);
        StartBlock(p, 13, 12, taRightJustify);
        // The access code goes through Masked before it is printed, while the MAC below is printed
        // as it stands.
        TextRow(U("Kod dostępu"), Masked(edKodDostepu->text()));
        TextRow(QStringLiteral("Adres MAC"), edMAC->text());
        EndBlock(p);
        p->NewLine();
        StartBlock(p, 50, 2, taCenter);
        for (QWidget* w :
             std::initializer_list<QWidget*>{edCzestSMS, edHBIlPow, cbNrProby, cbStanWejsc})
            PrintControl(p, w);
        EndBlock(p);
    }
}

// ---- connection record ------------------------------------------------------------------------

void FillWavernConnectionParams(TMDIChild* Form, TConnectionParams& Params) {
    // Cleared before the form is checked, so a null form or one of another class leaves all fields
    // zero and no leftovers from an earlier call.
    std::memset(&Params, 0, sizeof Params);
    auto* form = qobject_cast<TWavernForm*>(Form);
    if (!form) return;
    // The record is written from the computer's side, so the names cross over: the device's own
    // address becomes Host and its local port RemotePort, while the first user's port becomes
    // LocalPort.
    SetShortString(Params.Host, form->edLocalIP->text().toStdString());
    Params.RemotePort = static_cast<int32_t>(std::lround(form->edLocalPort->Value()));
    Params.LocalPort = static_cast<int32_t>(form->edUser1Port->Value());
    // The buffer takes its size from Params.Key, so the copy fits whatever that size is.
    // CipherKeyBytes turns the hex text into bytes, two digits for one: the full 32 digits make
    // 16.
    uint8_t key[sizeof Params.Key];
    CipherKeyBytes(form->edCipherKey->text(), key);
    std::memcpy(Params.Key, key, sizeof key);
}
