// The QX652 controls on the frame's pages, in a plain layout (a group per part of a page,
// numbered families as columns of a grid), the phone book and the frame's program steps.
#include "standalone/qx652/QX652Form.h"

#include "foundation/CommonTools.h"
#include "foundation/HintWnd.h"
#include "foundation/MAFTools.h"
#include "foundation/MAFTrans.h"
#include "foundation/ModTools.h"
#include "foundation/ProtIface.h"
#include "foundation/ProtTools.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/Tag.h"
#include "standalone/common/ConfigReport.h"
#include "standalone/common/NumberLists.h"
#include "standalone/common/PhonePool.h"
#include "standalone/common/SimplePages.h"
#include "standalone/qx652/QX652Defs.h"
#include "standalone/qx652/QX65xEvents.h"

#include <QAction>
#include <QApplication>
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

constexpr TPhonePoolVariant QX65xPhones = {10, 0xFFFF, 13, 19};

TDeviceOptions Options(std::initializer_list<TDeviceOption> Items) {
    return TDeviceOptions(Items);
}

// The items of a choice control by its family key.
TDeviceOptions ChoiceItems(const QString& Key) {
    if (Key == QLatin1String("cmWeRR") || Key == QLatin1String("cmTestAction"))
        return GprsReportModes;
    if (Key == QLatin1String("cmKomutR")) return QX652::DiallerReportModesGprs;
    if (Key == QLatin1String("cmWeTyp")) return Options({{"NO", 0}, {"NC", 1}});
    if (Key == QLatin1String("cmWyTyp")) return Options({{"monostabilne", 0}, {"bistabilne", 1}});
    if (Key == QLatin1String("cmAPNProto")) return Options({{"Prywatny", 0}, {"Publiczny", 1}});
    if (Key == QLatin1String("rgTrybKom")) return Options({{"GPRS", 1}, {"CLIP/SMS", 0}});
    if (Key == QLatin1String("rbAccessCln"))
        return Options({{"Dostęp zdalny nieaktywny", 0},
                        {"Weryfikuj tylko kod dostępu", 1},
                        {"Weryfikuj kod dostępu i numer telefonu z listy", 2}});
    if (Key == QLatin1String("rbAccessSrv"))
        return Options({{"Dostęp zdalny nieaktywny", 0},
                        {"Weryfikuj tylko kod dostępu", 1},
                        {"Weryfikuj kod dostępu i IP", 2}});
    return {};
}

// Widths that keep the pages inside the programs' 1024x768 window.
void FitWidths(const TFDevice& Form) {
    const struct {
        const char* Family;
        int Min, Max;
    } widths[] = {{"edWeOpis", 90, 0},    {"edWePob", 0, 70},     {"edWeWyz", 0, 70},
                  {"edSBLongWeA", 60, 0}, {"edSBLongWeP", 60, 0}, {"edSBNumA", 0, 70},
                  {"edSBNumP", 0, 70},    {"cmWeRR", 0, 120}};
    for (const auto& w : widths)
        for (int n = 1; n <= 4; ++n)
            if (QWidget* c = Form.Ctl(QLatin1String(w.Family) + QString::number(n))) {
                if (w.Min) c->setMinimumWidth(w.Min);
                if (w.Max) c->setMaximumWidth(w.Max);
            }
    for (const char* n : {"edResetIlWyzw", "edCzestSMS", "edHBIlPow", "edMaxSMS"})
        if (QWidget* c = Form.Ctl(QLatin1String(n))) c->setMinimumWidth(70);
}

} // namespace

