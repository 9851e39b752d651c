/*
 * Builds the Qt widgets of settings pages from short field descriptions: form rows, numbered
 * grids, radio groups and larger ready-made groups. The TLayout methods turn each described field
 * into a widget through Control, which adds combo choices, range tooltips and fixed widths;
 * AddRows, FamilyGrid and ReportGrid then place the results. Object names tie the parts together:
 * choices are looked up by name, and the preset buttons and HideWithLabel find their targets by
 * name. The builders only read the layout's m_items and m_length. For a scrolling page,
 * ScrolledPage comes first and Inner then gives the parent for its contents. The free functions
 * supply rows, forms, groups and marks, and hide a control together with its label.
 */
#include "standalone/common/PageLayout.h"

#include "foundation/ModTools.h"
#include "foundation/PageBuilder.h"
#include "platform/RadioGroup.h"
#include "standalone/common/StandaloneFrame.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace PageLayout {

namespace {

// The SMS-centre numbers of the preset buttons, in international form.
constexpr struct {
    const char* Name;
    const char* Caption;
    // Serves both as the button's tooltip and as the text put into edSMSCenter on a click.
    const char* Number;
} SmsCentres[] = {
    {"Button2", "Operator 1", "+48602951111"},
    {"Button3", "Operator 2", "+48601000310"},
    {"Button5", "Operator 3", "+48790998250"},
};

// Each choice carries its own value, independent of its place in the list: GPRS stands first in
// rgTrybKom but has value 2, CLIP/SMS second with value 0. Reordering the entries changes the
// display, not the values.
const struct {
    // The control name without its trailing number. A family that itself ended in a digit would
    // not be found through FamilyOf, which strips every trailing digit.
    const char* Family;
    TDeviceOptions Items;
} SharedLists[] = {
    {"rgTrybKom", {{"GPRS", 2}, {"CLIP/SMS", 0}}},
    {"cmWeTyp", {{"NO", 0}, {"NC", 1}}},
    {"cmWyTyp", {{"monostabilne", 0}, {"bistabilne", 1}}},
    {"cmWyMonoBi", {{"monostabilne", 0}, {"bistabilne", 1}}},
    {"cmAPNProto", {{"Prywatny", 0}, {"Publiczny", 1}}},
    {"rbAccessCln",
     {{"Dostęp zdalny nieaktywny", 0},
      {"Weryfikuj tylko kod dostępu", 1},
      {"Weryfikuj kod dostępu i numer telefonu z listy", 2}}},
    {"rbAccessSrv",
     {{"Dostęp zdalny nieaktywny", 0},
      {"Weryfikuj tylko kod dostępu", 1},
      {"Weryfikuj kod dostępu i IP", 2}}},
};

} // namespace

// Compares the whole family name, case included, and returns an empty list for a name not in the
// table. Numbered controls must go through FamilyOf first.
TDeviceOptions SharedChoiceItems(const QString& Family) {
    for (const auto& l : SharedLists)
        if (Family == QLatin1String(l.Family)) return l.Items;
    return {};
}

// One block of four adjacent grid columns: check box, code, numbers, button. The group heading
// hangs on the first column and spans 4, so a column added here needs a wider span too.
QList<TColumn> ReportColumns(const TReportColumns& R) {
    return {{"", {R.Check, TKind::Check, nullptr, 0, 0, 18}, R.Group, 4},
            {R.CodeTitle, {R.Code, TKind::Edit, nullptr, 0, 0, R.CodeWidth}},
            {"Telefony\nCLIP/SMS", {R.Numbers, TKind::Numbers, nullptr, 0, 0, R.NumbersWidth}},
            {"", {R.Button, TKind::Button, nullptr, 0, 0, 24}}};
}

// Two blocks side by side, eight columns in all. Passed alone to FamilyGrid, the first block takes
// grid columns 1 to 4 and the second 5 to 8.
QList<TColumn> InputReportColumns(int CodeWidth, int NumbersWidth) {
    return ReportColumns({"Wyzwolenie", "cbWeA", "Kod", "edSBLongWeA", CodeWidth, "edSBNumA",
                          NumbersWidth, "bbWeA"}) +
           ReportColumns({"Powrót", "cbWeP", "Kod", "edSBLongWeP", CodeWidth, "edSBNumP",
                          NumbersWidth, "bbWeP"});
}

