/*
 * Turns the item-set codes of the row tables into combo box and radio group entries, and builds
 * notification sheets with their switch buttons. QX417PageKnowledge bundles FillChoice and
 * EditLength, and the short BuildPage overload hands that bundle to the shared builder along with
 * a page's rows. FillChoice numbers its entries by position or takes explicit values from a choice
 * list. BuildNotificationSheets fills its two sheets through the same BuildPage, so their choices
 * and edit limits come by the same path. Widgets get object names here but no signal connections.
 */
#include "QX417PageBuilder.h"

#include "QX417Defs.h"
#include "foundation/ModTools.h"
#include "platform/RadioGroup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The value of an entry is its position, so the order of Texts is part of the meaning: "+ 1"
// carries 0 and "- 1" carries 1. Insert new texts at the end, or the existing values shift.
void AddTexts(QComboBox* Combo, TRadioGroup* Group, std::initializer_list<const char*> Texts) {
    int i = 0;
    for (const char* t : Texts) {
        const QString text = QString::fromUtf8(t);
        if (Combo) AddComboItem(Combo, text, i);
        if (Group) Group->AddItem(text, i);
        ++i;
    }
}

// Unlike AddTexts, the value comes from the item itself, so reordering a list changes the display
// but not the values.
void AddChoices(QComboBox* Combo, TRadioGroup* Group, const TChoiceList& List) {
    for (const TChoiceItem& item : List) {
        const QString text = QString::fromUtf8(item.Text);
        if (Combo) AddComboItem(Combo, text, item.Value);
        if (Group) Group->AddItem(text, item.Value);
    }
}

// The length limit an edit takes from its row: the text of a length-byte field is one shorter
// than the field, a hex block has two digits a byte.
int EditLength(const QString& Name) {
    return RowEditLength(QX417DataRecs(), Name);
}

} // namespace

const TPageKnowledge& QX417PageKnowledge() {
    // Built once, on the first call; the returned reference stays valid for the rest of the run.
    static const TPageKnowledge knowledge{FillChoice, EditLength};
    return knowledge;
}

void FillChoice(QWidget* Control, uint8_t Items) {
    auto* combo = qobject_cast<QComboBox*>(Control);
    auto* group = qobject_cast<TRadioGroup*>(Control);
    // At most one of the two casts succeeds, which is why the helpers test both pointers; a
    // control of another kind is left alone.
    if (!combo && !group) return;
    switch (static_cast<TItems::TItemSet>(Items)) {
    case TItems::None:
        break;
    case TItems::LineTypes:
        AddTexts(combo, group, {"NO", "NC"});
        break;
    case TItems::Partition12:
        AddTexts(combo, group, {"1", "2"});
        break;
    case TItems::InputFunctions:
        AddChoices(combo, group, InputFunctionChoices);
        break;
    case TItems::OutputFunctions:
        AddChoices(combo, group, OutputFunctionChoices);
        break;
    case TItems::OutPartitions:
        AddChoices(combo, group, PartitionChoices);
        break;
    case TItems::MonitoringKinds:
        AddChoices(combo, group, MonitoringNotifyChoices);
        break;
    case TItems::UserSms:
        AddChoices(combo, group, UserSmsChoices);
        break;
    case TItems::TrackedLines:
        for (int j = 1; j <= QX417Counts.Inputs; ++j) {
            if (combo) AddComboItem(combo, QString::number(j), j - 1);
            if (group) group->AddItem(QString::number(j), j - 1);
        }
        break;
    case TItems::APNProto:
        AddTexts(combo, group, {"Prywatny", "Publiczny"});
        break;
    case TItems::OutputBehaviour:
        AddTexts(combo, group, {"monost.", "bistab."});
        break;
    case TItems::DuressDigit:
        AddTexts(combo, group, {"+ 1", "- 1"});
        break;
    case TItems::SmsArming:
        AddTexts(combo, group, {"z dowolnego telefonu", "tylko z uprawnionego telefonu"});
        break;
    case TItems::AccessCln:
        AddTexts(combo, group,
                 {"Dostęp zdalny nieaktywny", "Weryfikuj tylko kod dostępu",
                  "Weryfikuj kod dostępu i numer telefonu z listy"});
        break;
    case TItems::AccessSrv:
        AddTexts(combo, group,
                 {"Dostęp zdalny nieaktywny", "Weryfikuj tylko kod dostępu",
                  "Weryfikuj kod dostępu i IP"});
        break;
    case TItems::PartitionCount:
        AddTexts(combo, group, {"1 strefa", "2 strefy"});
        break;
    case TItems::WorkMode:
        AddTexts(combo, group, {"Nadajnik GSM", "Centralka z nadajnikiem GSM"});
        break;
    case TItems::Bit:
        AddTexts(combo, group, {"0", "1"});
        break;
    }
}

QHBoxLayout* BuildSheetSwitches(QWidget* Panel, const char* MonName, const char* ClnName) {
    // The layout starts without a parent; the caller must put it into another layout, which then
    // owns it.
    auto* switches = new QHBoxLayout;
    for (auto [name, text] : {std::pair{MonName, "Monitoring"}, std::pair{ClnName, "Użytkownik"}}) {
        auto* button = new QToolButton(Panel);
        button->setObjectName(QLatin1String(name));
        button->setText(QString::fromUtf8(text));
        button->setCheckable(true);
        switches->addWidget(button);
    }
    switches->addStretch();
    return switches;
}

QTabWidget* BuildNotificationSheets(QWidget* Panel, const char* TabsName,
                                    const TNotificationSheet (&Sheets)[2]) {
    auto* sheets = new QTabWidget(Panel);
    sheets->setObjectName(QLatin1String(TabsName));
    sheets->tabBar()->hide();
    for (const TNotificationSheet& s : Sheets) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QLatin1String(s.Name));
        auto* sheetLayout = new QVBoxLayout(sheet);
        auto* head = new QLabel(QStringLiteral("Powiadomienie GSM"), sheet);
        head->setObjectName(QLatin1String(s.Header));
        sheetLayout->addWidget(head);
        auto* rows = new QWidget(sheet);
        rows->setObjectName(QLatin1String(s.Rows));
        BuildPage(rows, s.Entries);
        sheetLayout->addWidget(rows);
        // addTab gives the so far parentless sheet its owner; the order of Sheets becomes the tab
        // index.
        sheets->addTab(sheet, QString::fromUtf8(s.Caption));
    }
    return sheets;
}