TFDevice::TFDevice(const QStringList& Params, const TQX65xSwitches& Switches, QWidget* Parent)
    : TStandaloneFrame(Params, Parent), Switches(Switches) {
    ValidityKey = QLatin1String(Switches.ValidityKey);
    MemoryMap.EventDescFunc = Switches.MainsReports ? QX652EventText : QX658EventText;
    // The report lists and their event bits: the alarms and restores of the four lines, the
    // power reports, the dialler line's monitoring and the test.
    for (int n = 1; n <= 4; ++n) {
        const QString s = QString::number(n);
        m_reportLists.append({"edSBNumA" + s, "bbWeA" + s, "cbWeA" + s, "edSBLongWeA" + s,
                              uint16_t(0x0001 << (n - 1))});
    }
    for (int n = 1; n <= 4; ++n) {
        const QString s = QString::number(n);
        m_reportLists.append({"edSBNumP" + s, "bbWeP" + s, "cbWeP" + s, "edSBLongWeP" + s,
                              uint16_t(0x0010 << (n - 1))});
    }
    if (Switches.MainsReports) {
        m_reportLists.append({"edSBNumP230", "bbP230", "cbP230", "edSBKodP230", 0x0400});
        m_reportLists.append({"edSBNumA230", "bbA230", "cbA230", "edSBKodA230", 0x0800});
    }
    m_reportLists.append({"edSBNumVA", "bbAV", "cbAV", "edSBKodLong4", 0x1000});
    m_reportLists.append({"edSBNumVP", "bbPV", "cbPV", "edSBKodLong5", 0x2000});
    m_reportLists.append({"edSBNumMonit", "bbMonit", QString(), QString(), 0x4000});
    m_reportLists.append({"edSBNumTest", "bbTest", QString(), "edSBKod8", 0x8000});

    BuildPages();
    FitWidths(*this);
    Report = std::make_unique<TConfigReport>(this);
    Report->PrintBody = [this](TConfigReport& R) { PrintBody(R); };
    // Seven status panels.
    StatusPanels[7]->hide();
    StatusPanels[8]->hide();
    StatusPanels[6]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetHooks();
    FormCreate();
    ConnectRules();
    ConnectKeyFilters();
    ConnectChangeEvents();
    MaskSecretEdits();
    for (const TReportList& l : m_reportLists)
        if (auto* button = qobject_cast<QPushButton*>(Ctl(l.Button)))
            connect(button, &QPushButton::clicked, this, [this, l] { EditEventNumbers(l); });
}

TFDevice::~TFDevice() = default;

void TFDevice::SetHooks() {
    Hooks.Prepare = [this] {
        for (const TReportList& l : m_reportLists) {
            if (QWidget* w = Ctl(l.Numbers)) SetTag(w, l.Bit | tfSelfHandled);
            if (QWidget* w = l.Check.isEmpty() ? nullptr : Ctl(l.Check))
                SetTag(w, GetTag(w) | tfSelfHandled);
        }
    };
    Hooks.ResetDependentLists = [this] { ResetDependentLists(); };
    Hooks.ParamsComplete = [this] { return CheckMandatoryFields(); };
    Hooks.RefreshDependentControls = [this] { RefreshDependentControls(); };
    Hooks.LoadPhoneBook = [this](const QStringList& List) { LoadPhoneBook(List); };
    Hooks.SavePhoneBook = [this](QStringList& List) { SavePhoneBook(List); };
    Hooks.ClearPhoneMarks = [this] { ClearChangeMarks(); };
    Hooks.StatusPanels = [this](const RStatus& Status) { ShowStatus(Status); };
    // Only local links are supervised; a network link gets no status when it is made.
    Hooks.Supervised = [](const RProtLibraryInfoEx& Library) {
        return Library.Info.Transport == TRANSPORT_LOCAL;
    };
    NetworkWizardStatus = false;
    Hooks.UncheckedTick = [this] { ClearStatusBar(); };
    Hooks.EnableAfterLoad = [this] { EnableAfterLoadActions(); };
    Hooks.LeavePage = [this](QWidget* Page) { return LeavePage(Page); };
    Hooks.Print = [this] { PrintConfiguration(); };
    Hooks.Help = [] { ShowHintWindow(QApplication::focusWidget()); };
}