// Cuts all digits off the end: "cmWeTyp12" gives "cmWeTyp", a name without a final digit comes
// back unchanged, and one made of digits only gives an empty string.
QString FamilyOf(const QString& Name) {
    qsizetype end = Name.size();
    while (end > 0 && Name[end - 1].isDigit())
        --end;
    return Name.left(end);
}

QWidget* TLayout::Control(const TField& F, const QString& Name, QWidget* Parent) const {
    if (F.Kind == TKind::Text) {
        auto* text = new QLabel(QString::fromUtf8(F.Label), Parent);
        text->setObjectName(Name);
        return text;
    }
    // Indexed by the numeric value of F.Kind, so the entries must keep the order of the TKind
    // enumerators. A new kind needs an entry here or its own branch above, as Text has.
    static constexpr TCtl Types[] = {TCtl::Check, TCtl::Edit,     TCtl::Spin,  TCtl::IP,
                                     TCtl::Combo, TCtl::ReadOnly, TCtl::Button};
    TControlRow row{F.Name};
    row.Type = Types[static_cast<int>(F.Kind)];
    row.Min = F.Min;
    row.Max = F.Max;
    row.Caption = F.Label;
    TPageKnowledge knowledge;
    knowledge.EditLength = m_length;
    QWidget* w = CreateControl(row, Name, Parent, knowledge);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Bases the size hint on a minimum length instead of the longest item, so long choices do
        // not widen the page.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // All numbered combos of a family share one list: "cmAPNProto1" and "cmAPNProto2" both ask
        // for "cmAPNProto". Without a lookup function the combo gets no items here.
        if (m_items)
            for (const TDeviceOption& i : m_items(FamilyOf(Name)))
                AddComboItem(combo, QString::fromUtf8(i.Text), i.Value);
    }
    if (F.Kind == TKind::Spin) w->setToolTip(QStringLiteral("%1 - %2").arg(F.Min).arg(F.Max));
    // Equal minimum and maximum fix the width; 0 leaves it to the layout.
    if (F.Width > 0) {
        w->setMinimumWidth(F.Width);
        w->setMaximumWidth(F.Width);
    }
    return w;
}

// Adds one form row per field, in the order given. A field named in Marks gets a mark to its
// right; Buddies ties each label to its control, which ShowWithLabel needs to find the label.
void TLayout::AddRows(QFormLayout* Form, QWidget* Parent, std::initializer_list<TField> Fields,
                      TMarks Marks, bool Buddies) const {
    for (const TField& f : Fields) {
        QWidget* w = Control(f, QLatin1String(f.Name), Parent);
        // A check box shows its label as its own caption, so it takes the whole row. It skips the
        // mark lookup below, so a mark given for a check box has no effect.
        if (f.Kind == TKind::Check) {
            Form->addRow(w);
            continue;
        }
        QWidget* field = w;
        for (const auto& [control, mark] : Marks)
            if (qstrcmp(control, f.Name) == 0) {
                // A form row takes one field widget, so the control and its mark move into a
                // holder. Each match builds a new holder, so list a control at most once in Marks.
                field = new QWidget(Parent);
                auto* row = new QHBoxLayout(field);
                row->setContentsMargins(0, 0, 0, 0);
                w->setParent(field);
                row->addWidget(w, 1);
                row->addWidget(Mark(mark, field));
            }
        auto* label = new QLabel(QString::fromUtf8(f.Label), Parent);
        // The buddy is the control itself, not the holder around it, because ShowWithLabel
        // compares the buddy with the control.
        if (Buddies) label->setBuddy(w);
        Form->addRow(label, field);
    }
}

