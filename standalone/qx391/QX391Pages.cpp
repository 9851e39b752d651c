// The QX391 controls on the frame's pages. Every page fits a 1024x768 window: the input and
// output rows are compact grids, the pages scroll vertically when the window is lower.
#include "standalone/qx391/QX391Form.h"

#include "foundation/MAFTools.h"
#include "foundation/ModTools.h"
#include "foundation/PageBuilder.h"
#include "platform/IPAddressEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "standalone/qx391/QX391Defs.h"

#include <QCheckBox>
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

namespace {

enum class TKind { Check, Edit, Spin, IP, Combo, Numbers, Button };

// One control of a page: a single one, or with Count the members 1 … Count of a family.
struct TField {
    const char* Name;
    TKind Kind;
    const char* Label = nullptr; // UTF-8; a check box's caption
    int Min = 0;
    int Max = 0;
    int Width = 0; // pixels; 0: as the layout gives
};

struct TItem {
    const char* Text;
    int Value;
};

QList<TItem> Items(const TQX391Options& Options) {
    QList<TItem> items;
    for (const TQX391Option& o : Options)
        items.append({o.Text, o.Value});
    return items;
}

// The items a choice control starts with, by its family (the name without its number).
QList<TItem> ChoiceItems(const QString& Family) {
    if (Family == u"cmWeRo") return Items(InputKinds);
    if (Family == u"cmWyRo") return Items(OutputFunctions);
    if (Family == u"cmWeRR" || Family == u"cmWyRR" || Family == u"cmTestAction")
        return Items(GprsReportModes);
    if (Family == u"cmWeTyp") return {{"NO", 0}, {"NC", 1}};
    if (Family == u"cmWyTyp") return {{"monostabilne", 0}, {"bistabilne", 1}};
    if (Family == u"cmAPNProto") return {{"Prywatny", 0}, {"Publiczny", 1}};
    if (Family == u"rgTrybKom") return {{"GPRS", 2}, {"CLIP/SMS", 0}};
    if (Family == u"rgMode") return {{"Nadajnik GSM", 0}, {"Centralka z nadajnikiem GSM", 1}};
    if (Family == u"rbAccessCln")
        return {{"Dostęp zdalny nieaktywny", 0},
                {"Weryfikuj tylko kod dostępu", 1},
                {"Weryfikuj kod dostępu i numer telefonu z listy", 2}};
    if (Family == u"rbAccessSrv")
        return {{"Dostęp zdalny nieaktywny", 0},
                {"Weryfikuj tylko kod dostępu", 1},
                {"Weryfikuj kod dostępu i IP", 2}};
    return {};
}

QString FamilyOf(const QString& Name) {
    qsizetype end = Name.size();
    while (end > 0 && Name[end - 1].isDigit())
        --end;
    return Name.left(end);
}

int EditLength(const QString& Name) {
    return RowEditLength(QX391DataRecs(), Name);
}

QWidget* MakeControl(const TField& F, const QString& Name, QWidget* Parent) {
    QWidget* w = nullptr;
    const QString label = F.Label ? QString::fromUtf8(F.Label) : QString();
    switch (F.Kind) {
    case TKind::Check:
        w = new QCheckBox(label, Parent);
        break;
    case TKind::Edit: {
        auto* edit = new QLineEdit(Parent);
        if (const int n = EditLength(Name)) edit->setMaxLength(n);
        w = edit;
        break;
    }
    case TKind::Numbers: {
        auto* edit = new QLineEdit(Parent);
        edit->setReadOnly(true);
        w = edit;
        break;
    }
    case TKind::Spin: {
        auto* spin = new TSpinEdit(Parent);
        spin->SetRange(F.Min, F.Max);
        spin->setToolTip(QStringLiteral("%1 - %2").arg(F.Min).arg(F.Max));
        w = spin;
        break;
    }
    case TKind::IP:
        w = new TIPAddressEdit(Parent);
        break;
    case TKind::Combo: {
        auto* combo = new QComboBox(Parent);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        for (const TItem& i : ChoiceItems(FamilyOf(Name)))
            AddComboItem(combo, QString::fromUtf8(i.Text), i.Value);
        w = combo;
        break;
    }
    case TKind::Button:
        w = new QPushButton(label.isEmpty() ? QStringLiteral("...") : label, Parent);
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        break;
    }
    w->setObjectName(Name);
    if (F.Width > 0) {
        w->setMinimumWidth(F.Width);
        w->setMaximumWidth(F.Width);
    }
    return w;
}

QLabel* Mark(const char* Name, QWidget* Parent) {
    auto* mark = new QLabel(QStringLiteral("*"), Parent);
    mark->setObjectName(QLatin1String(Name));
    mark->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    return mark;
}

// Rows of "label: control" into Form; a control named in Marks gets a red mark after it.
// Buddies false: the labels name the row only (the fields share them in the printout).
void AddRows(QFormLayout* Form, QWidget* Parent, std::initializer_list<TField> Fields,
             std::initializer_list<std::pair<const char*, const char*>> Marks = {},
             bool Buddies = true) {
    for (const TField& f : Fields) {
        QWidget* w = MakeControl(f, QLatin1String(f.Name), Parent);
        if (f.Kind == TKind::Check) {
            Form->addRow(w);
            continue;
        }
        QWidget* field = w;
        for (const auto& [control, mark] : Marks)
            if (qstrcmp(control, f.Name) == 0) {
                field = new QWidget(Parent);
                auto* row = new QHBoxLayout(field);
                row->setContentsMargins(0, 0, 0, 0);
                w->setParent(field);
                row->addWidget(w, 1);
                row->addWidget(Mark(mark, field));
            }
        auto* label = new QLabel(QString::fromUtf8(f.Label), Parent);
        if (Buddies) label->setBuddy(w);
        Form->addRow(label, field);
    }
}

QFormLayout* Form(QWidget* Box) {
    auto* form = new QFormLayout(Box);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setVerticalSpacing(3);
    return form;
}

QGroupBox* Group(const char* Name, const char* Title, QWidget* Parent) {
    auto* box = new QGroupBox(QString::fromUtf8(Title), Parent);
    if (Name) box->setObjectName(QLatin1String(Name));
    return box;
}

// A grid of Count numbered rows: the member number, then a column per family. The
// controls are created family by family, so each family's members follow each other in the
// component order. Row 0 takes the titles of column groups (a report's check, code, numbers
// and button), row 1 the column titles; the columns keep their widths, the rest of the row
// stays empty.
struct TColumn {
    const char* Title; // UTF-8
    TField Field;
    const char* Group = nullptr; // UTF-8: a title over Span columns from this one
    int Span = 0;
};

QGridLayout* FamilyGrid(QWidget* Box, const char* NumberName, int Count,
                        std::initializer_list<TColumn> Columns) {
    auto* grid = new QGridLayout(Box);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(6, 4, 6, 4);
    for (int n = 1; n <= Count; ++n) {
        auto* number = new QLabel(QString::number(n), Box);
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
        title->setObjectName(QStringLiteral("laTitle") + QLatin1String(c.Field.Name));
        title->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        title->setFont(small);
        grid->addWidget(title, 1, column);
        for (int n = 1; n <= Count; ++n)
            grid->addWidget(
                MakeControl(c.Field, QLatin1String(c.Field.Name) + QString::number(n), Box), n + 1,
                column);
        ++column;
    }
    grid->setColumnStretch(column, 1);
    return grid;
}

QVBoxLayout* ScrolledPage(QWidget* Page) {
    auto* outer = new QVBoxLayout(Page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(Page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    inner->setObjectName(Page->objectName() + QStringLiteral("Box"));
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(4, 4, 4, 4);
    return layout;
}

QWidget* Inner(QVBoxLayout* Layout) {
    return Layout->parentWidget();
}

// The SMS-centre numbers of the preset buttons, in international form.
constexpr std::pair<const char*, const char*> SmsCentres[] = {
    {"Button2", "+48602951111"},
    {"Button3", "+48601000310"},
    {"Button5", "+48790998250"},
};
constexpr const char* SmsCentreCaptions[] = {"Operator 1", "Operator 2", "Operator 3"};

void BuildModePage(QWidget* Page) {
    QVBoxLayout* l = ScrolledPage(Page);
    QWidget* p = Inner(l);
    auto* row = new QHBoxLayout;
    const std::pair<const char*, const char*> groups[] = {
        {"rgTrybKom", "Podstawowe medium komunikacji"}, {"rgMode", "Tryb pracy"}};
    for (const auto& [name, title] : groups) {
        auto* group = new TRadioGroup(p);
        group->setObjectName(QLatin1String(name));
        group->setTitle(QString::fromUtf8(title));
        for (const TItem& i : ChoiceItems(QLatin1String(name)))
            group->AddItem(QString::fromUtf8(i.Text), i.Value);
        row->addWidget(group);
    }
    l->addLayout(row);
    l->addStretch();
}

void BuildParamsPage(TFDevice* Form_, QWidget* Page) {
    QVBoxLayout* l = ScrolledPage(Page);
    QWidget* p = Inner(l);
    auto* note = new QLabel(QStringLiteral("Pola wyróżnione na czerwono są obowiązkowe"), p);
    note->setObjectName(QStringLiteral("laObowiazkowe"));
    note->setStyleSheet(QStringLiteral("color: red"));
    l->addWidget(note);
    auto* columns = new QHBoxLayout;
    l->addLayout(columns);

    // Left: codes and GSM.
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 1);
    QGroupBox* codes = Group("gbKody", "Kody", p);
    auto* codeRow = new QHBoxLayout(codes);
    auto* codeLabel = new QLabel(QStringLiteral("Kod dostępu"), codes);
    Form_->edKodDostepu->setParent(codes);
    Form_->bbChangeKodDostepu->setParent(codes);
    Form_->edKodDostepu->setMaximumWidth(60);
    codeLabel->setBuddy(Form_->edKodDostepu);
    codeRow->addWidget(codeLabel);
    codeRow->addWidget(Form_->edKodDostepu);
    codeRow->addWidget(Form_->bbChangeKodDostepu);
    codeRow->addStretch();
    left->addWidget(codes);
    QGroupBox* gsm = Group("gbGSM", "Ustawienia GSM", p);
    QFormLayout* gsmForm = Form(gsm);
    AddRows(gsmForm, gsm,
            {{"edPIN", TKind::Edit, "PIN karty SIM", 0, 0, 60},
             {"edSMSCenter", TKind::Edit, "Centrum SMS"}},
            {{"edPIN", "mkPIN"}});
    auto* presets = new QHBoxLayout;
    for (size_t i = 0; i < std::size(SmsCentres); ++i) {
        auto* b = new QPushButton(QString::fromUtf8(SmsCentreCaptions[i]), gsm);
        b->setObjectName(QLatin1String(SmsCentres[i].first));
        b->setToolTip(QLatin1String(SmsCentres[i].second));
        const QString number = QLatin1String(SmsCentres[i].second);
        QObject::connect(b, &QPushButton::clicked, Form_, [Form_, number] {
            QLineEdit* centre = Form_->Edit(QStringLiteral("edSMSCenter"));
            centre->setText(number);
            Form_->OnControlChange(centre);
        });
        presets->addWidget(b);
    }
    gsmForm->addRow(presets);
    AddRows(gsmForm, gsm, {{"cbRoaming", TKind::Check, "Akceptuj roaming"}});
    left->addWidget(gsm);

    // GPRS only: the account, the key, the local port and the remote access.
    auto* own = new QWidget(p);
    own->setObjectName(QStringLiteral("paGPRSOwn"));
    QFormLayout* ownForm = Form(own);
    ownForm->setContentsMargins(0, 0, 0, 0);
    AddRows(ownForm, own,
            {{"edKonto", TKind::Edit, "Konto"},
             {"edLocalPort", TKind::Spin, "Port lokalny", 0, 65535},
             {"edCipherKey", TKind::Edit, "Klucz szyfrowania"},
             {"edIntGPRS", TKind::Spin, "Odstęp pomiędzy sesjami [min]", 30, 255}},
            {{"edKonto", "mkKonto"}, {"edLocalPort", "mkLocalPort"}});
    left->addStretch();

    // Middle: the GPRS connections.
    auto* gprs = new QWidget(p);
    gprs->setObjectName(QStringLiteral("paParams3"));
    auto* gprsLayout = new QVBoxLayout(gprs);
    gprsLayout->setContentsMargins(0, 0, 0, 0);
    for (int n = 1; n <= 2; ++n) {
        QGroupBox* box = n == 1 ? Group("gbAPN1", "Połączenie podstawowe", gprs)
                                : Group("paAPN2", "Połączenie rezerwowe", gprs);
        const QString s = QString::number(n);
        QFormLayout* form = Form(box);
        const QByteArray ip = "edRemoteIP" + s.toLatin1(), port = "edRemotePort" + s.toLatin1(),
                         apn = "edNazwaAPN" + s.toLatin1(), user = "edUzytkownikAPN" + s.toLatin1(),
                         pass = "edHasloAPN" + s.toLatin1(), proto = "cmAPNProto" + s.toLatin1(),
                         cipher = "cbUseCipher" + s.toLatin1(),
                         ipMark = "mkRemoteIP" + s.toLatin1(),
                         apnMark = "mkNazwaAPN" + s.toLatin1();
        AddRows(form, box,
                {{ip.constData(), TKind::IP, "Adres IP"},
                 {port.constData(), TKind::Spin, "Port", 0, 65535},
                 {apn.constData(), TKind::Edit, "Nazwa APN"},
                 {user.constData(), TKind::Edit, "Użytkownik"},
                 {pass.constData(), TKind::Edit, "Hasło"},
                 {proto.constData(), TKind::Combo, "Rodzaj APN"},
                 {cipher.constData(), TKind::Check, "Szyfruj dane"}},
                {{ip.constData(), ipMark.constData()}, {apn.constData(), apnMark.constData()}},
                false);
        gprsLayout->addWidget(box);
        if (n == 1) {
            auto* use2 = new QCheckBox(
                QStringLiteral("Przy braku połączenia z APN podstawowym przejść na rezerwowy"),
                gprs);
            use2->setObjectName(QStringLiteral("cbUzyjAPN2"));
            gprsLayout->addWidget(use2);
        }
    }
    gprsLayout->addWidget(own);
    gprsLayout->addStretch();
    columns->addWidget(gprs, 1);

    // Right: remote access.
    QGroupBox* down = Group("paDownloading", "Downloading", p);
    auto* downLayout = new QVBoxLayout(down);
    const std::pair<const char*, const char*> access[] = {
        {"rbAccessCln", "Połączenie inicjowane przez nadajnik (APN publiczny)"},
        {"rbAccessSrv", "Połączenie inicjowane przez Tolverna (APN prywatny)"}};
    for (const auto& [name, title] : access) {
        auto* group = new TRadioGroup(down);
        group->setObjectName(QLatin1String(name));
        group->setTitle(QString::fromUtf8(title));
        for (const TItem& i : ChoiceItems(QLatin1String(name)))
            group->AddItem(QString::fromUtf8(i.Text), i.Value);
        downLayout->addWidget(group);
    }
    QGroupBox* allowed = Group("gbUprawnioneIP", "Uprawnione IP", down);
    AddRows(Form(allowed), allowed,
            {{"edUser1IP", TKind::IP, "Adres 1"},
             {"edUser2IP", TKind::IP, "Adres 2"},
             {"edUser1Port", TKind::Spin, "Port", 1024, 65535}},
            {{"edUser1IP", "mkUser1IP"}});
    downLayout->addWidget(allowed);
    downLayout->addStretch();
    columns->addWidget(down, 1);
    l->addStretch();
}

// A control and the label that names it, hidden together.
void HideWithLabel(QWidget* Page, const char* Name) {
    QWidget* control = Page->findChild<QWidget*>(QLatin1String(Name));
    control->hide();
    for (QLabel* label : Page->findChildren<QLabel*>())
        if (label->buddy() == control) label->hide();
}

void BuildInOutPage(QWidget* Page) {
    QVBoxLayout* l = ScrolledPage(Page);
    QWidget* p = Inner(l);
    QGroupBox* inputs = Group("gbWejscia", "Linie wejściowe", p);
    FamilyGrid(inputs, "laWe", 14,
               {{"Opis", {"edWeOpis", TKind::Edit, nullptr, 0, 0, 92}},
                {"Rodzaj", {"cmWeRo", TKind::Combo, nullptr, 0, 0, 118}},
                {"Typ", {"cmWeTyp", TKind::Combo, nullptr, 0, 0, 46}},
                {"Czas\npobudzenia\n[x 100 ms]", {"edWePob", TKind::Spin, nullptr, 1, 100, 58}},
                {"Licznik\nimpulsów", {"edWeLicz", TKind::Spin, nullptr, 1, 9999, 56}},
                {"Liczba\nwyzwoleń\n(0 = zawsze)", {"edWeWyz", TKind::Spin, nullptr, 0, 255, 64}},
                {"Reakcja", {"cmWeRR", TKind::Combo, nullptr, 0, 0, 104}},
                {"", {"cbWeA", TKind::Check, nullptr, 0, 0, 18}, "Wyzwolenie", 4},
                {"Kod", {"edSBLongWeA", TKind::Edit, nullptr, 0, 0, 46}},
                {"Telefony\nCLIP/SMS", {"edSBNumA", TKind::Numbers, nullptr, 0, 0, 70}},
                {"", {"bbWeA", TKind::Button, nullptr, 0, 0, 24}},
                {"", {"cbWeP", TKind::Check, nullptr, 0, 0, 18}, "Powrót", 4},
                {"Kod", {"edSBLongWeP", TKind::Edit, nullptr, 0, 0, 46}},
                {"Telefony\nCLIP/SMS", {"edSBNumP", TKind::Numbers, nullptr, 0, 0, 70}},
                {"", {"bbWeP", TKind::Button, nullptr, 0, 0, 24}}});
    l->addWidget(inputs);

    auto* lower = new QHBoxLayout;
    QGroupBox* times = Group("gbCzasy", "Czasy", p);
    AddRows(Form(times), times,
            {{"edWeOp", TKind::Spin, "Czas na wejście [s]", 1, 255, 60},
             {"edCzasWyj", TKind::Spin, "Czas na wyjście [s]", 0, 999, 60}});
    QGroupBox* outputs = Group("gbWyjscia", "Wyjścia", p);
    FamilyGrid(outputs, "laWy", 4,
               {{"Rodzaj", {"cmWyRo", TKind::Combo, nullptr, 0, 0, 128}},
                {"Telefony\nuprawnione", {"edWyNum", TKind::Numbers, nullptr, 0, 0, 66}},
                {"", {"bbWyNum", TKind::Button, nullptr, 0, 0, 24}},
                {"Typ", {"cmWyTyp", TKind::Combo, nullptr, 0, 0, 92}},
                {"Czas\ndziałania [s]", {"edWyCzas", TKind::Spin, nullptr, 1, 9999, 64}},
                {"Reakcja", {"cmWyRR", TKind::Combo, nullptr, 0, 0, 104}},
                {"", {"cbWyA", TKind::Check, nullptr, 0, 0, 18}, "Załączenie", 4},
                {"Kod\nzałączenia", {"edSBLongWyA", TKind::Edit, nullptr, 0, 0, 50}},
                {"Telefony\nCLIP/SMS", {"edSBNWyA", TKind::Numbers, nullptr, 0, 0, 60}},
                {"", {"bbWyA", TKind::Button, nullptr, 0, 0, 24}},
                {"", {"cbWyP", TKind::Check, nullptr, 0, 0, 18}, "Wyłączenie", 4},
                {"Kod\nwyłączenia", {"edSBLongWyP", TKind::Edit, nullptr, 0, 0, 50}},
                {"Telefony\nCLIP/SMS", {"edSBNWyP", TKind::Numbers, nullptr, 0, 0, 60}},
                {"", {"bbWyP", TKind::Button, nullptr, 0, 0, 24}}});
    l->addWidget(outputs);
    lower->addWidget(times);
    lower->addStretch();
    l->addLayout(lower);
    l->addStretch();
}

void BuildOtherPage(QWidget* Page) {
    QVBoxLayout* l = ScrolledPage(Page);
    QWidget* p = Inner(l);
    auto* columns = new QHBoxLayout;
    l->addLayout(columns);

    QGroupBox* safety = Group("gbZabezpieczenia", "Zabezpieczenia", p);
    AddRows(Form(safety), safety,
            {{"edResetIlWyzw", TKind::Spin, "Reset ilości wyzwoleń wejść [h]", 1, 24, 60},
             {"edCzestSMS", TKind::Spin, "Czas blokowania wejść po wyzwoleniu [min]", 0, 9, 60},
             {"edHBIlPow", TKind::Spin, "Liczba prób komunikacji (CLIP/SMS)", 1, 10, 60},
             {"edMaxSMS", TKind::Spin, "Maks. liczba SMSów wysyłanych w ciągu 1 godz.", 1, 255, 60},
             {"cbBezZabezp", TKind::Check, "Bez zabezpieczeń"}});
    columns->addWidget(safety, 1);

    QGroupBox* test = Group("gbTestAktywnosci", "Test aktywności", p);
    auto* testLayout = new QVBoxLayout(test);
    auto* testTop = new QFormLayout;
    AddRows(
        testTop, test,
        {{"cmTestAction", TKind::Combo, "Rodzaj testu"}, {"edSBKod8", TKind::Edit, "Kod testu"}});
    auto* numbers = new QHBoxLayout;
    auto* numbersEdit =
        MakeControl({"edSBNumTest", TKind::Numbers}, QStringLiteral("edSBNumTest"), test);
    numbers->addWidget(numbersEdit, 1);
    numbers->addWidget(
        MakeControl({"bbTest", TKind::Button, nullptr, 0, 0, 24}, QStringLiteral("bbTest"), test));
    auto* numbersLabel = new QLabel(QStringLiteral("Telefony CLIP/SMS"), test);
    numbersLabel->setBuddy(numbersEdit);
    testTop->addRow(numbersLabel, numbers);
    testLayout->addLayout(testTop);
    // The intervals: "Powtarzaj co" hours "godz." minutes "min.".
    const struct {
        const char* Group;
        const char* Title;
        const char* Hours;
        const char* Minutes;
    } intervals[] = {{"gbTestGPRS", "Testy GPRS", "edHBGodzGPRS", "edHBMinGPRS"},
                     {"gbTest", "Testy SMS/CLIP", "edHBGodz", "edHBMin"}};
    for (const auto& i : intervals) {
        QGroupBox* box = Group(i.Group, i.Title, test);
        auto* form = Form(box);
        auto* row = new QHBoxLayout;
        QWidget* hours =
            MakeControl({i.Hours, TKind::Spin, nullptr, 0, 999, 56}, QLatin1String(i.Hours), box);
        QWidget* minutes = MakeControl({i.Minutes, TKind::Spin, nullptr, 1, 59, 48},
                                       QLatin1String(i.Minutes), box);
        row->addWidget(hours);
        row->addWidget(new QLabel(QStringLiteral("godz."), box));
        row->addWidget(minutes);
        row->addWidget(new QLabel(QStringLiteral("min."), box));
        row->addStretch();
        auto* label = new QLabel(QStringLiteral("Powtarzaj co"), box);
        label->setBuddy(hours);
        form->addRow(label, row);
        if (QLatin1String(i.Group) == u"gbTest") {
            auto* clip = new QHBoxLayout;
            QWidget* length = MakeControl({"edDlugoscCLIP", TKind::Spin, nullptr, 15, 63, 48},
                                          QStringLiteral("edDlugoscCLIP"), box);
            clip->addWidget(length);
            clip->addWidget(new QLabel(QStringLiteral("s"), box));
            clip->addStretch();
            auto* clipLabel = new QLabel(QStringLiteral("Długość CLIP"), box);
            clipLabel->setBuddy(length);
            form->addRow(clipLabel, clip);
        }
        testLayout->addWidget(box);
    }
    auto* testBottom = new QFormLayout;
    AddRows(testBottom, test,
            {{"cbTestOnRing", TKind::Check, "Odpowiadaj testem na dzwonienie"},
             {"cbSN", TKind::Check, "Raport rozszerzony"}});
    testLayout->addLayout(testBottom);
    columns->addWidget(test, 1);

    QGroupBox* power = Group("gbZasilanie", "Raporty o zasilaniu (GPRS/SMS)", p);
    auto* grid = new QGridLayout(power);
    grid->setHorizontalSpacing(4);
    const char* titles[] = {"", "Kod raportu", "Telefony SMS", ""};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(titles[c]), power), 0, c);
    const struct {
        const char *Check, *Caption, *Code, *Numbers, *Button;
    } reports[] = {
        {"cbAV", "Niskie napięcie zasilania", "edSBKodLong4", "edSBNumVA", "bbAV"},
        {"cbPV", "Napięcie zasilania OK", "edSBKodLong5", "edSBNumVP", "bbPV"},
        {"cbA230", "Brak zasilania sieciowego", "edSBKodLong2", "edSBNum230A", "bbA230"},
        {"cbP230", "Powrót zasilania sieciowego", "edSBKodLong3", "edSBNum230P", "bbP230"},
    };
    int row = 1;
    for (const auto& r : reports) {
        grid->addWidget(
            MakeControl({r.Check, TKind::Check, r.Caption}, QLatin1String(r.Check), power), row, 0);
        grid->addWidget(MakeControl({r.Code, TKind::Edit}, QLatin1String(r.Code), power), row, 1);
        grid->addWidget(MakeControl({r.Numbers, TKind::Numbers}, QLatin1String(r.Numbers), power),
                        row, 2);
        grid->addWidget(MakeControl({r.Button, TKind::Button, nullptr, 0, 0, 24},
                                    QLatin1String(r.Button), power),
                        row, 3);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 2);
    auto* delayRow = new QHBoxLayout;
    QWidget* delay = MakeControl({"edOpoznRap", TKind::Spin, nullptr, 5, 255, 56},
                                 QStringLiteral("edOpoznRap"), power);
    auto* delayLabel =
        new QLabel(QStringLiteral("Opóźnienie raportu o braku zasilania 230V"), power);
    delayLabel->setBuddy(delay);
    delayRow->addWidget(delayLabel);
    delayRow->addWidget(delay);
    delayRow->addWidget(new QLabel(QStringLiteral("min"), power));
    delayRow->addStretch();
    grid->addLayout(delayRow, row, 0, 1, 4);
    l->addWidget(power);
    l->addStretch();
}

} // namespace

void TFDevice::BuildPages() {
    BuildModePage(tsMode);
    BuildParamsPage(this, tsParams);
    HideWithLabel(tsParams, "edIntGPRS");
    BuildInOutPage(tsWe);
    BuildOtherPage(tsWy);
}
