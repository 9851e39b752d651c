// The QX391 controls on the frame's pages, in a plain layout: each family of numbered
// controls is a column of one grid per group, single controls stand one per row.
#include "standalone/qx391/QX391Form.h"

#include "foundation/CommonTools.h"
#include "foundation/ModTools.h"
#include "platform/RadioGroup.h"
#include "platform/Tag.h"
#include "standalone/common/PhonePool.h"
#include "standalone/qx391/QX391Defs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

enum class TKind { Check, Edit, Numbers, Button, Combo, Radio };

struct TItem {
    const char* Text; // UTF-8
    int Value;
};

// One control or a family First..Last of numbered controls.
struct TSpec {
    const char* Key;
    int Last = 0; // 0: one control named Key; else members 1 to Last
    TKind Kind = TKind::Edit;
    const char* Caption = nullptr; // UTF-8
};

QList<TItem> Items(const TQX391Options& Options) {
    QList<TItem> items;
    for (const TQX391Option& o : Options)
        items.append({o.Text, o.Value});
    return items;
}

// The items of a choice control by its family key; by value when the row stores objects.
QList<TItem> ChoiceItems(const QString& Key) {
    if (Key == QLatin1String("cmWeRo")) return Items(InputKinds);
    if (Key == QLatin1String("cmWyRo")) return Items(OutputFunctions);
    if (Key == QLatin1String("cmWeRR") || Key == QLatin1String("cmWyRR") ||
        Key == QLatin1String("cmTestAction"))
        return Items(GprsReportModes);
    if (Key == QLatin1String("cmWeTyp")) return {{"NO", 0}, {"NC", 1}};
    if (Key == QLatin1String("cmWyTyp")) return {{"monostabilne", 0}, {"bistabilne", 1}};
    if (Key == QLatin1String("cmAPNProto")) return {{"Prywatny", 0}, {"Publiczny", 1}};
    if (Key == QLatin1String("rgTrybKom")) return {{"GPRS", 2}, {"CLIP/SMS", 0}};
    if (Key == QLatin1String("rgMode"))
        return {{"Nadajnik GSM", 0}, {"Centralka z nadajnikiem GSM", 1}};
    if (Key == QLatin1String("rbAccessCln"))
        return {{"Dostęp zdalny nieaktywny", 0},
                {"Weryfikuj tylko kod dostępu", 1},
                {"Weryfikuj kod dostępu i numer telefonu z listy", 2}};
    if (Key == QLatin1String("rbAccessSrv"))
        return {{"Dostęp zdalny nieaktywny", 0},
                {"Weryfikuj tylko kod dostępu", 1},
                {"Weryfikuj kod dostępu i IP", 2}};
    return {};
}

// The family key: the name without its trailing member number.
QString FamilyOf(const QString& Name) {
    int end = static_cast<int>(Name.size());
    while (end > 0 && Name[end - 1].isDigit())
        --end;
    return Name.left(end);
}

QWidget* MakeControl(TKind Kind, const QString& Name, QWidget* Parent) {
    QWidget* w = nullptr;
    switch (Kind) {
    case TKind::Check:
        w = new QCheckBox(Parent);
        break;
    case TKind::Edit:
        w = new QLineEdit(Parent);
        break;
    case TKind::Numbers: {
        auto* edit = new QLineEdit(Parent);
        edit->setReadOnly(true);
        w = edit;
        break;
    }
    case TKind::Button:
        w = new QPushButton(QStringLiteral("..."), Parent);
        w->setMaximumWidth(32);
        break;
    case TKind::Combo: {
        auto* combo = new QComboBox(Parent);
        for (const TItem& i : ChoiceItems(FamilyOf(Name)))
            AddComboItem(combo, QString::fromUtf8(i.Text), i.Value);
        w = combo;
        break;
    }
    case TKind::Radio: {
        auto* group = new TRadioGroup(Parent);
        for (const TItem& i : ChoiceItems(FamilyOf(Name)))
            group->AddItem(QString::fromUtf8(i.Text), i.Value);
        w = group;
        break;
    }
    }
    w->setObjectName(Name);
    return w;
}