// Grid row 0 holds the group headings, row 1 the column titles, and item n stands in row n + 1, so
// item 1 is in row 2. Column 0 holds the item numbers. Box must not have a layout yet.
QGridLayout* TLayout::FamilyGrid(QWidget* Box, const char* NumberName, int Count,
                                 const QList<TColumn>& Columns, const QString& NumberPrefix) const {
    auto* grid = new QGridLayout(Box);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(6, 4, 6, 4);
    for (int n = 1; n <= Count; ++n) {
        auto* number = new QLabel(NumberPrefix + QString::number(n), Box);
        // Without NumberName the number labels stay unnamed and cannot be found by name later.
        if (NumberName) number->setObjectName(QLatin1String(NumberName) + QString::number(n));
        grid->addWidget(number, n + 1, 0);
    }
    QFont small = Box->font();
    small.setPointSizeF(small.pointSizeF() - 1);
    int column = 1;
    for (const TColumn& c : Columns) {
        if (c.Group) {
            auto* group = new QLabel(QString::fromUtf8(c.Group), Box);
            group->setAlignment(Qt::AlignCenter);
            group->setFont(small);
            grid->addWidget(group, 0, column, 1, c.Span);
        }
        auto* title = new QLabel(QString::fromUtf8(c.Title), Box);
        // Built from the family name, so each title can be found by name, for example
        // "laTitlecbWeA" above the cbWeA column.
        title->setObjectName(QStringLiteral("laTitle") + QLatin1String(c.Field.Name));
        title->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        title->setFont(small);
        grid->addWidget(title, 1, column);
        for (int n = 1; n <= Count; ++n)
            grid->addWidget(Control(c.Field, QLatin1String(c.Field.Name) + QString::number(n), Box),
                            n + 1, column);
        ++column;
    }
    // The column counter now points one past the last column. Stretching that empty column takes
    // up spare width and keeps the real ones packed to the left.
    grid->setColumnStretch(column, 1);
    return grid;
}

// Looks the choices up by the full Name, without FamilyOf, so a name with a number at its end
// would need a list of its own.
TRadioGroup* TLayout::Radio(QWidget* Parent, const char* Name, const char* Title) const {
    auto* group = new TRadioGroup(Parent);
    group->setObjectName(QLatin1String(Name));
    group->setTitle(QString::fromUtf8(Title));
    if (m_items)
        for (const TDeviceOption& i : m_items(QLatin1String(Name)))
            group->AddItem(QString::fromUtf8(i.Text), i.Value);
    return group;
}

// Sets the groups side by side at the top left of a scrolled page; each pair holds an object name
// and a title. The two stretches take the spare space to the right and below.
void TLayout::ModePage(QWidget* Page, TTitles Groups) const {
    QVBoxLayout* l = ScrolledPage(Page);
    QHBoxLayout* row = Row();
    for (const auto& g : Groups)
        row->addWidget(Radio(Inner(l), g.first, g.second));
    row->addStretch();
    l->addLayout(row);
    l->addStretch();
}

// N is appended to every control name and picks the title: 1 is the primary connection, any other
// value the reserve one. With N 2 the address field is edRemoteIP2 and its mark is MarkPrefix
// followed by "RemoteIP2".
QGroupBox* TLayout::ApnGroup(QWidget* Parent, int N, const char* Name, const char* MarkPrefix,
                             bool Buddies) const {
    QGroupBox* box = Group(Name, N == 1 ? "Połączenie podstawowe" : "Połączenie rezerwowe", Parent);
    const QByteArray s = QByteArray::number(N), marks = MarkPrefix;
    // These arrays own the characters that the fields and marks below point to, so they must live
    // until AddRows returns.
    const QByteArray ip = "edRemoteIP" + s, port = "edRemotePort" + s, apn = "edNazwaAPN" + s,
                     user = "edUzytkownikAPN" + s, pass = "edHasloAPN" + s,
                     proto = "cmAPNProto" + s, cipher = "cbUseCipher" + s,
                     ipMark = marks + "RemoteIP" + s, apnMark = marks + "NazwaAPN" + s;
    AddRows(Form(box), box,
            {{ip.constData(), TKind::IP, "Adres IP"},
             {port.constData(), TKind::Spin, "Port", 0, 65535, 70},
             {apn.constData(), TKind::Edit, "Nazwa APN"},
             {user.constData(), TKind::Edit, "Użytkownik"},
             {pass.constData(), TKind::Edit, "Hasło"},
             {proto.constData(), TKind::Combo, "Rodzaj APN"},
             {cipher.constData(), TKind::Check, "Szyfruj dane"}},
            {{ip.constData(), ipMark.constData()}, {apn.constData(), apnMark.constData()}},
            Buddies);
    return box;
}

