#pragma once
// Builds an editor page from a constant table of its controls: each entry is one control or a
// family of numbered controls. Families that follow each other with the same numbers share
// one grid (a row per member, a column per family); single controls stand one per row.
#include "foundation/DataRec.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>

class QWidget;

enum class TCtl : uint8_t {
    Check,
    Edit,     // plain edit; its length comes from the program's EditLength
    ReadOnly, // read-only edit (the numbers of a phone list)
    Spin,
    Combo,
    Radio,
    IP,
    Mask,
    Button,
    Panel,
    Text,    // static text
    Section, // starts a new group box captioned with Key
};

struct TControlRow {
    const char* Key; // name, or the text the member number is appended to
    int First = 0;   // 0: one control named Key
    int Last = 0;
    TCtl Type = TCtl::Edit;
    uint8_t Items = 0; // the program's item set of a choice control (0: none)
    int Min = 0;
    int Max = 0;
    bool Hidden = false;
    const char* Caption = nullptr; // UTF-8; the name when empty
};

// What a program adds to the tables: the items of its choice controls and the length limits of
// its edits (0: none). Either may be empty.
struct TPageKnowledge {
    std::function<void(QWidget* Control, uint8_t Items)> FillChoice;
    std::function<int(const QString& Name)> EditLength;
};

// One control of the kind of Row, named Name (a section gives none).
QWidget* CreateControl(const TControlRow& Row, const QString& Name, QWidget* Parent,
                       const TPageKnowledge& Knowledge);

// Creates the controls of Entries as descendants of Page, each named as its entry says. The
// rows of numbered families are captioned by RowCaption, or by the bare number without it.
void BuildPage(QWidget* Page, std::span<const TControlRow> Entries, const TPageKnowledge& Knowledge,
               const std::function<QString(int Number)>& RowCaption = {});

// A named panel of a page: the rules show or hide a panel with the controls it holds.
struct TPanelRow {
    const char* Name; // nullptr: the controls stand directly on the page
    std::span<const TControlRow> Controls;
    const char* Inside = nullptr; // the name of an earlier panel that holds this one
};

// Creates each panel (or group of controls) in a column on Page.
void BuildPanels(QWidget* Page, std::initializer_list<TPanelRow> Panels,
                 const TPageKnowledge& Knowledge);

// The characters an edit of the row named Name (letter case ignored) takes: a length-byte text
// one less than its field, a padded or BCD text its field, a hex block two digits a byte; 0 for
// other rows and names without a row.
int RowEditLength(const TDataRecs& Recs, const QString& Name);
