#pragma once
// The layout kit of the standalone editors' pages: rows of "label: control" with red marks,
// grids of numbered families, group boxes, scrolled pages and the SMS-centre preset buttons.
// Each control is named by its configuration key; a program supplies the items of its choice
// controls and the lengths of its edits.
#include "standalone/common/DefsBuilder.h"

#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

class QFormLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
class TRadioGroup;
class TStandaloneFrame;

namespace PageLayout {

// Text: a fixed caption (the field's Label) that the configuration engine leaves alone.
enum class TKind { Check, Edit, Spin, IP, Combo, Numbers, Button, Text };

// One control of a page.
struct TField {
    const char* Name;
    TKind Kind;
    const char* Label = nullptr; // UTF-8; a check box's or button's caption
    int Min = 0;
    int Max = 0;
    int Width = 0; // pixels; 0: as the layout gives
};

// A column of a family grid: Field.Name is the family key, the member number is appended.
struct TColumn {
    const char* Title; // UTF-8
    TField Field;
    const char* Group = nullptr; // UTF-8: a title over Span columns from this one
    int Span = 0;
};

// One report of a numbered line in a family grid, under the title Group: its switch Check,
// its code Code titled CodeTitle, its numbers Numbers with their button Button.
struct TReportColumns {
    const char* Group;
    const char* Check;
    const char* CodeTitle;
    const char* Code;
    int CodeWidth;
    const char* Numbers;
    int NumbersWidth;
    const char* Button;
};
// The four family-grid columns of that report.
QList<TColumn> ReportColumns(const TReportColumns& R);
// The alarm ("Wyzwolenie": cbWeA, edSBLongWeA, edSBNumA, bbWeA) and restore ("Powrót": cbWeP,
// ...) reports of an input line, their codes and numbers as wide as given.
QList<TColumn> InputReportColumns(int CodeWidth, int NumbersWidth);

// A control named in the first and the name of its red mark in the second.
using TMarks = std::initializer_list<std::pair<const char*, const char*>>;
// Names with their titles.
using TTitles = std::initializer_list<std::pair<const char*, const char*>>;

// A report in a row: its switch with Caption, its code and its numbers with their button.
struct TReportRow {
    const char *Check, *Caption, *Code, *Numbers, *Button;
};

// How a program chooses its activity test: by one action (cmTestAction; the minutes from 1,
// the CLIP length in seconds in gbTest, cbSN at the end) or by medium (cmRodzPowGPRS and
// cmRodzPow; the minutes from 0, the CLIP length a choice).
enum class TTestChoice { Action, Medium };

class TLayout {
public:
    // The items of a choice control by its family key (the name without its member number).
    using TChoiceItems = std::function<TDeviceOptions(const QString& Family)>;
    // The characters an edit of this name takes (0: free).
    using TEditLength = std::function<int(const QString& Name)>;
    TLayout(TChoiceItems Items, TEditLength Length)
        : m_items(std::move(Items)), m_length(std::move(Length)) {}

    QWidget* Control(const TField& F, const QString& Name, QWidget* Parent) const;
    // Rows of "label: control" into Form; a control named in Marks gets its red mark after
    // it. Buddies false: the labels name the row only.
    void AddRows(QFormLayout* Form, QWidget* Parent, std::initializer_list<TField> Fields,
                 TMarks Marks = {}, bool Buddies = true) const;
    // A grid of Count numbered rows: the member number (NumberName + N; its text
    // NumberPrefix + N), then a column per family. The controls are created family by family,
    // so each family's members follow each other in the component order. Row 0 takes the
    // titles of column groups, row 1 the column titles.
    QGridLayout* FamilyGrid(QWidget* Box, const char* NumberName, int Count,
                            const QList<TColumn>& Columns, const QString& NumberPrefix = {}) const;
    // A radio group named Name with the items of its family.
    TRadioGroup* Radio(QWidget* Parent, const char* Name, const char* Title) const;
    // The mode page: the radio groups (name, title) side by side at its top.
    void ModePage(QWidget* Page, TTitles Groups) const;