// Only the first group's object name can be chosen; the second is always paAPN2. The check box for
// switching to the reserve set stands between them.
void TLayout::ApnSets(QVBoxLayout* Column, QWidget* Parent, const char* Primary,
                      const char* MarkPrefix, bool Buddies) const {
    Column->addWidget(ApnGroup(Parent, 1, Primary, MarkPrefix, Buddies));
    Column->addWidget(Control({"cbUzyjAPN2", TKind::Check,
                               "Przy braku połączenia z APN podstawowym przejść na rezerwowy"},
                              QStringLiteral("cbUzyjAPN2"), Parent));
    Column->addWidget(ApnGroup(Parent, 2, "paAPN2", MarkPrefix, Buddies));
}

// Only the first address field gets a mark, named by Mark. ClientNote may be null, which leaves
// the note out.
QGroupBox* TLayout::RemoteAccessGroup(QWidget* Parent, const char* Name, const char* Mark,
                                      bool ServerFirst, const char* ClientNote) const {
    QGroupBox* down = Group(Name, "Downloading", Parent);
    auto* layout = new QVBoxLayout(down);
    // Groups in a group: narrow margins.
    layout->setContentsMargins(4, 4, 4, 4);
    // The note belongs to the client group, so it stays right below it in either order.
    auto client = [&] {
        TRadioGroup* group =
            Radio(down, "rbAccessCln", "Połączenie inicjowane przez nadajnik (APN publiczny)");
        group->layout()->setContentsMargins(6, 4, 4, 4);
        layout->addWidget(group);
        if (!ClientNote) return;
        auto* note = new QLabel(QString::fromUtf8(ClientNote), down);
        note->setObjectName(QStringLiteral("laAccessClnNote"));
        note->setWordWrap(true);
        layout->addWidget(note);
    };
    auto server = [&] {
        TRadioGroup* group =
            Radio(down, "rbAccessSrv", "Połączenie inicjowane przez Tolverna (APN prywatny)");
        group->layout()->setContentsMargins(6, 4, 4, 4);
        layout->addWidget(group);
    };
    // The helpers create their widgets when called, so the call order sets both the place in the
    // layout and Qt's default Tab order.
    if (ServerFirst) {
        server();
        client();
    } else {
        client();
        server();
    }
    QGroupBox* allowed = Group("gbUprawnioneIP", "Uprawnione IP", down);
    AddRows(Form(allowed), allowed,
            {{"edUser1IP", TKind::IP, "Adres 1"},
             {"edUser2IP", TKind::IP, "Adres 2"},
             {"edUser1Port", TKind::Spin, "Port", 1024, 65535, 70}},
            {{"edUser1IP", Mark}});
    layout->addWidget(allowed);
    layout->addStretch();
    return down;
}

// The edSMSCenter name must stay as it is, because the preset buttons look the field up by that
// name when clicked.
void TLayout::GsmRows(QFormLayout* Form, QWidget* Box, TStandaloneFrame* Frame, const char* PinMark,
                      bool PresetsBeside) const {
    AddRows(Form, Box, {{"edPIN", TKind::Edit, "PIN karty SIM", 0, 0, 60}}, {{"edPIN", PinMark}});
    // Built by hand instead of with AddRows, since the preset buttons may have to share the row
    // with the field.
    QHBoxLayout* centreRow = Row();
    QWidget* centre = Control({"edSMSCenter", TKind::Edit, nullptr, 0, 0, PresetsBeside ? 150 : 0},
                              QStringLiteral("edSMSCenter"), Box);
    centreRow->addWidget(centre);
    auto* centreLabel = new QLabel(QStringLiteral("Centrum SMS"), Box);
    centreLabel->setBuddy(centre);
    Form->addRow(centreLabel, centreRow);
    // Beside the buttons the field was fixed at 150 pixels; otherwise its width is free and the
    // buttons get a full row below it.
    if (PresetsBeside) {
        centreRow->addLayout(SmsCentreButtons(Frame, Box));
        centreRow->addStretch();
    } else {
        Form->addRow(SmsCentreButtons(Frame, Box));
    }
    AddRows(Form, Box, {{"cbRoaming", TKind::Check, "Akceptuj roaming"}});
}