void TFDevice::BuildPages() {
    const TPageBuilder Pages(ChoiceItems);
    const bool mains = Switches.MainsReports;
    {
        QVBoxLayout* l = TPageBuilder::ScrolledPage(tsMode);
        QWidget* p = l->parentWidget();
        QWidget* mode =
            Pages.Control({"rgTrybKom", 0, TControlKind::Radio}, QStringLiteral("rgTrybKom"), p);
        static_cast<QGroupBox*>(mode)->setTitle(QStringLiteral("Podstawowe medium komunikacji"));
        l->addWidget(mode);
        l->addStretch();
    }
    {
        QVBoxLayout* l = TPageBuilder::ScrolledPage(tsParams);
        QWidget* p = l->parentWidget();
        auto* gprs = new QWidget(p);
        gprs->setObjectName(QStringLiteral("paGPRS"));
        auto* columns = new QHBoxLayout(gprs);
        columns->addWidget(
            Pages.Group(gprs, "paAPN1", "Połączenie podstawowe",
                        {{"edRemoteIP1", 0, TControlKind::Edit, "Adres IP", 0, 15},
                         {"edRemotePort1", 0, TControlKind::Spin, "Port", 0, 65535},
                         {"edNazwaAPN1", 0, TControlKind::Edit, "Nazwa APN", 0, 100},
                         {"edUzytkownikAPN1", 0, TControlKind::Edit, "Użytkownik", 0, 50},
                         {"edHasloAPN1", 0, TControlKind::Edit, "Hasło", 0, 50},
                         {"cmAPNProto1", 0, TControlKind::Combo, "Rodzaj APN"},
                         {"cbUseCipher1", 0, TControlKind::Check, "Szyfruj dane"}}));
        columns->addWidget(
            Pages.Group(gprs, "paAPN2", "Połączenie rezerwowe",
                        {{"edRemoteIP2", 0, TControlKind::Edit, "Adres IP", 0, 15},
                         {"edRemotePort2", 0, TControlKind::Spin, "Port", 0, 65535},
                         {"edNazwaAPN2", 0, TControlKind::Edit, "Nazwa APN", 0, 100},
                         {"edUzytkownikAPN2", 0, TControlKind::Edit, "Użytkownik", 0, 50},
                         {"edHasloAPN2", 0, TControlKind::Edit, "Hasło", 0, 50},
                         {"cmAPNProto2", 0, TControlKind::Combo, "Rodzaj APN"},
                         {"cbUseCipher2", 0, TControlKind::Check, "Szyfruj dane"}}));
        columns->addWidget(Pages.Group(
            gprs, "gbGPRS", "GPRS",
            {{"cbUzyjAPN2", 0, TControlKind::Check,
              "Przy braku połączenia z APN podstawowym przejść na rezerwowy"},
             {"edLocalPort", 0, TControlKind::Spin, "Port lokalny", 0, 65535},
             {"edCipherKey", 0, TControlKind::Edit, "Klucz szyfrowania", 0, 32},
             // The account's field holds 14 characters after its length byte.
             {"edKonto", 0, TControlKind::Edit, "Konto", 0, 14},
             {"edIntGPRS", 0, TControlKind::Spin, "Odstęp pomiędzy sesjami [min]", 30, 255}}));
        l->addWidget(gprs);
        l->addWidget(Pages.Group(p, "gbDownloading", "Downloading",
                                 {{"rbAccessCln", 0, TControlKind::Radio,
                                   "Połączenie inicjowane przez nadajnik (APN publiczny)"},
                                  {"rbAccessSrv", 0, TControlKind::Radio,
                                   "Połączenie inicjowane przez Tolverna (APN prywatny)"},
                                  {"edUser1IP", 0, TControlKind::Edit, "Adres 1", 0, 15},
                                  {"edUser2IP", 0, TControlKind::Edit, "Adres 2", 0, 15},
                                  {"edUser1Port", 0, TControlKind::Spin, "Port", 1024, 65535}}));
        QGroupBox* codes =
            Pages.Group(p, "gbKody", "Kody",
                        {{"cbRoaming", 0, TControlKind::Check, "Akceptuj roaming"},
                         {"edPIN", 0, TControlKind::Edit, "PIN karty SIM", 0, 4},
                         {"edSMSCenter", 0, TControlKind::Edit, "Centrum SMS", 0, 19}});
        auto* codeRow = new QHBoxLayout;
        edKodDostepu->setParent(codes);
        bbChangeKodDostepu->setParent(codes);
        codeRow->addWidget(edKodDostepu);
        codeRow->addWidget(bbChangeKodDostepu);
        static_cast<QFormLayout*>(codes->layout())
            ->insertRow(0, QStringLiteral("Kod dostępu"), codeRow);
        l->addWidget(codes);
        l->addWidget(new QLabel(QStringLiteral("Pola wyróżnione na czerwono są obowiązkowe"), p));
        l->addStretch();
    }
    {
        QVBoxLayout* l = TPageBuilder::ScrolledPage(tsWe);
        QWidget* p = l->parentWidget();
        l->addWidget(Pages.Grid(
            p, "grWejscia", "Linie wejściowe pomocnicze", 4,
            {{"edWeOpis", 0, TControlKind::Edit, "Opis", 0, 19},
             {"cmWeTyp", 0, TControlKind::Combo, "Typ"},
             {"edWePob", 0, TControlKind::Spin, "Czas\npobudzenia\n[x 100 ms]", 1, 100},
             {"edWeWyz", 0, TControlKind::Spin, "Liczba\nwyzwoleń\n(0 = zawsze)", 0, 255},
             {"cmWeRR", 0, TControlKind::Combo, "Reakcja"},
             {"cbWeA", 0, TControlKind::Check, "Wyzwolenie"},
             {"edSBLongWeA", 0, TControlKind::Edit, "Kod", 0, 160},
             {"edSBNumA", 0, TControlKind::Numbers, "Telefony CLIP/SMS"},
             {"bbWeA", 0, TControlKind::Button, ""},
             {"cbWeP", 0, TControlKind::Check, "Powrót"},
             {"edSBLongWeP", 0, TControlKind::Edit, "Kod", 0, 160},
             {"edSBNumP", 0, TControlKind::Numbers, "Telefony CLIP/SMS"},
             {"bbWeP", 0, TControlKind::Button, ""}}));
        l->addWidget(
            Pages.Grid(p, "grWyjscia", "Wyjścia", 2,
                       {{"cmWyTyp", 0, TControlKind::Combo, "Typ"},
                        {"edWyCzas", 0, TControlKind::Spin, "Czas działania [s]", 1, 9999}}));
        l->addWidget(Pages.Group(
            p, "gbKomut", "Linia wejściowa główna (dialerowa)",
            {{"cmKomutR", 0, TControlKind::Combo, "Reakcja na zdarzenie"},
             {"edKomuPotw", 0, TControlKind::Spin, "Długość potwierdzenia [x100 ms]", 2, 15},
             {"edSBNumKomut", 0, TControlKind::Edit, "Numer stacji bazowej ", 0, 19},
             {"edSBNumMonit", 0, TControlKind::Numbers, "Telefony SMS"},
             {"bbMonit", 0, TControlKind::Button, "Telefony"}}));
        l->addStretch();
    }
    {
        QVBoxLayout* l = TPageBuilder::ScrolledPage(tsWy);
        QWidget* p = l->parentWidget();
        auto* columns = new QHBoxLayout;
        columns->addWidget(Pages.Group(
            p, "gbZabezp", "Zabezpieczenia",
            {{"edResetIlWyzw", 0, TControlKind::Spin, "Reset ilości wyzwoleń wejść [h]", 1, 24},
             {"edCzestSMS", 0, TControlKind::Spin, "Czas blokowania wejść po wyzwoleniu [min]", 0,
              9},
             {"edHBIlPow", 0, TControlKind::Spin, "Liczba prób komunikacji (CLIP/SMS)", 1, 10},
             {"edMaxSMS", 0, TControlKind::Spin, "Maks. liczba SMSów wysyłanych w ciągu 1 godz.", 1,
              255},
             {"cbBezZabezp", 0, TControlKind::Check, "Bez zabezpieczeń"}}));
        columns->addWidget(Pages.Group(
            p, "gbSBTestAkt", "Test aktywności",
            {{"cmTestAction", 0, TControlKind::Combo, "Rodzaj testu"},
             {"edSBKod8", 0, TControlKind::Edit, "Kod testu", 0, 160},
             {"edSBNumTest", 0, TControlKind::Numbers, "Telefony CLIP/SMS"},
             {"bbTest", 0, TControlKind::Button, "Telefony"},
             {"edHBGodzGPRS", 0, TControlKind::Spin, "Testy GPRS: powtarzaj co [godz.]", 0, 999},
             {"edHBMinGPRS", 0, TControlKind::Spin, "Testy GPRS: powtarzaj co [min.]", 1, 59},
             {"edHBGodz", 0, TControlKind::Spin, "Testy SMS/CLIP: powtarzaj co [godz.]", 0, 999},
             {"edHBMin", 0, TControlKind::Spin, "Testy SMS/CLIP: powtarzaj co [min.]", 1, 59},
             // Its field has six bits: at most 63.
             {"edDlugoscCLIP", 0, TControlKind::Spin, "Długość CLIP [s]", 15, 63},
             {"cbTestOnRing", 0, TControlKind::Check, "Odpowiadaj testem na dzwonienie"},
             {"cbSN", 0, TControlKind::Check, "Raport rozszerzony"}}));
        l->addLayout(columns);
        // One row a report: its switch, code, numbers and button under laSBNumV.
        auto* power = new QGroupBox(QStringLiteral("Raporty o zasilaniu"), p);
        power->setObjectName(QStringLiteral("gbTechAlarms"));
        auto* grid = new QGridLayout(power);
        grid->addWidget(new QLabel(QStringLiteral("Kod raportu"), power), 0, 1);
        auto* numbersTitle = new QLabel(QStringLiteral("GPRS/SMS"), power);
        numbersTitle->setObjectName(QStringLiteral("laSBNumV"));
        grid->addWidget(numbersTitle, 0, 2);
        struct TPowerRow {
            const char *Check, *Caption, *Code, *Numbers, *Button;
        };
        QList<TPowerRow> rows = {
            {"cbAV", "Niskie napięcie zasilania", "edSBKodLong4", "edSBNumVA", "bbAV"},
            {"cbPV", "Napięcie zasilania OK", "edSBKodLong5", "edSBNumVP", "bbPV"}};
        if (mains)
            rows += QList<TPowerRow>{
                {"cbA230", "Brak zasilania głównego", "edSBKodA230", "edSBNumA230", "bbA230"},
                {"cbP230", "Zasilanie główne OK", "edSBKodP230", "edSBNumP230", "bbP230"}};
        int r = 1;
        for (const TPowerRow& row : rows) {
            auto* box = static_cast<QCheckBox*>(Pages.Control({row.Check, 0, TControlKind::Check},
                                                              QLatin1String(row.Check), power));
            box->setText(QString::fromUtf8(row.Caption));
            grid->addWidget(box, r, 0);
            grid->addWidget(Pages.Control({row.Code, 0, TControlKind::Edit, "", 0, 160},
                                          QLatin1String(row.Code), power),
                            r, 1);
            grid->addWidget(Pages.Control({row.Numbers, 0, TControlKind::Numbers},
                                          QLatin1String(row.Numbers), power),
                            r, 2);
            grid->addWidget(Pages.Control({row.Button, 0, TControlKind::Button},
                                          QLatin1String(row.Button), power),
                            r, 3);
            ++r;
        }
        grid->setColumnStretch(2, 1);
        if (mains) {
            auto* delay = new QLabel(
                QStringLiteral("Opóźnienie raportu o braku zasilania głównego [min]"), power);
            delay->setObjectName(QStringLiteral("Label10"));
            QWidget* spin = Pages.Control({"edOpRaportu230", 0, TControlKind::Spin, "", 0, 255},
                                          QStringLiteral("edOpRaportu230"), power);
            delay->setBuddy(spin);
            grid->addWidget(delay, r, 0, 1, 2);
            grid->addWidget(spin, r, 2);
        }
        l->addWidget(power);
        l->addStretch();
    }
}

