/*
 * Turns constant tables of control rows into Qt widgets laid out in group boxes. BuildPage walks a
 * table once: a section row opens a new box, a row with First 0 joins the box's form layout, and a
 * numbered row becomes a column of a grid, with CreateControl making the widgets. BuildPanels runs
 * BuildPage for several panels and can nest one in an earlier one. RowEditLength works out an
 * edit's length limit from a table of data records.
 */
#include "foundation/PageBuilder.h"

#include "platform/IPAddressEdit.h"
#include "platform/MaskEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/StaticText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QWidget* CreateControl(const TControlRow& s, const QString& Name, QWidget* Parent,
                       const TPageKnowledge& Knowledge) {
    QWidget* w = nullptr;
    const QString caption = s.Caption ? QString::fromUtf8(s.Caption) : QString();
    switch (s.Type) {
    case TCtl::Check:
        w = new QCheckBox(caption, Parent);
        break;
    case TCtl::Edit: {
        auto* edit = new QLineEdit(Parent);
        // A length of 0 leaves Qt's own default limit in force.
        if (Knowledge.EditLength)
            if (const int n = Knowledge.EditLength(Name)) edit->setMaxLength(n);
        w = edit;
        break;
    }
    case TCtl::ReadOnly: {
        auto* edit = new QLineEdit(Parent);
        edit->setReadOnly(true);
        w = edit;
        break;
    }
    case TCtl::Spin: {
        auto* spin = new TSpinEdit(Parent);
        spin->SetRange(s.Min, s.Max);
        w = spin;
        break;
    }
    case TCtl::Combo:
        w = new QComboBox(Parent);
        break;
    case TCtl::Radio:
        w = new TRadioGroup(Parent);
        static_cast<TRadioGroup*>(w)->setTitle(caption);
        break;
    case TCtl::IP:
        w = new TIPAddressEdit(Parent);
        break;
    case TCtl::Mask: {
        auto* edit = new TMaskEdit(Parent);
        edit->SetEditMask(QStringLiteral("00:00:00"));
        w = edit;
        break;
    }
    case TCtl::Button:
        w = new QPushButton(caption.isEmpty() ? QStringLiteral("...") : caption, Parent);
        // As wide as its caption, not as its row or column.
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        break;
    case TCtl::Panel:
        w = new QWidget(Parent);
        break;
    case TCtl::Text:
        w = new TStaticText(Parent);
        break;
    case TCtl::Section:
        break;
    }
    if (!w) return nullptr;
    // The name is set before FillChoice runs, so the callback can tell controls apart by it.
    w->setObjectName(Name);
    if (Knowledge.FillChoice && s.Items != 0) Knowledge.FillChoice(w, s.Items);
    if (s.Hidden) w->setVisible(false);
    return w;
}

namespace {

QString MemberName(const TControlRow& s, int n) {
    return QString::fromLatin1(s.Key) + QString::number(n);
}

// A control without a caption (a button, a panel) gets an empty label, never its name.
QString CaptionOf(const TControlRow& s) {
    return s.Caption ? QString::fromUtf8(s.Caption) : QString();
}

} // namespace

