#pragma once
// The plain layout of the standalone editors' pages: a group per part of a page with its
// controls one per row, numbered families as columns of a grid. Each control is named by its
// configuration key; a choice control gets its items from the program's lists.
#include "standalone/common/DefsBuilder.h"

#include <QList>
#include <QString>

#include <functional>

class QGroupBox;
class QVBoxLayout;
class QWidget;

// In a namespace of its own: other page builders use the same names.
namespace StandalonePages {

enum class TControlKind { Check, Edit, Spin, Numbers, Button, Combo, Radio };

// One control or a family of members 1 to Last.
struct TControlRow {
    const char* Key;
    int Last = 0; // 0: one control named Key
    TControlKind Kind = TControlKind::Edit;
    const char* Caption = nullptr; // UTF-8
    int Min = 0;                   // a spin's range; an edit's length in Max (0: free)
    int Max = 0;
};

// The family key: the name without its trailing member number.
QString FamilyOf(const QString& Name);

class TPageBuilder {
public:
    // The items of a choice control by its family key.
    using TChoiceItems = std::function<TDeviceOptions(const QString& Family)>;
    explicit TPageBuilder(TChoiceItems Items) : m_items(std::move(Items)) {}

    QWidget* Control(const TControlRow& Entry, const QString& Name, QWidget* Parent) const;
    // A group (object name Name unless nullptr) of controls, one per row with its caption.
    QGroupBox* Group(QWidget* Page, const char* Name, const char* Title,
                     const QList<TControlRow>& Entries) const;
    // A grid of families of Count members: a row per member, a column per family, created
    // family by family so that each family's members follow each other in component order.
    QGroupBox* Grid(QWidget* Page, const char* Name, const char* Title, int Count,
                    const QList<TControlRow>& Entries) const;
    // The page's scrolled inner layout.
    static QVBoxLayout* ScrolledPage(QWidget* Page);

private:
    TChoiceItems m_items;
};

} // namespace StandalonePages
