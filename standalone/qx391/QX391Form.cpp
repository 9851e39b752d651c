// The QX391 controls on the frame's pages, in a plain layout: each family of numbered
// controls is a column of one grid per group, single controls stand one per row.
#include "standalone/qx391/QX391Form.h"

#include "foundation/CommonTools.h"
#include "foundation/ModTools.h"
#include "platform/RadioGroup.h"
#include "platform/Tag.h"
#include "standalone/common/PhonePool.h"
#include "standalone/common/SimplePages.h"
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

using namespace StandalonePages;

namespace {

// The items of a choice control by its family key; by value when the row stores objects.
TDeviceOptions ChoiceItems(const QString& Key) {
    if (Key == QLatin1String("cmWeRo")) return InputKinds;
    if (Key == QLatin1String("cmWyRo")) return OutputFunctions;
    if (Key == QLatin1String("cmWeRR") || Key == QLatin1String("cmWyRR") ||
        Key == QLatin1String("cmTestAction"))
        return GprsReportModes;
    if (Key == QLatin1String("cmWeTyp")) return TDeviceOptions{{"NO", 0}, {"NC", 1}};
    if (Key == QLatin1String("cmWyTyp"))
        return TDeviceOptions{{"monostabilne", 0}, {"bistabilne", 1}};
    if (Key == QLatin1String("cmAPNProto"))
        return TDeviceOptions{{"Prywatny", 0}, {"Publiczny", 1}};
    if (Key == QLatin1String("rgTrybKom")) return TDeviceOptions{{"GPRS", 2}, {"CLIP/SMS", 0}};
    if (Key == QLatin1String("rgMode"))
        return TDeviceOptions{{"Nadajnik GSM", 0}, {"Centralka z nadajnikiem GSM", 1}};
    if (Key == QLatin1String("rbAccessCln"))
        return TDeviceOptions{{"Dostęp zdalny nieaktywny", 0},
                              {"Weryfikuj tylko kod dostępu", 1},
                              {"Weryfikuj kod dostępu i numer telefonu z listy", 2}};
    if (Key == QLatin1String("rbAccessSrv"))
        return TDeviceOptions{{"Dostęp zdalny nieaktywny", 0},
                              {"Weryfikuj tylko kod dostępu", 1},
                              {"Weryfikuj kod dostępu i IP", 2}};
    return {};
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
    ConnectChangeEvents();
}

void TFDevice::BuildPages() {
    const TPageBuilder pages(ChoiceItems);
    {
        QVBoxLayout* l = TPageBuilder::ScrolledPage(tsMode);
        QWidget* p = l->parentWidget();
        auto* row = new QHBoxLayout;
        row->addWidget(
            pages.Control({"rgTrybKom", 0, TControlKind::Radio}, QStringLiteral("rgTrybKom"), p));
        row->addWidget(
            pages.Control({"rgMode", 0, TControlKind::Radio}, QStringLiteral("rgMode"), p));
        static_cast<QGroupBox*>(p->findChild<QWidget*>(QStringLiteral("rgTrybKom")))
            ->setTitle(QStringLiteral("Podstawowe medium komunikacji"));
        static_cast<QGroupBox*>(p->findChild<QWidget*>(QStringLiteral("rgMode")))
            ->setTitle(QStringLiteral("Tryb pracy"));
        l->addLayout(row);
        l->addStretch();
    }
    {
        QVBoxLayout* l = TPageBuilder::ScrolledPage(tsParams);
        QWidget* p = l->parentWidget();
        auto* code = new QGroupBox(QStringLiteral("Kod dostępu"), p);
        auto* codeRow = new QHBoxLayout(code);
        edKodDostepu->setParent(code);
        bbChangeKodDostepu->setParent(code);
        codeRow->addWidget(edKodDostepu);
        codeRow->addWidget(bbChangeKodDostepu);
        codeRow->addStretch();
        l->addWidget(code);
        auto* columns = new QHBoxLayout;
        columns->addWidget(
            pages.Group(p, nullptr, "Karta SIM i GPRS",
                        {{"edPIN", 0, TControlKind::Edit, "PIN"},
                         {"edSMSCenter", 0, TControlKind::Edit, "Numer centrum SMS"},
                         {"cbRoaming", 0, TControlKind::Check, "Roaming"},
                         {"edKonto", 0, TControlKind::Edit, "Numer konta"},
                         {"edCipherKey", 0, TControlKind::Edit, "Klucz szyfrowania"},
                         {"edLocalPort", 0, TControlKind::Edit, "Port lokalny"},
                         {"edIntGPRS", 0, TControlKind::Edit, "Odstęp pomiędzy sesjami"},
                         {"edHBGodzGPRS", 0, TControlKind::Edit, "Test GPRS [godz]"},
                         {"edHBMinGPRS", 0, TControlKind::Edit, "Test GPRS [min]"}}));
        columns->addWidget(
            pages.Group(p, nullptr, "Połączenia",
                        {{"edRemoteIP", 2, TControlKind::Edit, "Adres IP"},
                         {"edRemotePort", 2, TControlKind::Edit, "Port"},
                         {"edNazwaAPN", 2, TControlKind::Edit, "APN"},
                         {"edUzytkownikAPN", 2, TControlKind::Edit, "Użytkownik"},
                         {"edHasloAPN", 2, TControlKind::Edit, "Hasło"},
                         {"cmAPNProto", 2, TControlKind::Combo, "Rodzaj APN"},
                         {"cbUseCipher", 2, TControlKind::Check, "Szyfruj dane"},
                         {"cbUzyjAPN2", 0, TControlKind::Check, "Użyj APN rezerwowego"}}));
        columns->addWidget(pages.Group(
            p, nullptr, "Dostęp zdalny",
            {{"rbAccessCln", 0, TControlKind::Radio, "Połączenie inicjowane przez nadajnik"},
             {"rbAccessSrv", 0, TControlKind::Radio, "Połączenie inicjowane przez Tolverna"},
             {"edUser1IP", 0, TControlKind::Edit, "IP 1"},
             {"edUser2IP", 0, TControlKind::Edit, "IP 2"},
             {"edUser1Port", 0, TControlKind::Edit, "Port"}}));
        l->addLayout(columns);
        l->addStretch();
    }
    {
        QVBoxLayout* l = TPageBuilder::ScrolledPage(tsWe);
        QWidget* p = l->parentWidget();
        l->addWidget(pages.Grid(p, nullptr, "Wejścia", 14,
                                {{"edWeOpis", 0, TControlKind::Edit, "Opis"},
                                 {"cmWeRo", 0, TControlKind::Combo, "Rodzaj"},
                                 {"cmWeTyp", 0, TControlKind::Combo, "Typ"},
                                 {"edWePob", 0, TControlKind::Edit, "Czułość"},
                                 {"edWeWyz", 0, TControlKind::Edit, "Wyzwolenia"},
                                 {"edWeLicz", 0, TControlKind::Edit, "Licznik"},
                                 {"cmWeRR", 0, TControlKind::Combo, "Reakcja"},
                                 {"cbWeA", 0, TControlKind::Check, "A"},
                                 {"edSBLongWeA", 0, TControlKind::Edit, "Kod"},
                                 {"edSBNumA", 0, TControlKind::Numbers, "Telefony"},
                                 {"bbWeA", 0, TControlKind::Button, ""},
                                 {"cbWeP", 0, TControlKind::Check, "P"},
                                 {"edSBLongWeP", 0, TControlKind::Edit, "Kod"},
                                 {"edSBNumP", 0, TControlKind::Numbers, "Telefony"},
                                 {"bbWeP", 0, TControlKind::Button, ""}}));
        l->addWidget(pages.Grid(p, nullptr, "Wyjścia", 4,
                                {{"cmWyRo", 0, TControlKind::Combo, "Rodzaj"},
                                 {"edWyNum", 0, TControlKind::Numbers, "Telefony uprawnione"},
                                 {"bbWyNum", 0, TControlKind::Button, ""},
                                 {"cmWyTyp", 0, TControlKind::Combo, "Typ"},
                                 {"edWyCzas", 0, TControlKind::Edit, "Czas działania [s]"},
                                 {"cmWyRR", 0, TControlKind::Combo, "Reakcja"},
                                 {"cbWyA", 0, TControlKind::Check, "Zał."},
                                 {"edSBLongWyA", 0, TControlKind::Edit, "Kod załączenia"},
                                 {"edSBNWyA", 0, TControlKind::Numbers, "Telefony"},
                                 {"bbWyA", 0, TControlKind::Button, ""},
                                 {"cbWyP", 0, TControlKind::Check, "Wył."},
                                 {"edSBLongWyP", 0, TControlKind::Edit, "Kod wyłączenia"},
                                 {"edSBNWyP", 0, TControlKind::Numbers, "Telefony"},
                                 {"bbWyP", 0, TControlKind::Button, ""}}));
        l->addStretch();
    }
    {
        QVBoxLayout* l = TPageBuilder::ScrolledPage(tsWy);
        QWidget* p = l->parentWidget();
        auto* columns = new QHBoxLayout;
        columns->addWidget(
            pages.Group(p, nullptr, "Czasy i zabezpieczenia",
                        {{"edCzasWyj", 0, TControlKind::Edit, "Czas na wyjście [s]"},
                         {"edWeOp", 0, TControlKind::Edit, "Czas na wejście [s]"},
                         {"edOpoznRap", 0, TControlKind::Edit, "Opóźnienie raportu"},
                         {"edResetIlWyzw", 0, TControlKind::Edit, "Reset wyzwoleń"},
                         {"edMaxSMS", 0, TControlKind::Edit, "Limit SMS"},
                         {"edCzestSMS", 0, TControlKind::Edit, "Częstość SMS"},
                         {"edDlugoscCLIP", 0, TControlKind::Edit, "Długość CLIP [s]"},
                         {"cbSN", 0, TControlKind::Check, "Raport rozszerzony"}}));
        columns->addWidget(
            pages.Group(p, nullptr, "Test aktywności",
                        {{"cmTestAction", 0, TControlKind::Combo, "Reakcja"},
                         {"edSBKod8", 0, TControlKind::Edit, "Kod testu"},
                         {"edSBNumTest", 0, TControlKind::Numbers, "Telefony CLIP/SMS"},
                         {"bbTest", 0, TControlKind::Button, "Telefony"},
                         {"edHBGodz", 0, TControlKind::Edit, "Co [godz]"},
                         {"edHBMin", 0, TControlKind::Edit, "Co [min]"},
                         {"edHBIlPow", 0, TControlKind::Edit, "Powtórzenia"},
                         {"cbTestOnRing", 0, TControlKind::Check, "Test na dzwonek"}}));
        l->addLayout(columns);
        l->addWidget(pages.Group(p, nullptr, "Raporty o zasilaniu",
                                 {{"cbAV", 0, TControlKind::Check, "Niskie napięcie zasilania"},
                                  {"edSBKodLong4", 0, TControlKind::Edit, "Kod raportu"},
                                  {"edSBNumVA", 0, TControlKind::Numbers, "Telefony SMS"},
                                  {"bbAV", 0, TControlKind::Button, "Telefony"},
                                  {"cbPV", 0, TControlKind::Check, "Napięcie zasilania OK"},
                                  {"edSBKodLong5", 0, TControlKind::Edit, "Kod raportu"},
                                  {"edSBNumVP", 0, TControlKind::Numbers, "Telefony SMS"},
                                  {"bbPV", 0, TControlKind::Button, "Telefony"},
                                  {"cbA230", 0, TControlKind::Check, "Brak zasilania sieciowego"},
                                  {"edSBKodLong2", 0, TControlKind::Edit, "Kod raportu"},
                                  {"edSBNum230A", 0, TControlKind::Numbers, "Telefony SMS"},
                                  {"bbA230", 0, TControlKind::Button, "Telefony"},
                                  {"cbP230", 0, TControlKind::Check, "Powrót zasilania sieciowego"},
                                  {"edSBKodLong3", 0, TControlKind::Edit, "Kod raportu"},
                                  {"edSBNum230P", 0, TControlKind::Numbers, "Telefony SMS"},
                                  {"bbP230", 0, TControlKind::Button, "Telefony"}}));
        l->addStretch();
    }
}

// ---- phone pool -----------------------------------------------------------------------------

namespace {

constexpr TPhonePoolVariant QX391Phones = {200, 0xFF, 13, 19};

} // namespace

void TFDevice::LoadPhoneBook(const QStringList& List) {
    LoadListPhones(PhoneBook, List, QX391Phones);
}

void TFDevice::SavePhoneBook(QStringList& List) const {
    // Only used entries are saved; a free one as 0 with empty texts.
    SaveListPhones(PhoneBook, List);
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