// The two numbers of each spin field are its limits, which Control also shows as a tooltip, such
// as "1 - 24" for the first one.
QGroupBox* TLayout::ProtectionsGroup(QWidget* Parent, const char* Name) const {
    QGroupBox* safety = Group(Name, "Zabezpieczenia", Parent);
    AddRows(Form(safety), safety,
            {{"edResetIlWyzw", TKind::Spin, "Reset ilości wyzwoleń wejść [h]", 1, 24, 60},
             {"edCzestSMS", TKind::Spin, "Czas blokowania wejść po wyzwoleniu [min]", 0, 9, 60},
             {"edHBIlPow", TKind::Spin, "Liczba prób komunikacji (CLIP/SMS)", 1, 10, 60},
             {"edMaxSMS", TKind::Spin, "Maks. liczba SMSów wysyłanych w ciągu 1 godz.", 1, 255, 60},
             {"cbBezZabezp", TKind::Check, "Bez zabezpieczeń"}});
    return safety;
}

// With TTestChoice::Action one combo selects the test, the CLIP length is a number in seconds and
// there is an extended report option. Otherwise GPRS and SMS/CLIP have separate combos and the
// CLIP length is a combo as well.
QGroupBox* TLayout::ActivityTestGroup(QWidget* Parent, const char* Name, TTestChoice Choice) const {
    const bool action = Choice == TTestChoice::Action;
    QGroupBox* test = Group(Name, "Test aktywności", Parent);
    auto* layout = new QVBoxLayout(test);
    auto* top = new QFormLayout;
    top->setVerticalSpacing(3);
    if (action)
        AddRows(top, test, {{"cmTestAction", TKind::Combo, "Rodzaj testu"}});
    else
        AddRows(top, test,
                {{"cmRodzPowGPRS", TKind::Combo, "GPRS"}, {"cmRodzPow", TKind::Combo, "SMS/CLIP"}});
    AddRows(top, test, {{"edSBKod8", TKind::Edit, "Kod testu"}});
    AddNumbersRow(top, test, "Telefony CLIP/SMS", "edSBNumTest", "bbTest");
    layout->addLayout(top);
    // In the Action form the minutes start at 1, so with 0 hours the shortest interval is one
    // minute. The other form also accepts 0 hours 0 minutes.
    const int leastMinutes = action ? 1 : 0;
    layout->addWidget(IntervalGroup(test, "gbTestGPRS", "Testy GPRS", "edHBGodzGPRS", "edHBMinGPRS",
                                    leastMinutes));
    QGroupBox* clip =
        IntervalGroup(test, "gbTest", "Testy SMS/CLIP", "edHBGodz", "edHBMin", leastMinutes);
    layout->addWidget(clip);
    auto* bottom = new QFormLayout;
    bottom->setVerticalSpacing(3);
    if (action) {
        QHBoxLayout* row = Row();
        // Its field has six bits: at most 63.
        QWidget* length =
            UnitSpin(row, clip, {"edDlugoscCLIP", TKind::Spin, nullptr, 15, 63, 50}, "s");
        row->addStretch();
        auto* label = new QLabel(QStringLiteral("Długość CLIP"), clip);
        label->setBuddy(length);
        // The cast relies on IntervalGroup giving its box a QFormLayout; with another layout type
        // there it would be invalid. The length row thus lands under the interval of the SMS/CLIP
        // group.
        static_cast<QFormLayout*>(clip->layout())->addRow(label, row);
    } else {
        AddRows(bottom, test, {{"cmDlugoscCLIP", TKind::Combo, "Długość CLIP"}});
    }
    AddRows(bottom, test, {{"cbTestOnRing", TKind::Check, "Odpowiadaj testem na dzwonienie"}});
    if (action) AddRows(bottom, test, {{"cbSN", TKind::Check, "Raport rozszerzony"}});
    layout->addLayout(bottom);
    layout->addStretch();
    return test;
}

