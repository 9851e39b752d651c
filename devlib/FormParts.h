#pragma once
// The small parts the library editors build their pages from in code: named controls, caption
// rows, tab pages and group boxes, the telephone-number key rule, select-all on click and the
// focus colour of check boxes.
#include "foundation/KeyGate.h"
#include "foundation/PageBuilder.h"

#include <QGridLayout>
#include <QLabel>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TIPAddressEdit;
class TRadioGroup;
class TSpinEdit;

namespace FormParts {

inline QString U(const char* Text) {
    return QString::fromUtf8(Text);
}

// Name followed by Number in decimal.
QString Numbered(const char* Name, int Number);

template <typename W> W* Make(QWidget* Parent, const QString& Name) {
    auto* w = new W(Parent);
    w->setObjectName(Name);
    return w;
}

template <typename W> W* Child(QWidget* Page, const QString& Name) {
    return Page->findChild<W*>(Name);
}

TSpinEdit* Spin(QWidget* Parent, const QString& Name, int Min, int Max);
QComboBox* Combo(QWidget* Parent, const QString& Name, const QStringList& Items);
QLineEdit* Edit(QWidget* Parent, const QString& Name, int MaxLength);
QCheckBox* Check(QWidget* Parent, const QString& Name, const QString& Caption = QString());
TRadioGroup* Radio(QWidget* Parent, const QString& Name, const QString& Caption,
                   const QStringList& Items);
QGroupBox* Group(QWidget* Parent, const QString& Name, const QString& Caption);
// A new tab of Tabs.
QWidget* Page(QTabWidget* Tabs, const QString& Name, const QString& Caption);

// The members Name1..NameCount of a family on Page, appended to Into.
template <typename W> void BindFamily(QWidget* Page, const char* Name, int Count, QList<W*>& Into) {
    for (int i = 1; i <= Count; ++i)
        Into << Child<W>(Page, Numbered(Name, i));
}

// The controls of the inputs page the editors share.
struct TInputControls {
    QList<QComboBox*>& Kinds;     // cmWeRo n
    QList<QComboBox*>& LineTypes; // cmWeTyp n
    QList<TSpinEdit*>& Pulse;     // edWePob n
    QList<TSpinEdit*>& Counters;  // edWeLicz n
    QList<TSpinEdit*>& Triggers;  // edWeWyz n
    TSpinEdit*& Delay;            // edWeOp
    TSpinEdit*& ExitTime;         // edCzasWyj
    TSpinEdit*& TriggerReset;     // edResetIlWyzw
};
// Those of Count inputs on Page built from a table of its controls, each by its name (null where
// the page has none).
void BindInputControls(QWidget* Page, int Count, const TInputControls& Controls);

// A caption row of a grid: the label is the control's buddy (its name in the report).
template <typename W> W* Row(QGridLayout* Grid, const QString& Caption, W* Control) {
    const int row = Grid->rowCount();
    auto* label = new QLabel(Caption, Control->parentWidget());
    label->setBuddy(Control);
    Grid->addWidget(label, row, 0);
    Grid->addWidget(Control, row, 1);
    return Control;
}

// The period row of a grid: "Powtarzaj co" (the buddy of Hours, its name in the report), Hours,
// "godz.", Minutes, "min.".
void IntervalRow(QGridLayout* Grid, TSpinEdit* Hours, TSpinEdit* Minutes);

// The "Stacje bazowe" tab of Tabs (Stations), the sub-page tabs pgSB filling it (SubPages) and
// their first page "Konfiguracja" (Config).
void StationTabs(QTabWidget* Tabs, QWidget*& Stations, QTabWidget*& SubPages, QWidget*& Config);

// A scrolled panel for a long list of rows, added to Into: the panel (named Inner) inside the
// scroll area Name.
QWidget* Scrolled(QWidget* Parent, QLayout* Into, const QString& Name,
                  const QString& Inner = QString());

// The controls of the receiver telephone list.
struct TStationList {
    QList<QLabel*>& Labels;
    QList<QLineEdit*>& Numbers;
    QList<QComboBox*>& Events;
    QList<QCheckBox*>& Delete;
    QPushButton*& Add;
    QPushButton*& Remove;
};
// The receiver telephone list of Box: under the headings "LP", "Numer (+48...)", "Zdarzenie"
// and "Usuń", Count rows (laSB n, edStacja n, cmSBOpis n and the delete box DeleteName(n)) at
// the top of the scrolled panel sbStacje (named Inner), then the buttons bbAdd "Dodaj" and
// bbDelete "Usuń zaznaczone". The event boxes share one item list.
void StationList(QGroupBox* Box, int Count, const QString& Inner,
                 const std::function<QString(int Row)>& DeleteName, const TStationList& List);

// The row "Klucz szyfrowania" of Box's Grid: edCipherKey of 32 characters, typed over and never
// shown in the clear but while it is edited.
QLineEdit* CipherKeyRow(QGroupBox* Box, QGridLayout* Grid);

// The controls of the "Downloading" group.
struct TDownloadingControls {
    TRadioGroup*& Access;
    QGroupBox*& Users;
    TIPAddressEdit*& User1IP;
    TIPAddressEdit*& User2IP;
    TSpinEdit*& User1Port;
};
// The "Downloading" group's access rules rbAccess and, below them, the group gbUser1
// "Uprawnione IP" with the rows "Adres 1" (edUser1IP), "Adres 2" (edUser2IP) and "Port"
// (edUser1Port). The grid of gbUser1.
QGridLayout* DownloadingRows(QGroupBox* Downloading, const TDownloadingControls& Controls);

// The table rows of the "Nadajnik" section (bound by BindTransmitterRows) and of the
// "Kod dostępu" section (bound by the editor's BindAccessCodeRows).
std::span<const TControlRow> TransmitterRows();
std::span<const TControlRow> AccessCodeRows();
// The rows of Parts one after the other.
std::vector<TControlRow> JoinedRows(std::initializer_list<std::span<const TControlRow>> Parts);

// The "Nadajnik" rows of a page built from a table of its controls: the PIN (shown only while
// edited), the SMS centre, the target number and the operators' SMS centres text.
void BindTransmitterRows(QWidget* Page, QLineEdit*& PIN, QLineEdit*& SMSCenter,
                         QLineEdit*& TargetNum);

// The spin edits of a page built from a table of its controls, each by its name.
struct TSpinBinding {
    TSpinEdit*& Spin;
    const char* Name;
};
void BindSpins(QWidget* Page, std::initializer_list<TSpinBinding> Spins);

// The "Kod alarmu" / "Kod powrotu" rows of Count inputs in Box's Grid: the labels laSBWe n and
// the edits edSBLongWeA n and edSBLongWeP n of MaxLength, appended to Alarm and Restore.
void InputCodeRows(QWidget* Box, QGridLayout* Grid, int Count, int MaxLength,
                   QList<QLineEdit*>& Alarm, QList<QLineEdit*>& Restore);

// A hexadecimal code: its digits typed over in upper case, on leaving left-filled with "0" to
// its maximum length.
void HexCodeEdit(QLineEdit* Edit);

// The caption label of a control on a page.
QLabel* BuddyLabel(QWidget* Page, const QWidget* Control);

// The kinds of an input line: "normalnie otwarta", "normalnie zwarta", "parametryczna".
QStringList LineTypeItems();

// The reactions of the GSM boxes: "brak", "CLIP", "CLIP+SMS", "CLIP/SMS", "SMS".
QStringList GsmReactionItems();

// The edit's typed keys: only those of Rule pass.
void KeyRule(QLineEdit* Edit, TKeyGate::TRule Rule);
// Telephone numbers: digits, "+" only as the first character.
bool IsPhoneKey(const QLineEdit* Edit, QChar Key);

// A click into the edit selects its whole text.
class TSelectAllOnClick : public QObject {
public:
    explicit TSelectAllOnClick(QLineEdit* Edit);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// A check box shows green while it has the focus.
class TFocusColour : public QObject {
public:
    explicit TFocusColour(QWidget* Box);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

} // namespace FormParts
