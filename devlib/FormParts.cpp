/*
 * Builds and binds the controls that several device editors have in common. Small factories create
 * one named widget each, and the larger builders combine them into station lists, access settings
 * and code grids. Other pages are described as tables of rows, and the Bind functions later fetch
 * the finished controls from the page by object name, so the names in a table and in its Bind
 * function must agree. The rest adds behaviour to single edits and boxes, through key rules, exit
 * handlers and event filters.
 */
#include "FormParts.h"

#include "devlib/StationRows.h"
#include "foundation/ModTools.h"
#include "platform/EditText.h"
#include "platform/ExitHandler.h"
#include "platform/IPAddressEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/StaticText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace FormParts {

// The number gets no padding: "edStacja" and 3 give "edStacja3".
QString Numbered(const char* Name, int Number) {
    return QString::fromLatin1(Name) + QString::number(Number);
}

TSpinEdit* Spin(QWidget* Parent, const QString& Name, int Min, int Max) {
    auto* s = Make<TSpinEdit>(Parent, Name);
    s->SetRange(Min, Max);
    return s;
}

QComboBox* Combo(QWidget* Parent, const QString& Name, const QStringList& Items) {
    auto* c = Make<QComboBox>(Parent, Name);
    c->addItems(Items);
    return c;
}

QLineEdit* Edit(QWidget* Parent, const QString& Name, int MaxLength) {
    auto* e = Make<QLineEdit>(Parent, Name);
    e->setMaxLength(MaxLength);
    return e;
}

QCheckBox* Check(QWidget* Parent, const QString& Name, const QString& Caption) {
    auto* c = Make<QCheckBox>(Parent, Name);
    c->setText(Caption);
    return c;
}

TRadioGroup* Radio(QWidget* Parent, const QString& Name, const QString& Caption,
                   const QStringList& Items) {
    auto* r = Make<TRadioGroup>(Parent, Name);
    r->setTitle(Caption);
    r->SetItems(Items);
    return r;
}

QGroupBox* Group(QWidget* Parent, const QString& Name, const QString& Caption) {
    auto* g = Make<QGroupBox>(Parent, Name);
    g->setTitle(Caption);
    return g;
}

// Pages are appended, so the order of the calls is the order of the tabs.
QWidget* Page(QTabWidget* Tabs, const QString& Name, const QString& Caption) {
    auto* page = Make<QWidget>(Tabs, Name);
    Tabs->addTab(page, Caption);
    return page;
}

// Returns the inner panel, not the scroll area: the caller puts its layout and controls on that
// panel.
QWidget* Scrolled(QWidget* Parent, QLayout* Into, const QString& Name, const QString& Inner) {
    auto* scroll = Make<QScrollArea>(Parent, Name);
    // Lets the panel grow with the scroll area; otherwise it would keep its own size in a larger
    // box.
    scroll->setWidgetResizable(true);
    auto* panel = Make<QWidget>(scroll, Inner);
    scroll->setWidget(panel);
    Into->addWidget(scroll);
    return panel;
}

// Row 0 of the grid holds the headings, so station n sits in grid row n. The controls are appended
// to the lists in List, which should come in empty: station 3 is then found at index 2. DeleteName
// is called with the row number, from 1 to Count, and supplies the whole object name of the check
// box.
void StationList(QGroupBox* Box, int Count, const QString& Inner,
                 const std::function<QString(int Row)>& DeleteName, const TStationList& List) {
    auto* layout = new QVBoxLayout(Box);
    QWidget* panel = Scrolled(Box, layout, QStringLiteral("sbStacje"), Inner);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(U("LP"), panel), 0, 0);
    grid->addWidget(new QLabel(U("Numer (+48...)"), panel), 0, 1);
    grid->addWidget(new QLabel(U("Zdarzenie"), panel), 0, 2);
    grid->addWidget(new QLabel(U("Usuń"), panel), 0, 3);
    for (int n = 1; n <= Count; ++n) {
        List.Labels << Make<QLabel>(panel, Numbered("laSB", n));
        List.Labels.back()->setText(QString::number(n));
        List.Numbers << Edit(panel, Numbered("edStacja", n), 19);
        List.Events << Make<QComboBox>(panel, Numbered("cmSBOpis", n));
        List.Delete << Make<QCheckBox>(panel, DeleteName(n));
        // BuddyLabel finds a control's label through this link, so a label without it cannot be
        // looked up that way.
        List.Labels.back()->setBuddy(List.Numbers.back());
        grid->addWidget(List.Labels.back(), n, 0);
        grid->addWidget(List.Numbers.back(), n, 1);
        grid->addWidget(List.Events.back(), n, 2);
        grid->addWidget(List.Delete.back(), n, 3);
    }
    // Needs the complete list of combo boxes, hence after the loop.
    ShareStationEventItems(List.Events);
    // The visible rows stay at the top of the list.
    grid->setRowStretch(Count + 1, 1);
    // The buttons go into the layout of Box and not into the scrolled panel, so they stay in view
    // while the list scrolls.
    auto* buttons = new QHBoxLayout;
    List.Add = Make<QPushButton>(Box, QStringLiteral("bbAdd"));
    List.Add->setText(U("Dodaj"));
    List.Remove = Make<QPushButton>(Box, QStringLiteral("bbDelete"));
    List.Remove->setText(U("Usuń zaznaczone"));
    buttons->addWidget(List.Add);
    buttons->addWidget(List.Remove);
    layout->addLayout(buttons);
}