// A group of single controls, one per row with its caption.
QGroupBox* SingleGroup(QWidget* Page, const char* Title, std::initializer_list<TSpec> Specs) {
    auto* box = new QGroupBox(QString::fromUtf8(Title), Page);
    auto* form = new QFormLayout(box);
    for (const TSpec& s : Specs) {
        const int last = s.Last == 0 ? 1 : s.Last;
        for (int n = 1; n <= last; ++n) {
            const QString name =
                QLatin1String(s.Key) + (s.Last == 0 ? QString() : QString::number(n));
            QWidget* w = MakeControl(s.Kind, name, box);
            QString caption = QString::fromUtf8(s.Caption ? s.Caption : s.Key);
            if (s.Last != 0) caption += QLatin1Char(' ') + QString::number(n);
            if (s.Kind == TKind::Radio) static_cast<QGroupBox*>(w)->setTitle(caption);
            if (s.Kind == TKind::Check) static_cast<QCheckBox*>(w)->setText(caption);
            if (s.Kind == TKind::Radio || s.Kind == TKind::Check)
                form->addRow(w);
            else
                form->addRow(caption, w);
        }
    }
    return box;
}

// A grid of families with Count members: a row per member, a column per family. The
// controls are created family by family, so that each family's members follow each other in
// the component order.
QGroupBox* FamilyGrid(QWidget* Page, const char* Title, int Count,
                      std::initializer_list<TSpec> Specs) {
    auto* box = new QGroupBox(QString::fromUtf8(Title), Page);
    auto* grid = new QGridLayout(box);
    for (int n = 1; n <= Count; ++n)
        grid->addWidget(new QLabel(QString::number(n), box), n, 0);
    int column = 1;
    for (const TSpec& s : Specs) {
        grid->addWidget(new QLabel(QString::fromUtf8(s.Caption ? s.Caption : ""), box), 0, column);
        for (int n = 1; n <= Count; ++n)
            grid->addWidget(MakeControl(s.Kind, QLatin1String(s.Key) + QString::number(n), box), n,
                            column);
        ++column;
    }
    return box;
}