void BuildPage(QWidget* Page, std::span<const TControlRow> Entries, const TPageKnowledge& Knowledge,
               const std::function<QString(int)>& RowCaption) {
    // Page must not have a layout yet, as Qt does not replace an installed one.
    auto* pageLayout = new QVBoxLayout(Page);
    QWidget* box = Page;
    QFormLayout* singles = nullptr;
    QGridLayout* grid = nullptr;
    int gridFirst = -1, gridLast = -1, gridColumn = 0;

    // A box that got no control (the first one, when the table starts with a section) goes.
    QGroupBox* current = nullptr;
    bool used = false;
    auto newBox = [&](const QString& Title) {
        // Here used still speaks of the previous box, so this test has to come before the reset.
        // Deleting the box also takes it out of pageLayout.
        if (current && !used) delete current;
        used = false;
        auto* group = new QGroupBox(Title, Page);
        current = group;
        pageLayout->addWidget(group);
        auto* layout = new QVBoxLayout(group);
        box = group;
        singles = new QFormLayout;
        layout->addLayout(singles);
        // Forces a new grid after a section even when the next family has the same number range.
        grid = nullptr;
    };
    newBox(QString());

    for (const TControlRow& s : Entries) {
        if (s.Type == TCtl::Section) {
            newBox(QString::fromUtf8(s.Key));
            continue;
        }
        used = true;
        // Single controls stand above the grids of their box wherever they come in the table,
        // since singles was added to the box's layout first.
        if (s.First == 0) {
            QWidget* w = CreateControl(s, QString::fromLatin1(s.Key), box, Knowledge);
            // A check box, a radio group and a button carry their caption themselves.
            if (s.Type == TCtl::Check || s.Type == TCtl::Radio || s.Type == TCtl::Button)
                singles->addRow(w);
            else if (!s.Hidden)
                singles->addRow(CaptionOf(s), w);
            continue;
        }
        // A single control between two families of the same range does not end the grid; the
        // second family still joins it.
        if (!grid || s.First != gridFirst || s.Last != gridLast) {
            grid = new QGridLayout;
            static_cast<QVBoxLayout*>(box->layout())->addLayout(grid);
            gridFirst = s.First;
            gridLast = s.Last;
            // Row 0 holds the family captions and column 0 the row captions, so members start at
            // row 1: for numbers 5 to 8, member 5 goes to row 1 and member 8 to row 4.
            gridColumn = 1;
            for (int n = s.First; n <= s.Last; ++n)
                grid->addWidget(new QLabel(RowCaption ? RowCaption(n) : QString::number(n), box),
                                n - s.First + 1, 0);
        }
        if (!s.Hidden) grid->addWidget(new QLabel(CaptionOf(s), box), 0, gridColumn);
        for (int n = s.First; n <= s.Last; ++n) {
            QWidget* w = CreateControl(s, MemberName(s, n), box, Knowledge);
            if (!s.Hidden) grid->addWidget(w, n - s.First + 1, gridColumn);
        }
        // A hidden family takes no column, so the next visible one leaves no gap.
        if (!s.Hidden) ++gridColumn;
    }
    if (current && !used) delete current;
    pageLayout->addStretch();
}

void BuildPanels(QWidget* Page, std::initializer_list<TPanelRow> Panels,
                 const TPageKnowledge& Knowledge) {
    auto* layout = new QVBoxLayout(Page);
    for (const TPanelRow& p : Panels) {
        auto* panel = new QWidget(Page);
        if (p.Name) panel->setObjectName(QLatin1String(p.Name));
        BuildPage(panel, p.Controls, Knowledge);
        // A name that is not on the page yet finds no holder, and the panel goes to the page's own
        // column. A holder must be a panel built here, since the layout BuildPage gave it is used
        // below.
        QWidget* holder = p.Inside ? Page->findChild<QWidget*>(QLatin1String(p.Inside)) : nullptr;
        if (holder) {
            panel->setParent(holder);
            holder->layout()->addWidget(panel);
        } else {
            layout->addWidget(panel);
        }
    }
    layout->addStretch();
}

// The first row with the name decides. A dkShortText row with Param2 32 allows 31 characters and a
// dkHexBlock row with Param2 8 allows 16; a result of 0 makes CreateControl set no limit.
int RowEditLength(const TDataRecs& Recs, const QString& Name) {
    for (const TDataRec& row : Recs) {
        if (row.Name.compare(Name, Qt::CaseInsensitive) != 0) continue;
        switch (row.Kind) {
        case dkShortText:
            return row.Param2 > 0 ? row.Param2 - 1 : 0;
        case dkPaddedText:
        case dkBCDText:
            return row.Param2;
        case dkHexBlock:
            return 2 * row.Param2;
        default:
            return 0;
        }
    }
    return 0;
}