// Hours run from 0 to 999 and minutes from LeastMinutes to 59. The box keeps a QFormLayout, to
// which ActivityTestGroup adds a row.
QGroupBox* TLayout::IntervalGroup(QWidget* Parent, const char* Name, const char* Title,
                                  const char* Hours, const char* Minutes, int LeastMinutes) const {
    QGroupBox* box = Group(Name, Title, Parent);
    QFormLayout* form = Form(box);
    form->setContentsMargins(6, 2, 6, 2);
    QHBoxLayout* row = Row();
    QWidget* hours = UnitSpin(row, box, {Hours, TKind::Spin, nullptr, 0, 999, 60}, "godz.");
    UnitSpin(row, box, {Minutes, TKind::Spin, nullptr, LeastMinutes, 59, 50}, "min.");
    row->addStretch();
    auto* label = new QLabel(QStringLiteral("Powtarzaj co"), box);
    // A label has one buddy, so the label of the row follows the hours field, not the minutes.
    label->setBuddy(hours);
    form->addRow(label, row);
    return box;
}

// The numbers field takes the spare width and the button stays 24 pixels wide. The label is the
// buddy of the numbers field, so ShowWithLabel on that field hides the label but not the button.
void TLayout::AddNumbersRow(QFormLayout* Form, QWidget* Box, const char* Label, const char* Numbers,
                            const char* Button) const {
    QHBoxLayout* row = Row();
    QWidget* numbers = Control({Numbers, TKind::Numbers}, QLatin1String(Numbers), Box);
    row->addWidget(numbers, 1);
    row->addWidget(Control({Button, TKind::Button, nullptr, 0, 0, 24}, QLatin1String(Button), Box));
    auto* label = new QLabel(QString::fromUtf8(Label), Box);
    label->setBuddy(numbers);
    Form->addRow(label, row);
}

// Row 0 holds the titles of columns 1 and 2; the check box captions in column 0 label the rows.
// NumbersName may be null when the title need not be found later.
QGridLayout* TLayout::ReportGrid(QWidget* Box, const QList<TReportRow>& Rows, int CodeWidth,
                                 const char* NumbersTitle, const char* NumbersName) const {
    auto* grid = new QGridLayout(Box);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    grid->addWidget(new QLabel(QStringLiteral("Kod raportu"), Box), 0, 1);
    auto* numbersTitle = new QLabel(QString::fromUtf8(NumbersTitle), Box);
    if (NumbersName) numbersTitle->setObjectName(QLatin1String(NumbersName));
    grid->addWidget(numbersTitle, 0, 2);
    int row = 1;
    for (const TReportRow& r : Rows) {
        // The order of the entries is the order of the columns, and must match the titles and
        // stretches set for columns 1 and 2.
        const TField fields[] = {{r.Check, TKind::Check, r.Caption},
                                 {r.Code, TKind::Edit, nullptr, 0, 0, CodeWidth},
                                 {r.Numbers, TKind::Numbers},
                                 {r.Button, TKind::Button, nullptr, 0, 0, 24}};
        int column = 0;
        for (const TField& f : fields)
            grid->addWidget(Control(f, QLatin1String(f.Name), Box), row, column++);
        ++row;
    }
    // With a free code width, spare space is shared one part to the code and two to the numbers. A
    // fixed code width leaves all of it to the numbers.
    if (CodeWidth == 0) grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 2);
    return grid;
}

// Appends the spin field, its unit and a small gap to Row, and returns the spin field so that the
// caller can make it the buddy of a label.
QWidget* TLayout::UnitSpin(QHBoxLayout* Row, QWidget* Parent, const TField& Spin,
                           const char* Unit) const {
    QWidget* spin = Control(Spin, QLatin1String(Spin.Name), Parent);
    Row->addWidget(spin);
    Row->addWidget(new QLabel(QString::fromUtf8(Unit), Parent));
    Row->addSpacing(6);
    return spin;
}

// The layout has no parent yet; the caller must add it to another layout, which then owns it.
QHBoxLayout* Row() {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    return row;
}