QLineEdit* CipherKeyRow(QGroupBox* Box, QGridLayout* Grid) {
    QLineEdit* key =
        Row(Grid, U("Klucz szyfrowania"), Edit(Box, QStringLiteral("edCipherKey"), 32));
    // Shows the key while it is being typed and masks it once the field is left.
    key->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    return key;
}

// Returns the grid of the address group, not the outer layout, so that an editor can add rows of
// its own below the port.
QGridLayout* DownloadingRows(QGroupBox* Downloading, const TDownloadingControls& Controls) {
    auto* layout = new QVBoxLayout(Downloading);
    Controls.Access = Radio(Downloading, QStringLiteral("rbAccess"), U("Zasady dostępu"),
                            {U("Nie przyjmuj połączeń"),
                             U("W połączeniu przychodzącym weryfikuj tylko kod dostępu"),
                             U("W połączeniu przychodzącym weryfikuj kod dostępu i IP")});
    layout->addWidget(Controls.Access);
    QGroupBox* users = Group(Downloading, QStringLiteral("gbUser1"), U("Uprawnione IP"));
    Controls.Users = users;
    layout->addWidget(users);
    auto* grid = new QGridLayout(users);
    Controls.User1IP =
        Row(grid, U("Adres 1"), Make<TIPAddressEdit>(users, QStringLiteral("edUser1IP")));
    Controls.User2IP =
        Row(grid, U("Adres 2"), Make<TIPAddressEdit>(users, QStringLiteral("edUser2IP")));
    Controls.User1Port = Row(grid, U("Port"), Spin(users, QStringLiteral("edUser1Port"), 0, 65535));
    return grid;
}

// Makes two levels of tabs: the stations page on Tabs, and inside it a second tab widget whose
// first page is Config. All three results go back through the reference parameters, and further
// sub-pages can be added to SubPages.
void StationTabs(QTabWidget* Tabs, QWidget*& Stations, QTabWidget*& SubPages, QWidget*& Config) {
    Stations = Page(Tabs, "tsBazowe", U("Stacje bazowe"));
    auto* layout = new QVBoxLayout(Stations);
    SubPages = Make<QTabWidget>(Stations, QStringLiteral("pgSB"));
    layout->addWidget(SubPages);
    Config = Page(SubPages, "tsSBConfig", U("Konfiguracja"));
}

std::span<const TControlRow> TransmitterRows() {
    // Static because the returned span only points at the rows; a local array would be gone when
    // the function returns.
    static const TControlRow rows[] = {
        {"Nadajnik", 0, 0, TCtl::Section},
        {"edPIN", 0, 0, TCtl::Edit, 0, 0, 0, false, "PIN"},
        {"edSMSCenter", 0, 0, TCtl::Edit, 0, 0, 0, false, "Centrum SMS"},
        {"edTargetNum", 0, 0, TCtl::Edit, 0, 0, 0, true, "Numer komórki"},
        {"txCentraSMS", 0, 0, TCtl::Text},
    };
    return rows;
}

std::span<const TControlRow> AccessCodeRows() {
    static const TControlRow rows[] = {
        {"Kod dostępu", 0, 0, TCtl::Section},
        {"edKodDostepu", 0, 0, TCtl::Edit, 0, 0, 0, false, "Kod"},
        {"bbChangeKodDostepu", 0, 0, TCtl::Button, 0, 0, 0, false, "Zmień i prześlij"},
    };
    return rows;
}