bool TFDevice::IsGprsMode() const {
    auto* mode = qobject_cast<TRadioGroup*>(Ctl(QStringLiteral("rgTrybKom")));
    return mode && mode->ItemIndex() >= 0 && mode->ItemObject(mode->ItemIndex()) != 0;
}

// ---- phone book -----------------------------------------------------------------------------

void TFDevice::LoadPhoneBook(const QStringList& List) {
    for (int n = 1; n <= static_cast<int>(PhoneBook.size()); ++n) {
        // A mask that is no number reads as 0; the load goes on.
        const TPhonePoolEntry read = ReadPhoneEntry(List, n, QX65xPhones);
        TPhoneEntry& e = PhoneBook[n - 1];
        e.Mask = static_cast<uint16_t>(read.Key);
        e.Number = read.Number;
        e.Name = read.Name;
    }
}

void TFDevice::SavePhoneBook(QStringList& List) const {
    for (int n = 1; n <= static_cast<int>(PhoneBook.size()); ++n) {
        const TPhoneEntry& e = PhoneBook[n - 1];
        WritePhoneEntry(List, n, {e.Mask, e.Number, e.Name});
    }
}

void TFDevice::ClearChangeMarks() {
    ClearChangedPackets();
    for (TPhoneEntry& e : PhoneBook)
        e.NumberChanged = e.EventsChanged = e.NameChanged = false;
}