QVBoxLayout* ScrolledPage(QWidget* Page) {
    auto* outer = new QVBoxLayout(Page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(Page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    inner->setObjectName(Page->objectName() + QStringLiteral("Box"));
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    return new QVBoxLayout(inner);
}

QWidget* Inner(QVBoxLayout* Layout) {
    return Layout->parentWidget();
}

} // namespace

QList<TFDevice::TNumbersEdit> TFDevice::NumbersEdits() {
    static const QList<TNumbersEdit> edits = [] {
        // Names must outlive the list: they are kept as literals per family.
        static QList<QByteArray> names;
        QList<TNumbersEdit> e;
        auto add = [&e](const QByteArray& Name, int Key) {
            names.append(Name);
            e.append({names.last().constData(), Key});
        };
        for (int n = 1; n <= 14; ++n)
            add("edSBNumA" + QByteArray::number(n), 63 + n);
        for (int n = 1; n <= 14; ++n)
            add("edSBNumP" + QByteArray::number(n), 95 + n);
        for (int n = 1; n <= 4; ++n)
            add("edWyNum" + QByteArray::number(n), 19 + n);
        for (int n = 1; n <= 4; ++n)
            add("edSBNWyA" + QByteArray::number(n), 87 + n);
        for (int n = 1; n <= 4; ++n)
            add("edSBNWyP" + QByteArray::number(n), 119 + n);
        add("edSBNumTest", 128);
        add("edSBNumVA", 95);
        add("edSBNumVP", 127);
        add("edSBNum230A", 94);
        add("edSBNum230P", 126);
        return e;
    }();
    return edits;
}

TFDevice::TFDevice(const QStringList& Params, QWidget* Parent) : TStandaloneFrame(Params, Parent) {
    BuildPages();
    Hooks.Prepare = [this] {
        // The numbers edits carry their list keys; the report boxes and buttons are the form's.
        for (const TNumbersEdit& e : NumbersEdits())
            if (QWidget* w = Ctl(QLatin1String(e.Name))) SetTag(w, e.Key | tfSelfHandled);
        for (QWidget* w : findChildren<QWidget*>()) {
            const QString name = w->objectName();
            const QString family = FamilyOf(name);
            static const QStringList own = {"cbWeA", "cbWeP", "cbWyA",  "cbWyP",
                                            "cbAV",  "cbPV",  "cbA230", "cbP230"};
            if (own.contains(family) || own.contains(name) || qobject_cast<QPushButton*>(w))
                SetTag(w, GetTag(w) | tfSelfHandled);
        }
    };
    Hooks.LoadPhoneBook = [this](const QStringList& List) {
        LoadPhoneBook(List);
        RefreshNumberLists();
    };
    Hooks.SavePhoneBook = [this](QStringList& List) { SavePhoneBook(List); };
    FormCreate();
    for (QWidget* w : findChildren<QWidget*>()) {
        if (GetTag(w) & tfSelfHandled) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            connect(edit, &QLineEdit::textEdited, this, [this, edit] { OnControlChange(edit); });
        else if (auto* box = qobject_cast<QCheckBox*>(w))
            connect(box, &QCheckBox::clicked, this, [this, box] { OnControlChange(box); });
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            connect(combo, &QComboBox::activated, this, [this, combo] { OnControlChange(combo); });
        else if (auto* group = qobject_cast<TRadioGroup*>(w))
            connect(group, &TRadioGroup::Clicked, this, [this, group] { OnControlChange(group); });
    }
    connect(edOpis, &QPlainTextEdit::textChanged, this, [this] { OnControlChange(edOpis); });
}

void TFDevice::BuildPages() {
    {
        QVBoxLayout* l = ScrolledPage(tsMode);
        QWidget* p = Inner(l);
        auto* row = new QHBoxLayout;
        row->addWidget(MakeControl(TKind::Radio, QStringLiteral("rgTrybKom"), p));
        row->addWidget(MakeControl(TKind::Radio, QStringLiteral("rgMode"), p));
        static_cast<QGroupBox*>(p->findChild<QWidget*>(QStringLiteral("rgTrybKom")))
            ->setTitle(QStringLiteral("Podstawowe medium komunikacji"));
        static_cast<QGroupBox*>(p->findChild<QWidget*>(QStringLiteral("rgMode")))
            ->setTitle(QStringLiteral("Tryb pracy"));
        l->addLayout(row);
        l->addStretch();
    }
    {
        QVBoxLayout* l = ScrolledPage(tsParams);
        QWidget* p = Inner(l);
        auto* code = new QGroupBox(QStringLiteral("Kod dostępu"), p);
        auto* codeRow = new QHBoxLayout(code);
        edKodDostepu->setParent(code);
        bbChangeKodDostepu->setParent(code);
        codeRow->addWidget(edKodDostepu);
        codeRow->addWidget(bbChangeKodDostepu);
        codeRow->addStretch();
        l->addWidget(code);
        auto* columns = new QHBoxLayout;
        columns->addWidget(SingleGroup(p, "Karta SIM i GPRS",
                                       {{"edPIN", 0, TKind::Edit, "PIN"},
                                        {"edSMSCenter", 0, TKind::Edit, "Numer centrum SMS"},
                                        {"cbRoaming", 0, TKind::Check, "Roaming"},
                                        {"edKonto", 0, TKind::Edit, "Numer konta"},
                                        {"edCipherKey", 0, TKind::Edit, "Klucz szyfrowania"},
                                        {"edLocalPort", 0, TKind::Edit, "Port lokalny"},
                                        {"edIntGPRS", 0, TKind::Edit, "Odstęp pomiędzy sesjami"},
                                        {"edHBGodzGPRS", 0, TKind::Edit, "Test GPRS [godz]"},
                                        {"edHBMinGPRS", 0, TKind::Edit, "Test GPRS [min]"}}));
        columns->addWidget(SingleGroup(p, "Połączenia",
                                       {{"edRemoteIP", 2, TKind::Edit, "Adres IP"},
                                        {"edRemotePort", 2, TKind::Edit, "Port"},
                                        {"edNazwaAPN", 2, TKind::Edit, "APN"},
                                        {"edUzytkownikAPN", 2, TKind::Edit, "Użytkownik"},
                                        {"edHasloAPN", 2, TKind::Edit, "Hasło"},
                                        {"cmAPNProto", 2, TKind::Combo, "Rodzaj APN"},
                                        {"cbUseCipher", 2, TKind::Check, "Szyfruj dane"},
                                        {"cbUzyjAPN2", 0, TKind::Check, "Użyj APN rezerwowego"}}));
        columns->addWidget(
            SingleGroup(p, "Dostęp zdalny",
                        {{"rbAccessCln", 0, TKind::Radio, "Połączenie inicjowane przez nadajnik"},
                         {"rbAccessSrv", 0, TKind::Radio, "Połączenie inicjowane przez Tolverna"},
                         {"edUser1IP", 0, TKind::Edit, "IP 1"},
                         {"edUser2IP", 0, TKind::Edit, "IP 2"},
                         {"edUser1Port", 0, TKind::Edit, "Port"}}));
        l->addLayout(columns);
        l->addStretch();
    }
    {
        QVBoxLayout* l = ScrolledPage(tsWe);
        QWidget* p = Inner(l);
        l->addWidget(FamilyGrid(p, "Wejścia", 14,
                                {{"edWeOpis", 0, TKind::Edit, "Opis"},
                                 {"cmWeRo", 0, TKind::Combo, "Rodzaj"},
                                 {"cmWeTyp", 0, TKind::Combo, "Typ"},
                                 {"edWePob", 0, TKind::Edit, "Czułość"},
                                 {"edWeWyz", 0, TKind::Edit, "Wyzwolenia"},
                                 {"edWeLicz", 0, TKind::Edit, "Licznik"},
                                 {"cmWeRR", 0, TKind::Combo, "Reakcja"},
                                 {"cbWeA", 0, TKind::Check, "A"},
                                 {"edSBLongWeA", 0, TKind::Edit, "Kod"},
                                 {"edSBNumA", 0, TKind::Numbers, "Telefony"},
                                 {"bbWeA", 0, TKind::Button, ""},
                                 {"cbWeP", 0, TKind::Check, "P"},
                                 {"edSBLongWeP", 0, TKind::Edit, "Kod"},
                                 {"edSBNumP", 0, TKind::Numbers, "Telefony"},
                                 {"bbWeP", 0, TKind::Button, ""}}));
        l->addWidget(FamilyGrid(p, "Wyjścia", 4,
                                {{"cmWyRo", 0, TKind::Combo, "Rodzaj"},
                                 {"edWyNum", 0, TKind::Numbers, "Telefony uprawnione"},
                                 {"bbWyNum", 0, TKind::Button, ""},
                                 {"cmWyTyp", 0, TKind::Combo, "Typ"},
                                 {"edWyCzas", 0, TKind::Edit, "Czas działania [s]"},
                                 {"cmWyRR", 0, TKind::Combo, "Reakcja"},
                                 {"cbWyA", 0, TKind::Check, "Zał."},
                                 {"edSBLongWyA", 0, TKind::Edit, "Kod załączenia"},
                                 {"edSBNWyA", 0, TKind::Numbers, "Telefony"},
                                 {"bbWyA", 0, TKind::Button, ""},
                                 {"cbWyP", 0, TKind::Check, "Wył."},
                                 {"edSBLongWyP", 0, TKind::Edit, "Kod wyłączenia"},
                                 {"edSBNWyP", 0, TKind::Numbers, "Telefony"},
                                 {"bbWyP", 0, TKind::Button, ""}}));
        l->addStretch();
    }
    {
        QVBoxLayout* l = ScrolledPage(tsWy);
        QWidget* p = Inner(l);
        auto* columns = new QHBoxLayout;
        columns->addWidget(SingleGroup(p, "Czasy i zabezpieczenia",
                                       {{"edCzasWyj", 0, TKind::Edit, "Czas na wyjście [s]"},
                                        {"edWeOp", 0, TKind::Edit, "Czas na wejście [s]"},
                                        {"edOpoznRap", 0, TKind::Edit, "Opóźnienie raportu"},
                                        {"edResetIlWyzw", 0, TKind::Edit, "Reset wyzwoleń"},
                                        {"edMaxSMS", 0, TKind::Edit, "Limit SMS"},
                                        {"edCzestSMS", 0, TKind::Edit, "Częstość SMS"},
                                        {"edDlugoscCLIP", 0, TKind::Edit, "Długość CLIP [s]"},
                                        {"cbSN", 0, TKind::Check, "Raport rozszerzony"}}));
        columns->addWidget(SingleGroup(p, "Test aktywności",
                                       {{"cmTestAction", 0, TKind::Combo, "Reakcja"},
                                        {"edSBKod8", 0, TKind::Edit, "Kod testu"},
                                        {"edSBNumTest", 0, TKind::Numbers, "Telefony CLIP/SMS"},
                                        {"bbTest", 0, TKind::Button, "Telefony"},
                                        {"edHBGodz", 0, TKind::Edit, "Co [godz]"},
                                        {"edHBMin", 0, TKind::Edit, "Co [min]"},
                                        {"edHBIlPow", 0, TKind::Edit, "Powtórzenia"},
                                        {"cbTestOnRing", 0, TKind::Check, "Test na dzwonek"}}));
        l->addLayout(columns);
        l->addWidget(SingleGroup(p, "Raporty o zasilaniu",
                                 {{"cbAV", 0, TKind::Check, "Niskie napięcie zasilania"},
                                  {"edSBKodLong4", 0, TKind::Edit, "Kod raportu"},
                                  {"edSBNumVA", 0, TKind::Numbers, "Telefony SMS"},
                                  {"bbAV", 0, TKind::Button, "Telefony"},
                                  {"cbPV", 0, TKind::Check, "Napięcie zasilania OK"},
                                  {"edSBKodLong5", 0, TKind::Edit, "Kod raportu"},
                                  {"edSBNumVP", 0, TKind::Numbers, "Telefony SMS"},
                                  {"bbPV", 0, TKind::Button, "Telefony"},
                                  {"cbA230", 0, TKind::Check, "Brak zasilania sieciowego"},
                                  {"edSBKodLong2", 0, TKind::Edit, "Kod raportu"},
                                  {"edSBNum230A", 0, TKind::Numbers, "Telefony SMS"},
                                  {"bbA230", 0, TKind::Button, "Telefony"},
                                  {"cbP230", 0, TKind::Check, "Powrót zasilania sieciowego"},
                                  {"edSBKodLong3", 0, TKind::Edit, "Kod raportu"},
                                  {"edSBNum230P", 0, TKind::Numbers, "Telefony SMS"},
                                  {"bbP230", 0, TKind::Button, "Telefony"}}));
        l->addStretch();
    }
}

// ---- phone pool -----------------------------------------------------------------------------

namespace {

constexpr TPhonePoolVariant QX391Phones = {200, 0xFF, 13, 19};

} // namespace

void TFDevice::LoadPhoneBook(const QStringList& List) {
    for (int n = 1; n <= static_cast<int>(PhoneBook.size()); ++n) {
        const TPhonePoolEntry read = ReadPhoneEntry(List, n, QX391Phones);
        TPhoneEntry& e = PhoneBook[n - 1];
        e.ListKey = static_cast<int>(read.Key);
        e.Name = read.Name;
        e.Number = read.Number;
        e.Used = e.ListKey != 0;
    }
}

void TFDevice::SavePhoneBook(QStringList& List) const {
    for (int n = 1; n <= static_cast<int>(PhoneBook.size()); ++n) {
        const TPhoneEntry& e = PhoneBook[n - 1];
        // Only used entries are saved; a free one as 0 with empty texts.
        WritePhoneEntry(List, n,
                        e.Used ? TPhonePoolEntry{static_cast<uint32_t>(e.ListKey), e.Number, e.Name}
                               : TPhonePoolEntry{});
    }
}

void TFDevice::RefreshNumberLists() {
    for (const TNumbersEdit& ne : NumbersEdits()) {
        auto* edit = qobject_cast<QLineEdit*>(Ctl(QLatin1String(ne.Name)));
        if (!edit) continue;
        QStringList numbers;
        for (const TPhoneEntry& e : PhoneBook)
            if (e.Used && e.ListKey == ne.Key) numbers << e.Number;
        edit->setText(numbers.join(QLatin1Char(',')));
    }
}