    // The groups the standalone editors share, named by the program.
    // One APN set N ("Połączenie podstawowe" or "Połączenie rezerwowe"): the station's address
    // and port, the APN with its log-in, its kind and the cipher switch; the address and the
    // APN name get the marks MarkPrefix + "RemoteIP" N and MarkPrefix + "NazwaAPN" N.
    QGroupBox* ApnGroup(QWidget* Parent, int N, const char* Name, const char* MarkPrefix,
                        bool Buddies) const;
    // Into Column: the primary set (group Primary), the switch cbUzyjAPN2 to the backup and the
    // backup set (group paAPN2).
    void ApnSets(QVBoxLayout* Column, QWidget* Parent, const char* Primary, const char* MarkPrefix,
                 bool Buddies) const;
    // The remote access: who may start a link and what is verified (the transmitter's group
    // first, or the program's when ServerFirst; ClientNote under the transmitter's group,
    // named laAccessClnNote), and "Uprawnione IP" with the mark Mark on address 1.
    QGroupBox* RemoteAccessGroup(QWidget* Parent, const char* Name, const char* Mark,
                                 bool ServerFirst = false, const char* ClientNote = nullptr) const;
    // The GSM rows: the SIM's PIN with the mark PinMark, the SMS centre with its presets (beside
    // it or under it) and the roaming switch.
    void GsmRows(QFormLayout* Form, QWidget* Box, TStandaloneFrame* Frame, const char* PinMark,
                 bool PresetsBeside) const;
    // "Zabezpieczenia": the four limits and "Bez zabezpieczeń".
    QGroupBox* ProtectionsGroup(QWidget* Parent, const char* Name) const;
    // "Test aktywności": how the test is chosen, its code and numbers, the GPRS and the
    // SMS/CLIP intervals (gbTestGPRS, gbTest), the CLIP length and the answer on ringing.
    QGroupBox* ActivityTestGroup(QWidget* Parent, const char* Name, TTestChoice Choice) const;
    // A row Label: the read-only numbers edit and its button.
    void AddNumbersRow(QFormLayout* Form, QWidget* Box, const char* Label, const char* Numbers,
                       const char* Button) const;
    // A grid of reports, a row each under the titles "Kod raportu" and NumbersTitle (named
    // NumbersName when given); CodeWidth 0: the codes take the room.
    QGridLayout* ReportGrid(QWidget* Box, const QList<TReportRow>& Rows, int CodeWidth,
                            const char* NumbersTitle, const char* NumbersName) const;
    // A spin Width wide with its unit after it, into Row.
    QWidget* UnitSpin(QHBoxLayout* Row, QWidget* Parent, const TField& Spin,
                      const char* Unit) const;

private:
    // "Powtarzaj co" Hours "godz." Minutes "min." in a group of its own.
    QGroupBox* IntervalGroup(QWidget* Parent, const char* Name, const char* Title,
                             const char* Hours, const char* Minutes, int LeastMinutes) const;

    TChoiceItems m_items;
    TEditLength m_length;
};

QString FamilyOf(const QString& Name);
// The items of the choice controls the programs share: the medium, the contact types, the
// output kinds, the APN kinds and the remote-access groups; empty for another family.
TDeviceOptions SharedChoiceItems(const QString& Family);
// A row of controls side by side, a little apart.
QHBoxLayout* Row();
// "Kod dostępu" with the frame's access-code edit and its "Zmień i prześlij" button.
void AccessCodeRow(QFormLayout* Form, TStandaloneFrame* Frame, QWidget* Box);
QLabel* Mark(const char* Name, QWidget* Parent);
QFormLayout* Form(QWidget* Box);
QGroupBox* Group(const char* Name, const char* Title, QWidget* Parent);
// The page's scrolled inner layout; Inner gives the widget that holds it.
QVBoxLayout* ScrolledPage(QWidget* Page);
QWidget* Inner(QVBoxLayout* Layout);
// A control and the label that names it, hidden together.
void HideWithLabel(QWidget* Page, const char* Name);
// A control and the label that names it, shown or hidden together.
void ShowWithLabel(QWidget* Control, bool Visible);
// "Pola wyróżnione na czerwono są obowiązkowe" in red, named laObowiazkowe.
QLabel* MandatoryNote(QWidget* Parent);
// The three preset buttons Button2, Button3, Button5: a click writes its operator's SMS-centre
// number into edSMSCenter and marks the change.
QHBoxLayout* SmsCentreButtons(TStandaloneFrame* Frame, QWidget* Parent);

} // namespace PageLayout