// Copies the rows in the order of Parts, so the result does not depend on the spans afterwards. A
// part that begins with a Section row brings its heading along.
std::vector<TControlRow> JoinedRows(std::initializer_list<std::span<const TControlRow>> Parts) {
    std::vector<TControlRow> rows;
    for (std::span<const TControlRow> part : Parts)
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// Call it only once the page holds the controls named in TransmitterRows. The PIN edit and the
// text txCentraSMS are used immediately, so a page without them will not do.
void BindTransmitterRows(QWidget* Page, QLineEdit*& PIN, QLineEdit*& SMSCenter,
                         QLineEdit*& TargetNum) {
    PIN = Child<QLineEdit>(Page, QStringLiteral("edPIN"));
    PIN->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    SMSCenter = Child<QLineEdit>(Page, QStringLiteral("edSMSCenter"));
    TargetNum = Child<QLineEdit>(Page, QStringLiteral("edTargetNum"));
    Child<TStaticText>(Page, QStringLiteral("txCentraSMS"))
        ->setText(U("Centra SMS operatorów: +48601000310, +48501200777, +48602951111"));
}

// One Count serves all five families, so the page needs the same number of controls in each.
// Delay, exit time and trigger reset are single spins for the whole page.
void BindInputControls(QWidget* Page, int Count, const TInputControls& Controls) {
    BindFamily(Page, "cmWeRo", Count, Controls.Kinds);
    BindFamily(Page, "cmWeTyp", Count, Controls.LineTypes);
    BindFamily(Page, "edWePob", Count, Controls.Pulse);
    BindFamily(Page, "edWeLicz", Count, Controls.Counters);
    BindFamily(Page, "edWeWyz", Count, Controls.Triggers);
    Controls.Delay = Child<TSpinEdit>(Page, QStringLiteral("edWeOp"));
    Controls.ExitTime = Child<TSpinEdit>(Page, QStringLiteral("edCzasWyj"));
    Controls.TriggerReset = Child<TSpinEdit>(Page, QStringLiteral("edResetIlWyzw"));
}

void BindSpins(QWidget* Page, std::initializer_list<TSpinBinding> Spins) {
    // The binding is const, but its Spin member refers to the caller's pointer, and that pointer
    // is what gets set.
    for (const TSpinBinding& b : Spins)
        b.Spin = Child<TSpinEdit>(Page, QString::fromLatin1(b.Name));
}

// Headings take grid row 0 and input n takes row n. With empty lists at the start, input 3 has its
// codes at index 2 of Alarm and Restore, in the edits edSBLongWeA3 and edSBLongWeP3.
void InputCodeRows(QWidget* Box, QGridLayout* Grid, int Count, int MaxLength,
                   QList<QLineEdit*>& Alarm, QList<QLineEdit*>& Restore) {
    Grid->addWidget(new QLabel(U("Kod alarmu"), Box), 0, 1);
    Grid->addWidget(new QLabel(U("Kod powrotu"), Box), 0, 2);
    for (int n = 1; n <= Count; ++n) {
        auto* label = Make<QLabel>(Box, Numbered("laSBWe", n));
        label->setText(U("Wejście ") + QString::number(n));
        Alarm << Edit(Box, Numbered("edSBLongWeA", n), MaxLength);
        Restore << Edit(Box, Numbered("edSBLongWeP", n), MaxLength);
        // A label has just one buddy, and here it is the alarm edit; BuddyLabel finds nothing for
        // the restore edit.
        label->setBuddy(Alarm.back());
        Grid->addWidget(label, n, 0);
        Grid->addWidget(Alarm.back(), n, 1);
        Grid->addWidget(Restore.back(), n, 2);
    }
}

namespace {

// Wide enough for the spin's largest value: its own size hint counts no digits.
void FitLargestValue(TSpinEdit* Spin) {
    QStyleOptionSpinBox option;
    option.initFrom(Spin);
    const QFontMetrics metrics = Spin->fontMetrics();
    const QString largest = QString::number(static_cast<int>(Spin->MaxValue()));
    // One digit more than needed is measured as a reserve: a maximum of 24 is measured as "240".
    const QSize text(metrics.horizontalAdvance(largest + u'0'), metrics.height());
    // The style adds the frame and the arrow buttons to the text size. Only the minimum is set, so
    // a layout may still widen the spin.
    Spin->setMinimumWidth(
        Spin->style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, Spin).width());
}

} // namespace