QString TFDevice::NumbersOf(uint16_t Bit) const {
    QStringList numbers;
    for (const TPhoneEntry& e : PhoneBook)
        if (e.Mask & Bit) numbers << e.Number;
    return numbers.join(QStringLiteral(", "));
}

void TFDevice::RefreshNumberList(const TReportList& List, bool WithCheck) {
    auto* edit = qobject_cast<QLineEdit*>(Ctl(List.Numbers));
    if (!edit) return;
    const QString numbers = NumbersOf(List.Bit);
    edit->setText(numbers);
    if (!WithCheck || List.Check.isEmpty()) return;
    auto* box = qobject_cast<QCheckBox*>(Ctl(List.Check));
    auto* code = List.Code.isEmpty() ? nullptr : qobject_cast<QLineEdit*>(Ctl(List.Code));
    if (box) box->setChecked(!numbers.isEmpty() || (code && !code->text().isEmpty()));
}

void TFDevice::EditEventNumbers(const TReportList& List) {
    using namespace StandaloneNumbers;
    TLSBNum dialog(TNumberListKind::QX652, this);
    const uint16_t bit = List.Bit;
    for (int n = 0; n < static_cast<int>(PhoneBook.size()); ++n) {
        const TPhoneEntry& e = PhoneBook[n];
        dialog.taSB.Load({n + 1, (e.Mask & bit) != 0, e.Number, e.Name, e.Mask & ~bit});
    }
    dialog.GoToRow(0);
    if (dialog.exec() != QDialog::Accepted) return;
    QStringList numbers;
    bool othersChanged = false;
    const int rows = std::min(dialog.taSB.RecordCount(), static_cast<int>(PhoneBook.size()));
    for (int n = 0; n < rows; ++n) {
        const TSBRecord& r = dialog.taSB.Record(n);
        TPhoneEntry& e = PhoneBook[n];
        if (r.Opis != e.Name) {
            e.Name = r.Opis.left(19);
            e.NameChanged = true;
        }
        auto mask = static_cast<uint16_t>(r.Maska);
        if (r.Numer != e.Number) {
            e.Number = r.Numer.left(13);
            e.NumberChanged = true;
            // Other events show this number too.
            if (mask != 0) othersChanged = true;
        }
        if ((e.Mask & ~bit) != mask) othersChanged = true;
        if (r.Wybrany) {
            mask |= bit;
            numbers << e.Number;
        }
        if (mask != e.Mask) {
            e.Mask = mask;
            e.EventsChanged = true;
        }
        if (e.NumberChanged || e.EventsChanged || e.NameChanged) {
            SetModified(true);
            SetConfigValid(false);
        }
    }
    if (auto* edit = qobject_cast<QLineEdit*>(Ctl(List.Numbers)))
        edit->setText(numbers.join(QStringLiteral(", ")));
    if (!othersChanged) return;
    for (const TReportList& l : m_reportLists)
        if (l.Bit != bit) RefreshNumberList(l, false);
}

// ---- frame steps ----------------------------------------------------------------------------

void TFDevice::ShowStatus(const RStatus& Status) {
    // A network link shows no status panels.
    if (!TransmitForm || TransmitForm->Transport() != TRANSPORT_LOCAL) return;
    const QStringList texts = CommonStatusTexts(Status);
    for (int i = 0; i < texts.size(); ++i)
        StatusPanels[i]->setText(texts[i]);
    StatusPanels[5]->setText(QStringLiteral("Aku: ") + Status.Battery);
    StatusPanels[6]->setText(Status.ConnectionKind);
}

void TFDevice::EnableAfterLoadActions() {
    acGetAll->setEnabled(Connected);
    acPrint->setEnabled(true);
    ::UpdateConnectActions(Actions(), Connected, ConfigValid);
    acDisconnect->setEnabled(Connected);
}
