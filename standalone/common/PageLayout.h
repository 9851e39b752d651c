#pragma once
// The layout kit of the standalone editors' pages: rows of "label: control" with red marks,
// grids of numbered families, group boxes, scrolled pages and the SMS-centre preset buttons.
// Each control is named by its configuration key; a program supplies the items of its choice
// controls and the lengths of its edits.
#include "standalone/common/DefsBuilder.h"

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

enum class TKind { Check, Edit, Spin, IP, Combo, Numbers, Button };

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

// A control named in the first and the name of its red mark in the second.
using TMarks = std::initializer_list<std::pair<const char*, const char*>>;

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
                            std::initializer_list<TColumn> Columns,
                            const QString& NumberPrefix = {}) const;
    // A radio group named Name with the items of its family.
    TRadioGroup* Radio(QWidget* Parent, const char* Name, const char* Title) const;
    // The GPRS connection N (1 primary, 2 backup) in a group named Name: address, port, APN
    // name, user, password, APN kind and cipher, red marks on the address and the APN name.
    QGroupBox* ApnGroup(QWidget* Parent, int N, const char* Name, bool Buddies) const;
    // "Zabezpieczenia" named Name: the four input protections and "Bez zabezpieczeń".
    QGroupBox* ProtectionsGroup(QWidget* Parent, const char* Name) const;
    // "Uprawnione IP": the two addresses, the first with its red mark, and their port.
    QGroupBox* AllowedAddresses(QWidget* Parent) const;
    // A row "Powtarzaj co" Hours "godz." Minutes "min.".
    void AddIntervalRow(QFormLayout* Form, QWidget* Box, const char* Hours, const char* Minutes,
                        int LeastMinutes) const;
    // A row Label: the read-only numbers edit and its button.
    void AddNumbersRow(QFormLayout* Form, QWidget* Box, const char* Label, const char* Numbers,
                       const char* Button) const;

private:
    TChoiceItems m_items;
    TEditLength m_length;
};

QString FamilyOf(const QString& Name);
// The items of the choice controls the programs share: the medium, the contact types, the
// output kinds, the APN kinds and the remote-access groups; empty for another family.
TDeviceOptions SharedItems(const QString& Family);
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
