// The QX273 controls on the frame's pages, in the plain layout of the standalone editors, the
// phone pool and the frame's program steps of the QX273 link.
#include "standalone/qx273/QX273Form.h"

#include "foundation/CommonTools.h"
#include "foundation/HintWnd.h"
#include "foundation/MAFTrans.h"
#include "foundation/Misc.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/ProtTools.h"
#include "platform/IPAddressEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/Tag.h"
#include "standalone/common/ConfigReport.h"
#include "standalone/common/PhonePool.h"
#include "standalone/common/SimplePages.h"
#include "standalone/qx273/QX273Defs.h"
#include "standalone/qx273/QX273Events.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace StandalonePages;

namespace {

constexpr TPhonePoolVariant QX273Phones = {36, 0xFF, 19, 19};

const QString RoamingVisible = QStringLiteral("cbRoaming.Visible");
const QString MsisdnVisible = QStringLiteral("paMSISDN.Visible");

TDeviceOptions ChoiceItems(const QString& Key) {
    if (Key == QLatin1String("cmWeRR")) return GprsReportModes;
    if (Key == QLatin1String("cmWeTyp")) return {{"NO", 0}, {"NC", 1}};
    if (Key == QLatin1String("cmWyMonoBi")) return {{"monostabilne", 0}, {"bistabilne", 1}};
    if (Key == QLatin1String("cmAPNProto")) return {{"Prywatny", 0}, {"Publiczny", 1}};
    if (Key == QLatin1String("rgTrybKom")) return {{"GPRS", 2}, {"CLIP/SMS", 0}};
    if (Key == QLatin1String("cmRodzPow"))
        return {{"brak", 0}, {"CLIP", 1}, {"CLIP+SMS", 2}, {"CLIP/SMS", 3}, {"SMS", 4}};
    if (Key == QLatin1String("cmRodzPowGPRS"))
        return {{"NIE", 0}, {"TAK oraz...", 1}, {"TAK lub...", 2}};
    if (Key == QLatin1String("cmDlugoscCLIP")) return {{"Krótki", 0}, {"Średni", 1}, {"Długi", 2}};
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

// A visibility key's value; a value that is no number hides.
bool VisibleIn(const QStringList& List, const QString& Key) {
    bool ok = false;
    const int v = GetValueStr(List, Key, QStringLiteral("0")).trimmed().toInt(&ok);
    return ok && v != 0;
}

// The plain edit Name becomes an IP-address edit in its form row.
void UseAddressEdit(QWidget* Page, const char* Name) {
    auto* old = Page->findChild<QLineEdit*>(QLatin1String(Name));
    auto* form = qobject_cast<QFormLayout*>(old->parentWidget()->layout());
    auto* ip = new TIPAddressEdit(old->parentWidget());
    ip->setObjectName(QLatin1String(Name));
    QLabel* label = qobject_cast<QLabel*>(form->labelForField(old));
    delete form->replaceWidget(old, ip);
    delete old;
    if (label) label->setBuddy(ip);
}

} // namespace

TFDevice::TFDevice(const QStringList& Params, QWidget* Parent) : TStandaloneFrame(Params, Parent) {
    for (int n = 1; n <= 8; ++n) {
        const QString s = QString::number(n);
        // The sixth alarm button has a name of its own.
        m_reportLists.append({"edSBNumA" + s, n == 6 ? QStringLiteral("V6") : "bbAlarm" + s,
                              "cbAlarm" + s, "edSBLongWeA" + s, 63 + n});
    }
    for (int n = 1; n <= 8; ++n) {
        const QString s = QString::number(n);
        m_reportLists.append(
            {"edSBNumP" + s, "bbPowrot" + s, "cbPowrot" + s, "edSBLongWeP" + s, 95 + n});
    }
    m_reportLists.append({"edSBNumVA", "bbAlarmV", "cbAlarmV", "edSBKodLong4", 95});
    m_reportLists.append({"edSBNumVP", "bbPowrotV", "cbPowrotV", "edSBKodLong5", 127});
    m_reportLists.append({"edSBNumTest", "bbTest", QString(), "edSBKod8", 128});

    BuildPages();
    Report = std::make_unique<TConfigReport>(this);
    Report->PrintBody = [this](TConfigReport& R) { PrintBody(R); };
    // No identifier and no status.
    edConfigID->hide();
    if (QWidget* title = tsFinish->findChild<QWidget*>(QStringLiteral("laConfigID"))) title->hide();
    for (QLabel* panel : StatusPanels)
        panel->hide();
    SetHooks();
    FormCreate();
    ConnectRules();
    ConnectChangeEvents();
    MaskSecretEdits();
}

void TFDevice::SetHooks() {
    // The connection flags carry bit 4, which no protocol library reads.
    ConnectionFlags = 0x10;
    Hooks.Prepare = [this] {
        for (const TReportList& l : m_reportLists)
            if (QWidget* w = Ctl(l.Numbers)) SetTag(w, l.Key | tfSelfHandled);
    };
    Hooks.ResetDependentLists = [this] { ResetDependentLists(); };
    Hooks.RefreshDependentControls = [this] { RefreshDependentControls(); };
    Hooks.ParamsComplete = [this] { return CheckMandatoryFields(); };
    Hooks.LeavePage = [this](QWidget* Page) { return Page != tsWe || CheckInputsOutputs(); };
    Hooks.PreSaveCheck = [this] { return CheckInputsOutputs(); };
    Hooks.LoadPhoneBook = [this](const QStringList& List) { LoadPhoneBook(List); };
    Hooks.SavePhoneBook = [this](QStringList& List) { SavePhoneBook(List); };
    Hooks.StatusPanels = [](const RStatus&) {};
    Hooks.Supervised = [](const RProtLibraryInfoEx& Library) {
        return Library.Info.Transport == TRANSPORT_LOCAL;
    };
    // The device still answers with its own type.
    Hooks.SupervisionCheck = [] {
        int32_t type = 0;
        std::string version;
        return TransmitForm && TransmitForm->Protocol.PL_GetDeviceVersion &&
               TransmitForm->Protocol.PL_GetDeviceVersion(&type, &version) == 0 &&
               type == DeviceRecord.DeviceCode;
    };
    Hooks.AfterConnect = [this] { ApplyFirmware(); };
    // No identifier to look a file up by: a network link reads the configuration.
    NetworkWizardStatus = false;
    Hooks.WizardNetworkStep = [this] {
        if (!Modified || ConfirmDiscard()) GetAllAction();
    };
    Hooks.BeforeProgramming = [this] { return CheckBeforeProgramming(); };
    Hooks.Print = [this] { PrintConfiguration(); };
    Hooks.PageTitle = [this](QWidget* Page) {
        if (Page == tsWe) FillGprsHints();
        return QString();
    };
    Hooks.Help = [] { ShowHintWindow(QApplication::focusWidget()); };
}

void TFDevice::BuildPages() {
    const TPageBuilder pages(ChoiceItems);
    using K = TControlKind;
    {
        QVBoxLayout* l = TPageBuilder::ScrolledPage(tsMode);
        QWidget* mode = pages.Control({"rgTrybKom", 0, K::Radio}, QStringLiteral("rgTrybKom"),
                                      l->parentWidget());
        static_cast<QGroupBox*>(mode)->setTitle(QStringLiteral("Podstawowe medium komunikacji"));
        l->addWidget(mode);
        l->addStretch();
    }
    {
        QVBoxLayout* l = TPageBuilder::ScrolledPage(tsParams);
        QWidget* p = l->parentWidget();
        QGroupBox* codes = pages.Group(p, "gbKody", "Kody",
                                       {{"edPIN", 0, K::Edit, "PIN karty SIM", 0, 4},
                                        {"edSMSCenter", 0, K::Edit, "Centrum SMS", 0, 19},
                                        {"cbRoaming", 0, K::Check, "Akceptuj roaming"}});
        auto* codeRow = new QHBoxLayout;
        edKodDostepu->setParent(codes);
        bbChangeKodDostepu->setParent(codes);
        codeRow->addWidget(edKodDostepu);
        codeRow->addWidget(bbChangeKodDostepu);
        static_cast<QFormLayout*>(codes->layout())
            ->insertRow(0, QStringLiteral("Kod dostępu"), codeRow);
        l->addWidget(codes);
        auto* gprs = new QWidget(p);
        gprs->setObjectName(QStringLiteral("paGPRS"));
        auto* columns = new QHBoxLayout(gprs);
        auto* first = new QVBoxLayout;
        // The account's field holds 14 characters after its length byte.
        first->addWidget(
            pages.Group(gprs, "gbKonto", "GPRS", {{"edKonto", 0, K::Edit, "Konto", 0, 14}}));
        first->addWidget(pages.Group(gprs, "paMSISDN", "",
                                     {{"edNrTech", 0, K::Edit, "Nr techniczny", 0, 19},
                                      {"cbMSISDN", 0, K::Check, "Rejestruj nr własny MSISDN"}}));
        columns->addLayout(first);
        for (const char* n : {"1", "2"}) {
            const QByteArray s(n);
            static QList<QByteArray> keys;
            auto key = [&s](const char* Key) {
                keys.append(QByteArray(Key) + s);
                return keys.last().constData();
            };
            columns->addWidget(pages.Group(
                gprs, key("paAPN"), s == "1" ? "Połączenie podstawowe" : "Połączenie rezerwowe",
                {{key("edRemoteIP"), 0, K::Edit, "Adres IP", 0, 15},
                 {key("edRemotePort"), 0, K::Spin, "Port", 0, 65535},
                 {key("edNazwaAPN"), 0, K::Edit, "Nazwa APN", 0, 100},
                 {key("edUzytkownikAPN"), 0, K::Edit, "Użytkownik", 0, 50},
                 {key("edHasloAPN"), 0, K::Edit, "Hasło", 0, 50},
                 {key("cmAPNProto"), 0, K::Combo, "Rodzaj APN"},
                 {key("cbUseCipher"), 0, K::Check, "Szyfruj dane"}}));
        }
        columns->addWidget(
            pages.Group(gprs, "gbGPRS", "",
                        {{"cbUzyjAPN2", 0, K::Check,
                          "Przy braku połączenia z APN podstawowym przejść na rezerwowy"},
                         {"edIntGPRS", 0, K::Spin, "Odstęp pomiędzy sesjami [min]", 30, 255},
                         {"edLocalPort", 0, K::Spin, "Port lokalny", 0, 65535},
                         {"edCipherKey", 0, K::Edit, "Klucz szyfrowania", 0, 32}}));
        l->addWidget(gprs);
        l->addWidget(pages.Group(
            p, "gbDownloading", "Downloading",
            {{"rbAccessSrv", 0, K::Radio, "Połączenie inicjowane przez Tolverna (APN prywatny)"},
             {"rbAccessCln", 0, K::Radio, "Połączenie inicjowane przez nadajnik (APN publiczny)"},
             {"edUser1IP", 0, K::Edit, "Adres 1", 0, 15},
             {"edUser2IP", 0, K::Edit, "Adres 2", 0, 15},
             {"edUser1Port", 0, K::Spin, "Port", 1024, 65535}}));
        l->addWidget(new QLabel(QStringLiteral("Pola wyróżnione na czerwono są obowiązkowe"), p));
        l->addStretch();
    }
    {
        QVBoxLayout* l = TPageBuilder::ScrolledPage(tsWe);
        QWidget* p = l->parentWidget();
        l->addWidget(pages.Grid(p, "grWejscia", "Linie wejściowe", 8,
                                {{"edWeOpis", 0, K::Edit, "Opis", 0, 19},
                                 {"cmWeTyp", 0, K::Combo, "Typ"},
                                 {"edWePob", 0, K::Spin, "Czas\npobudzenia\n[x 100 ms]", 1, 100},
                                 {"edWeWyz", 0, K::Spin, "Ilość\nwyzwoleń\n(0 = zawsze)", 0, 255},
                                 {"cmWeRR", 0, K::Combo, "Reakcja"},
                                 {"cbAlarm", 0, K::Check, "Wyzwolenie"},
                                 {"edSBLongWeA", 0, K::Edit, "Kod alarmu", 0, 160},
                                 {"edSBNumA", 0, K::Numbers, "Telefony CLIP/SMS"},
                                 {"bbAlarm", 0, K::Button, ""},
                                 {"cbPowrot", 0, K::Check, "Powrót"},
                                 {"edSBLongWeP", 0, K::Edit, "Kod powrotu", 0, 160},
                                 {"edSBNumP", 0, K::Numbers, "Telefony CLIP/SMS"},
                                 {"bbPowrot", 0, K::Button, ""}}));
        if (QWidget* sixth = p->findChild<QWidget*>(QStringLiteral("bbAlarm6")))
            sixth->setObjectName(QStringLiteral("V6"));
        auto* columns = new QHBoxLayout;
        columns->addWidget(pages.Group(
            p, "gbZabezp", "Zabezpieczenia",
            {{"edResetIlWyzw", 0, K::Spin, "Reset ilości wyzwoleń wejść [h]", 1, 24},
             {"edCzestSMS", 0, K::Spin, "Czas blokowania wejść po wyzwoleniu [min]", 0, 9},
             {"edHBIlPow", 0, K::Spin, "Liczba prób komunikacji (CLIP/SMS)", 1, 10},
             {"edMaxSMS", 0, K::Spin, "Maks. liczba SMSów wysyłanych w ciągu 1 godz.", 1, 255},
             {"cbBezZabezp", 0, K::Check, "Bez zabezpieczeń"},
             {"cbSN", 0, K::Check, "Raport rozszerzony"}}));
        columns->addWidget(pages.Group(p, "gbTechAlarms", "Raporty o zasilaniu",
                                       {{"cbAlarmV", 0, K::Check, "Niskie napięcie zasilania"},
                                        {"edSBKodLong4", 0, K::Edit, "Kod raportu", 0, 160},
                                        {"edSBNumVA", 0, K::Numbers, "GPRS/SMS"},
                                        {"bbAlarmV", 0, K::Button, "Telefony"},
                                        {"cbPowrotV", 0, K::Check, "Napięcie zasilania OK"},
                                        {"edSBKodLong5", 0, K::Edit, "Kod raportu", 0, 160},
                                        {"edSBNumVP", 0, K::Numbers, "GPRS/SMS"},
                                        {"bbPowrotV", 0, K::Button, "Telefony"}}));
        l->addLayout(columns);
        // The GPRS summary: what the parameters page chose.
        auto* hints = new QGroupBox(QStringLiteral("GPRS"), p);
        hints->setObjectName(QStringLiteral("grGPRSHints"));
        auto* hintRows = new QFormLayout(hints);
        for (const auto& h : {std::pair{"txKonto", "Konto:"}, std::pair{"txProto", "Rodzaj APN:"},
                              std::pair{"txIP", "Adres IP:"}}) {
            auto* text = new QLabel(hints);
            text->setObjectName(QLatin1String(h.first));
            hintRows->addRow(QString::fromUtf8(h.second), text);
        }
        l->addWidget(hints);
        l->addWidget(
            pages.Grid(p, "grWyjscia", "Wyjścia", 4,
                       {{"cmWyMonoBi", 0, K::Combo, "Rodzaj"},
                        {"edWyCzas", 0, K::Spin, "Czas trwania poziomu aktywnego [s]", 1, 9999}}));
        QGroupBox* test = pages.Group(p, "gbSBTestAkt", "Test aktywności",
                                      {{"cmRodzPowGPRS", 0, K::Combo, "GPRS"},
                                       {"cmRodzPow", 0, K::Combo, "SMS/CLIP"},
                                       {"edSBKod8", 0, K::Edit, "Kod testu", 0, 160},
                                       {"edSBNumTest", 0, K::Numbers, "Telefony CLIP/SMS"},
                                       {"bbTest", 0, K::Button, "Telefony"}});
        auto* testForm = static_cast<QFormLayout*>(test->layout());
        auto* intervals = new QHBoxLayout;
        intervals->addWidget(
            pages.Group(test, "gbTestGPRS", "Testy GPRS",
                        {{"edHBGodzGPRS", 0, K::Spin, "Powtarzaj co [godz.]", 0, 999},
                         {"edHBMinGPRS", 0, K::Spin, "[min.]", 0, 59}}));
        intervals->addWidget(pages.Group(test, "gbTest", "Testy SMS/CLIP",
                                         {{"edHBGodz", 0, K::Spin, "Powtarzaj co [godz.]", 0, 999},
                                          {"edHBMin", 0, K::Spin, "[min.]", 0, 59}}));
        testForm->addRow(intervals);
        for (const TControlRow& entry :
             {TControlRow{"cmDlugoscCLIP", 0, K::Combo, "Długość CLIP"},
              TControlRow{"cbTestOnRing", 0, K::Check, "Odpowiadaj testem na dzwonienie"}}) {
            QWidget* w = pages.Control(entry, QLatin1String(entry.Key), test);
            if (entry.Kind == K::Check) {
                static_cast<QCheckBox*>(w)->setText(QString::fromUtf8(entry.Caption));
                testForm->addRow(w);
            } else {
                testForm->addRow(QString::fromUtf8(entry.Caption), w);
            }
        }
        l->addWidget(test);
        l->addStretch();
    }
    for (const char* n : {"edRemoteIP1", "edRemoteIP2", "edUser1IP", "edUser2IP"})
        UseAddressEdit(tsParams, n);
    // A spin shows its largest value whole.
    for (TSpinEdit* spin : findChildren<TSpinEdit*>())
        spin->setMinimumWidth(spin->fontMetrics().horizontalAdvance(QStringLiteral("65535")) + 40);
    // Hidden in QX273; its value travels like any setting.
    if (QWidget* sn = tsWe->findChild<QWidget*>(QStringLiteral("cbSN"))) sn->hide();
    ShowFirmwareControls(false, false);
}

// ---- phone pool -----------------------------------------------------------------------------

void TFDevice::LoadPhoneBook(const QStringList& List) {
    LoadListPhones(PhoneBook, List, QX273Phones);
    // A reading from the device keeps what the connection showed.
    if (!ReadFromDevice)
        ShowFirmwareControls(VisibleIn(List, RoamingVisible), VisibleIn(List, MsisdnVisible));
}

void TFDevice::SavePhoneBook(QStringList& List) const {
    // Only used entries are saved; a free one as 0 with empty texts.
    SaveListPhones(PhoneBook, List);
    const bool roaming = !Ctl(QStringLiteral("cbRoaming"))->isHidden();
    const bool msisdn = !Ctl(QStringLiteral("edNrTech"))->parentWidget()->isHidden();
    List << RoamingVisible + QLatin1Char('=') + (roaming ? "1" : "0");
    List << MsisdnVisible + QLatin1Char('=') + (msisdn ? "1" : "0");
}

void TFDevice::FillGprsHints() {
    const bool gprs = IsGprsMode();
    W(QStringLiteral("grGPRSHints"))->setVisible(gprs);
    if (!gprs) return;
    const bool backup = Check(QStringLiteral("cbUzyjAPN2"))->isChecked();
    const auto both = [backup](const QString& First, const QString& Second) {
        return backup ? First + QStringLiteral(" / ") + Second : First;
    };
    const QString account = Edit(QStringLiteral("edKonto"))->text();
    findChild<QLabel*>(QStringLiteral("txKonto"))
        ->setText(account.isEmpty() ? QStringLiteral("    ") : account);
    findChild<QLabel*>(QStringLiteral("txProto"))
        ->setText(both(Combo(QStringLiteral("cmAPNProto1"))->currentText(),
                       Combo(QStringLiteral("cmAPNProto2"))->currentText()));
    findChild<QLabel*>(QStringLiteral("txIP"))
        ->setText(both(Edit(QStringLiteral("edRemoteIP1"))->text(),
                       Edit(QStringLiteral("edRemoteIP2"))->text()));
}

// ---- the QX273 link -------------------------------------------------------------------------

void TFDevice::ShowFirmwareControls(bool Roaming, bool Msisdn) {
    auto* roaming = qobject_cast<QCheckBox*>(Ctl(QStringLiteral("cbRoaming")));
    auto* msisdn = qobject_cast<QCheckBox*>(Ctl(QStringLiteral("cbMSISDN")));
    if (!roaming || !msisdn) return;
    roaming->setVisible(Roaming);
    if (!Roaming) roaming->setChecked(false);
    msisdn->parentWidget()->setVisible(Msisdn);
    if (!Msisdn) msisdn->setChecked(false);
}

void TFDevice::ApplyFirmware() {
    if (!TransmitForm) return;
    const QString firmware = QX273Firmware(TransmitForm->DeviceVersion());
    MemoryMap = QX273MemoryMap(QX273MapOf(firmware));
    // The event texts are registered by the connection.
    MemoryMap.EventDescFunc = EventText;
    ShowFirmwareControls(firmware >= QLatin1String("0206"), firmware >= QLatin1String("0208"));
}

bool TFDevice::CheckBeforeProgramming() {
    const QString firmware =
        TransmitForm ? QX273Firmware(TransmitForm->DeviceVersion()) : QString();
    auto* client = qobject_cast<TRadioGroup*>(Ctl(QStringLiteral("rbAccessCln")));
    if (firmware >= QLatin1String("020B") || !client || client->ItemIndex() <= 0) return true;
    TMessageRequest box;
    box.Kind = TMsgKind::Warning;
    box.Caption = sCaptionWarning;
    box.Text = QStringLiteral("Funkcjonalność dostępu zdalnego przez APN publiczny dla tej "
                              "wersji firmware nie jest dostępna i zostanie zdeaktywowana.");
    box.Buttons = TMsgButtons::OkCancel;
    if (RunMessageBox(box) != idOk) return false;
    const bool valid = ConfigValid;
    client->SetItemIndex(0);
    OnDownloadChange();
    OnControlChange(client);
    // The change is the program's own: the configuration stays as valid as it was.
    if (valid) {
        ConfigValid = false;
        SetConfigValid(true);
    }
    return true;
}
