#include "QX417PageBuilder.h"

#include "QX417Defs.h"
#include "foundation/ModTools.h"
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
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

void AddTexts(QComboBox* Combo, TRadioGroup* Group, std::initializer_list<const char*> Texts) {
    int i = 0;
    for (const char* t : Texts) {
        const QString text = QString::fromUtf8(t);
        if (Combo) AddComboItem(Combo, text, i);
        if (Group) Group->AddItem(text, i);
        ++i;
    }
}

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
    const TDataRec* row = FindDataRec(QX417DataRecs(), Name);
    if (!row) return 0;
    switch (row->Kind) {
    case dkShortText:
        return row->Param2 > 0 ? row->Param2 - 1 : 0;
    case dkPaddedText:
    case dkBCDText:
        return row->Param2;
    case dkHexBlock:
        return 2 * row->Param2;
    default:
        return 0;
    }
}

QWidget* CreateControl(const TControlSpec& s, const QString& Name, QWidget* Parent) {
    QWidget* w = nullptr;
    const QString caption = s.Caption ? QString::fromUtf8(s.Caption) : QString();
    switch (s.Type) {
    case TCtl::Check:
        w = new QCheckBox(caption, Parent);
        break;
    case TCtl::Edit: {
        auto* edit = new QLineEdit(Parent);
        if (const int n = EditLength(Name)) edit->setMaxLength(n);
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
    case TCtl::Combo: {
        auto* combo = new QComboBox(Parent);
        w = combo;
        break;
    }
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
    w->setObjectName(Name);
    FillChoice(w, s.Items);
    if (s.Hidden) w->setVisible(false);
    return w;
}

QString MemberName(const TControlSpec& s, int n) {
    return QString::fromLatin1(s.Key) + QString::number(n);
}

// A control without a caption (a button, a panel) gets an empty label, never its name.
QString CaptionOf(const TControlSpec& s) {
    return s.Caption ? QString::fromUtf8(s.Caption) : QString();
}

} // namespace

void FillChoice(QWidget* Control, TItems Items) {
    auto* combo = qobject_cast<QComboBox*>(Control);
    auto* group = qobject_cast<TRadioGroup*>(Control);
    if (!combo && !group) return;
    switch (Items) {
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

void BuildPage(QWidget* Page, std::span<const TControlSpec> Specs) {
    auto* pageLayout = new QVBoxLayout(Page);
    QWidget* box = Page;
    QFormLayout* singles = nullptr;
    QGridLayout* grid = nullptr;
    int gridFirst = -1, gridLast = -1, gridColumn = 0;

    // A box that got no control (the first one, when the table starts with a section) goes.
    QGroupBox* current = nullptr;
    bool used = false;
    auto newBox = [&](const QString& Title) {
        if (current && !used) delete current;
        used = false;
        auto* group = new QGroupBox(Title, Page);
        current = group;
        pageLayout->addWidget(group);
        auto* layout = new QVBoxLayout(group);
        box = group;
        singles = new QFormLayout;
        layout->addLayout(singles);
        grid = nullptr;
    };
    newBox(QString());

    for (const TControlSpec& s : Specs) {
        if (s.Type == TCtl::Section) {
            newBox(QString::fromUtf8(s.Key));
            continue;
        }
        used = true;
        if (s.First == 0) {
            QWidget* w = CreateControl(s, QString::fromLatin1(s.Key), box);
            // A check box, a radio group and a button carry their caption themselves.
            if (s.Type == TCtl::Check || s.Type == TCtl::Radio || s.Type == TCtl::Button)
                singles->addRow(w);
            else if (!s.Hidden)
                singles->addRow(CaptionOf(s), w);
            continue;
        }
        if (!grid || s.First != gridFirst || s.Last != gridLast) {
            grid = new QGridLayout;
            static_cast<QVBoxLayout*>(box->layout())->addLayout(grid);
            gridFirst = s.First;
            gridLast = s.Last;
            gridColumn = 1;
            for (int n = s.First; n <= s.Last; ++n)
                grid->addWidget(new QLabel(QString::number(n), box), n - s.First + 1, 0);
        }
        if (!s.Hidden) grid->addWidget(new QLabel(CaptionOf(s), box), 0, gridColumn);
        for (int n = s.First; n <= s.Last; ++n) {
            QWidget* w = CreateControl(s, MemberName(s, n), box);
            if (!s.Hidden) grid->addWidget(w, n - s.First + 1, gridColumn);
        }
        if (!s.Hidden) ++gridColumn;
    }
    if (current && !used) delete current;
    pageLayout->addStretch();
}

QHBoxLayout* BuildSheetSwitches(QWidget* Panel, const char* MonName, const char* ClnName) {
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
        BuildPage(rows, s.Specs);
        sheetLayout->addWidget(rows);
        sheets->addTab(sheet, QString::fromUtf8(s.Caption));
    }
    return sheets;
}
