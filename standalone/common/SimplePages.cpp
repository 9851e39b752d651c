/*
 * Builds settings pages from tables of control rows. Group and Grid walk their entries, form each
 * object name with MemberName and let Control create the widget, then place it with its caption or
 * title. Control asks the program's item callback for the contents of combos and radio groups,
 * using the family key from FamilyOf. ScrolledPage supplies the layout into which finished groups
 * can be put. Widgets are created with a Qt parent, or handed to one, which then owns them.
 */
#include "standalone/common/SimplePages.h"

#include "foundation/ModTools.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace StandalonePages {

namespace {

// Last = 0 leaves the key bare; any other value appends the number, so even a family with Last = 1
// gets a name ending in 1.
QString MemberName(const TControlRow& Entry, int N) {
    return QLatin1String(Entry.Key) + (Entry.Last == 0 ? QString() : QString::number(N));
}

} // namespace

// Strips every trailing digit: "cmWeRR12" becomes "cmWeRR". A single control whose own key ends in
// a digit loses it too, so its items must be listed under the shortened key. A name made of digits
// alone gives an empty string.
QString FamilyOf(const QString& Name) {
    int end = static_cast<int>(Name.size());
    while (end > 0 && Name[end - 1].isDigit())
        --end;
    return Name.left(end);
}

QWidget* TPageBuilder::Control(const TControlRow& Entry, const QString& Name,
                               QWidget* Parent) const {
    QWidget* w = nullptr;
    switch (Entry.Kind) {
    case TControlKind::Check:
        w = new QCheckBox(Parent);
        break;
    case TControlKind::Edit: {
        auto* edit = new QLineEdit(Parent);
        // Without a positive Max the edit keeps Qt's default length limit.
        if (Entry.Max > 0) edit->setMaxLength(Entry.Max);
        w = edit;
        break;
    }
    case TControlKind::Spin: {
        auto* spin = new TSpinEdit(Parent);
        spin->SetRange(Entry.Min, Entry.Max);
        spin->setToolTip(QStringLiteral("%1..%2").arg(Entry.Min).arg(Entry.Max));
        w = spin;
        break;
    }
    case TControlKind::Numbers: {
        auto* edit = new QLineEdit(Parent);
        edit->setReadOnly(true);
        w = edit;
        break;
    }
    case TControlKind::Button:
        w = new QPushButton(QStringLiteral("..."), Parent);
        w->setMaximumWidth(32);
        break;
    case TControlKind::Combo: {
        auto* combo = new QComboBox(Parent);
        // Each item carries its option value besides its text, so a choice need not be identified
        // by its position.
        for (const TDeviceOption& o : m_items(FamilyOf(Name)))
            AddComboItem(combo, QString::fromUtf8(o.Text), o.Value);
        w = combo;
        break;
    }
    case TControlKind::Radio: {
        auto* group = new TRadioGroup(Parent);
        for (const TDeviceOption& o : m_items(FamilyOf(Name)))
            group->AddItem(QString::fromUtf8(o.Text), o.Value);
        w = group;
        break;
    }
    }
    w->setObjectName(Name);
    return w;
}

QGroupBox* TPageBuilder::Group(QWidget* Page, const char* Name, const char* Title,
                               const QList<TControlRow>& Entries) const {
    auto* box = new QGroupBox(QString::fromUtf8(Title), Page);
    if (Name) box->setObjectName(QLatin1String(Name));
    auto* form = new QFormLayout(box);
    for (const TControlRow& s : Entries) {
        // A single control (Last = 0) still needs one pass; its n is then used neither in the name
        // nor in the caption.
        for (int n = 1; n <= (s.Last == 0 ? 1 : s.Last); ++n) {
            QWidget* w = Control(s, MemberName(s, n), box);
            QString caption = QString::fromUtf8(s.Caption ? s.Caption : s.Key);
            if (s.Last != 0) caption += QLatin1Char(' ') + QString::number(n);
            if (s.Kind == TControlKind::Radio) static_cast<QGroupBox*>(w)->setTitle(caption);
            if (s.Kind == TControlKind::Check) static_cast<QCheckBox*>(w)->setText(caption);
            // Check boxes and radio groups show their caption themselves, so they take the whole
            // row; a label beside them would repeat it.
            if (s.Kind == TControlKind::Radio || s.Kind == TControlKind::Check)
                form->addRow(w);
            else
                form->addRow(caption, w);
        }
    }
    return box;
}

QGroupBox* TPageBuilder::Grid(QWidget* Page, const char* Name, const char* Title, int Count,
                              const QList<TControlRow>& Entries) const {
    auto* box = new QGroupBox(QString::fromUtf8(Title), Page);
    if (Name) box->setObjectName(QLatin1String(Name));
    auto* grid = new QGridLayout(box);
    // Row 0 and column 0 are kept for titles and numbers, so member n sits in row n.
    for (int n = 1; n <= Count; ++n)
        grid->addWidget(new QLabel(QString::number(n), box), n, 0);
    int column = 1;
    for (const TControlRow& s : Entries) {
        auto* title = new QLabel(QString::fromUtf8(s.Caption ? s.Caption : ""), box);
        title->setObjectName(QStringLiteral("laTitle") + QLatin1String(s.Key));
        grid->addWidget(title, 0, column);
        TControlRow member = s;
        // Count overrides the entry's own Last. Were Last left at 0, MemberName would add no
        // number and the whole column would share one object name.
        member.Last = Count;
        for (int n = 1; n <= Count; ++n)
            grid->addWidget(Control(member, MemberName(member, n), box), n, column);
        ++column;
    }
    return box;
}

// Call it once per page, after the page has its object name, since the inner widget's name is
// derived from it: "Page1" gives "Page1Box".
QVBoxLayout* TPageBuilder::ScrolledPage(QWidget* Page) {
    auto* outer = new QVBoxLayout(Page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(Page);
    // Lets the inner widget fill the viewport and grow with the rows added later, instead of
    // keeping its initial size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent because setWidget hands its ownership to the scroll area.
    auto* inner = new QWidget;
    inner->setObjectName(Page->objectName() + QStringLiteral("Box"));
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    return new QVBoxLayout(inner);
}

} // namespace StandalonePages