// Creates no input controls but moves the two that Frame already holds. Box becomes their parent
// and deletes them with itself, so Frame must not use the pointers after Box is gone. A second
// call would take them out of the first row.
void AccessCodeRow(QFormLayout* Form, TStandaloneFrame* Frame, QWidget* Box) {
    QHBoxLayout* row = Row();
    Frame->edKodDostepu->setParent(Box);
    Frame->bbChangeKodDostepu->setParent(Box);
    Frame->edKodDostepu->setFixedWidth(60);
    row->addWidget(Frame->edKodDostepu);
    row->addWidget(Frame->bbChangeKodDostepu);
    row->addStretch();
    auto* label = new QLabel(QStringLiteral("Kod dostępu"), Box);
    label->setBuddy(Frame->edKodDostepu);
    Form->addRow(label, row);
}

QLabel* Mark(const char* Name, QWidget* Parent) {
    auto* mark = new QLabel(QStringLiteral("*"), Parent);
    mark->setObjectName(QLatin1String(Name));
    mark->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    return mark;
}

// Fields grow to the full width except those whose own size limits forbid it, such as controls
// given a fixed width by Control.
QFormLayout* Form(QWidget* Box) {
    auto* form = new QFormLayout(Box);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setVerticalSpacing(3);
    return form;
}

// A null Name leaves the box without an object name.
QGroupBox* Group(const char* Name, const char* Title, QWidget* Parent) {
    auto* box = new QGroupBox(QString::fromUtf8(Title), Parent);
    if (Name) box->setObjectName(QLatin1String(Name));
    return box;
}

// Puts a scroll area over the whole page and returns the layout of the widget inside it. Page must
// have no layout yet and must already have its object name, since the inner widget's name is made
// from it.
QVBoxLayout* ScrolledPage(QWidget* Page) {
    auto* outer = new QVBoxLayout(Page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(Page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The contents follow the width of the view and scroll only vertically, so anything with a
    // larger minimum width is cut off at the right.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    inner->setObjectName(Page->objectName() + QStringLiteral("Box"));
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(4, 4, 4, 4);
    return layout;
}

// For a layout from ScrolledPage this is the widget that scrolls. Controls must be created on it,
// not on the page, to scroll with the rest.
QWidget* Inner(QVBoxLayout* Layout) {
    return Layout->parentWidget();
}

// Name must belong to a widget below Page, because ShowWithLabel uses the search result as it is.
void HideWithLabel(QWidget* Page, const char* Name) {
    ShowWithLabel(Page->findChild<QWidget*>(QLatin1String(Name)), false);
}

void ShowWithLabel(QWidget* Control, bool Visible) {
    Control->setVisible(Visible);
    // Finds the label by its buddy, so a row built without buddies keeps its label visible. The
    // search covers the whole window because the label may have a different parent, as it does
    // when the control sits in a holder with its mark.
    for (QLabel* label : Control->window()->findChildren<QLabel*>())
        if (label->buddy() == Control) label->setVisible(Visible);
}

// Only creates the label; the caller has to place it in a layout.
QLabel* MandatoryNote(QWidget* Parent) {
    auto* note = new QLabel(QStringLiteral("Pola wyróżnione na czerwono są obowiązkowe"), Parent);
    note->setObjectName(QStringLiteral("laObowiazkowe"));
    note->setStyleSheet(QStringLiteral("color: red"));
    return note;
}

// The buttons do not hold the field itself but look it up through Frame on each click, so they can
// be built before or after it.
QHBoxLayout* SmsCentreButtons(TStandaloneFrame* Frame, QWidget* Parent) {
    auto* presets = new QHBoxLayout;
    for (const auto& c : SmsCentres) {
        auto* b = new QPushButton(QString::fromUtf8(c.Caption), Parent);
        b->setObjectName(QLatin1String(c.Name));
        b->setToolTip(QLatin1String(c.Number));
        const QString number = QLatin1String(c.Number);
        // With Frame as the context object, Qt drops the connection when Frame is destroyed, so
        // the captured pointer is not used after that.
        QObject::connect(b, &QPushButton::clicked, Frame, [Frame, number] {
            QLineEdit* centre = Frame->Edit(QStringLiteral("edSMSCenter"));
            centre->setText(number);
            // setText does not emit textEdited as typing does, so the frame is told directly,
            // after the new number is in place.
            Frame->OnControlChange(centre);
        });
        presets->addWidget(b);
    }
    return presets;
}

} // namespace PageLayout