// Puts both spins into one grid row. Their ranges must be set beforehand, because the widths are
// worked out from the largest values here and do not follow a later change. The new labels are
// created on the parent of Hours.
void IntervalRow(QGridLayout* Grid, TSpinEdit* Hours, TSpinEdit* Minutes) {
    QWidget* box = Hours->parentWidget();
    FitLargestValue(Hours);
    FitLargestValue(Minutes);
    auto* period = new QHBoxLayout;
    period->addWidget(Hours);
    auto* hours = new QLabel(U("godz."), box);
    period->addWidget(hours);
    period->addWidget(Minutes);
    auto* minutes = new QLabel(U("min."), box);
    // Minutes has the unit behind it as its label, while Hours gets the caption in front of the
    // row; each spin thus has a label of its own.
    minutes->setBuddy(Minutes);
    period->addWidget(minutes);
    // Takes up the spare width, so the spins stay together on the left.
    period->addStretch(1);
    // Read once, before anything is added: with rows 0 to 2 in use it gives 3, and caption and
    // spins land in the same new row.
    const int row = Grid->rowCount();
    auto* caption = new QLabel(U("Powtarzaj co"), box);
    caption->setBuddy(Hours);
    Grid->addWidget(caption, row, 0);
    Grid->addLayout(period, row, 1);
}

void HexCodeEdit(QLineEdit* Edit) {
    new TOvertypeGate(Edit, QStringLiteral("0123456789ABCDEFabcdef"), true);
    SetOnExit(Edit, [](QWidget* Sender) {
        auto* e = static_cast<QLineEdit*>(Sender);
        // Pads with zeros on the left when the field is left: with a limit of 6, "1A" becomes
        // "00001A" and an empty field "000000". The limit is read at that moment and must have
        // been set to the code's length, since a QLineEdit starts with 32767.
        if (e->maxLength() > 0) SetEditText(e, e->text().rightJustified(e->maxLength(), u'0'));
    });
}

QLabel* BuddyLabel(QWidget* Page, const QWidget* Control) {
    // Searches nested widgets as well and returns the first match. The result is nullptr when no
    // label names the control as its buddy, so callers have to check it.
    for (QLabel* label : Page->findChildren<QLabel*>())
        if (label->buddy() == Control) return label;
    return nullptr;
}

QStringList LineTypeItems() {
    // The position in this list becomes the index in a combo box filled from it, so new entries
    // belong at the end.
    return {U("normalnie otwarta"), U("normalnie zwarta"), U("parametryczna")};
}

QStringList GsmReactionItems() {
    // As with the line types, order matters: "brak" is index 0 and "SMS" index 4.
    return {QStringLiteral("brak"), QStringLiteral("CLIP"), QStringLiteral("CLIP+SMS"),
            QStringLiteral("CLIP/SMS"), QStringLiteral("SMS")};
}

void KeyRule(QLineEdit* Edit, TKeyGate::TRule Rule) {
    new TKeyGate(Edit, std::move(Rule));
}

bool IsPhoneKey(const QLineEdit* Edit, QChar Key) {
    // A plus sign passes only at the very start: "+48" can be typed, but "+" after "48" is
    // refused.
    return Key.isDigit() || (Key == u'+' && OverwriteCaret(Edit) == 0);
}

// The edit is the filter's parent and deletes it, so callers need not keep the pointer.
TSelectAllOnClick::TSelectAllOnClick(QLineEdit* Edit) : QObject(Edit) {
    Edit->installEventFilter(this);
}

bool TSelectAllOnClick::eventFilter(QObject* Watched, QEvent* Event) {
    // Waits for the release because the press places the caret and would undo a selection made
    // earlier. Returning false afterwards lets the edit handle the event as usual.
    if (Event->type() == QEvent::MouseButtonRelease) static_cast<QLineEdit*>(Watched)->selectAll();
    return false;
}

// Owned by the box in the same way; creating it is enough to switch the colouring on.
TFocusColour::TFocusColour(QWidget* Box) : QObject(Box) {
    Box->installEventFilter(this);
}

bool TFocusColour::eventFilter(QObject* Watched, QEvent* Event) {
    auto* box = static_cast<QWidget*>(Watched);
    if (Event->type() == QEvent::FocusIn)
        box->setStyleSheet(QStringLiteral("background-color: #008000"));
    else if (Event->type() == QEvent::FocusOut)
        box->setStyleSheet(QString());
    return false;
}

} // namespace FormParts
