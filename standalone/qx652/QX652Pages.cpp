// The QX652 and QX658 controls on the frame's pages, in the groups of the device's pages. Every
// page fits the programs' 1024x768 window; a lower window scrolls the page.
#include "foundation/MAFTools.h"
#include "foundation/ModTools.h"
#include "foundation/PageBuilder.h"
#include "platform/RadioGroup.h"
#include "standalone/common/PageLayout.h"
#include "standalone/qx652/QX652Defs.h"
#include "standalone/qx652/QX652Form.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace PageLayout;

// The items a choice control starts with, by its family.
TDeviceOptions ChoiceItems(const QString& Family) {
    if (Family == u"cmWeRR" || Family == u"cmTestAction") return GprsReportModes;
    if (Family == u"cmKomutR") return QX652::DiallerReportModesGprs;
    if (Family == u"cmWeTyp") return {{"NO", 0}, {"NC", 1}};
    if (Family == u"cmWyTyp") return {{"monostabilne", 0}, {"bistabilne", 1}};
    if (Family == u"cmAPNProto") return {{"Prywatny", 0}, {"Publiczny", 1}};
    if (Family == u"rgTrybKom") return {{"GPRS", 1}, {"CLIP/SMS", 0}};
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

// The edits take what their fields hold (the account 14 characters after its length byte).
int EditLength(const QString& Name) {
    return RowEditLength(DataRecs, Name);
}

const TLayout& Kit() {
    static const TLayout kit(ChoiceItems, EditLength);
    return kit;
}

// The help window's texts of the groups: what the settings in them do.
constexpr std::pair<const char*, const char*> GroupHints[] = {
    {"rgTrybKom", "Podstawowe medium komunikacji nadajnika: GPRS (raporty pakietami do stacji "
                  "monitorującej, z drogą telefoniczną CLIP/SMS) albo tylko CLIP/SMS."},
    {"paGPRS", "Połączenie GPRS ze stacją monitorującą: adres IP i port stacji, nazwa APN z "
               "użytkownikiem i hasłem, rodzaj APN i szyfrowanie danych. Połączenie rezerwowe "
               "jest używane przy braku połączenia z APN podstawowym."},
    {"gbDownloading", "Zdalny dostęp do nadajnika: co jest sprawdzane przy połączeniu "
                      "inicjowanym przez nadajnik i przy połączeniu inicjowanym przez program "
                      "oraz adresy IP uprawnione do połączenia."},
    {"gbKody", "Kod dostępu do urządzenia (zmieniany w urządzeniu przyciskiem \"Zmień i "
               "prześlij\"), PIN karty SIM, numer centrum SMS i zgoda na roaming."},
    {"grWejscia", "Linie wejściowe pomocnicze: opis, typ, czas pobudzenia, liczba wyzwoleń i "
                  "reakcja linii; dla wyzwolenia i powrotu kod raportu i telefony CLIP/SMS."},
    {"grWyjscia", "Wyjścia: typ wyjścia i czas działania wyjścia monostabilnego."},
    {"gbKomut", "Linia wejściowa główna (dialerowa): reakcja na zdarzenia odczytane z "
                "centrali alarmowej, długość potwierdzenia, numer stacji bazowej i telefony, "
                "do których są wysyłane SMSy."},
    {"gbZabezp", "Zabezpieczenia przed nadmierną liczbą raportów: reset liczników wyzwoleń, "
                 "blokada wejść po wyzwoleniu, liczba prób komunikacji i limit SMSów na "
                 "godzinę."},
    {"gbTechAlarms", "Raporty o zasilaniu: kod raportu i telefony każdego raportu."},
};

// A row of controls side by side, a little apart.
QHBoxLayout* Row() {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    return row;
}

// A spin with a unit after it ("godz.", "s") in a row of Layout.
QWidget* UnitSpin(QHBoxLayout* Row, QWidget* Parent, const char* Name, int Min, int Max,
                  const char* Unit) {
    QWidget* spin =
        Kit().Control({Name, TKind::Spin, nullptr, Min, Max, 56}, QLatin1String(Name), Parent);
    Row->addWidget(spin);
    Row->addWidget(new QLabel(QString::fromUtf8(Unit), Parent));
    Row->addSpacing(6);
    return spin;
}

// A read-only number list with its button, under the label Caption in Form.
void NumbersRow(QFormLayout* Form, QWidget* Parent, const char* Numbers, const char* Button,
                const char* Caption) {
    auto* row = Row();
    QWidget* edit = Kit().Control({Numbers, TKind::Numbers}, QLatin1String(Numbers), Parent);
    row->addWidget(edit, 1);
    row->addWidget(
        Kit().Control({Button, TKind::Button, nullptr, 0, 0, 24}, QLatin1String(Button), Parent));
    auto* label = new QLabel(QString::fromUtf8(Caption), Parent);
    label->setBuddy(edit);
    Form->addRow(label, row);
}

void BuildModePage(QWidget* Page) {
    QVBoxLayout* l = ScrolledPage(Page);
    auto* row = Row();
    row->addWidget(Kit().Radio(Inner(l), "rgTrybKom", "Podstawowe medium komunikacji"));
    row->addStretch();
    l->addLayout(row);
    l->addStretch();
}

// One APN set: the monitoring station's address and port, the APN and its log-in.
QGroupBox* ApnGroup(QWidget* Parent, int N) {
    const QByteArray s = QByteArray::number(N);
    QGroupBox* box = N == 1 ? Group("paAPN1", "Połączenie podstawowe", Parent)
                            : Group("paAPN2", "Połączenie rezerwowe", Parent);
    const QByteArray ip = "edRemoteIP" + s, port = "edRemotePort" + s, apn = "edNazwaAPN" + s,
                     user = "edUzytkownikAPN" + s, pass = "edHasloAPN" + s,
                     proto = "cmAPNProto" + s, cipher = "cbUseCipher" + s,
                     ipMark = "shRemoteIP" + s, apnMark = "shNazwaAPN" + s;
    Kit().AddRows(Form(box), box,
                  {{ip.constData(), TKind::IP, "Adres IP"},
                   {port.constData(), TKind::Spin, "Port", 0, 65535, 70},
                   {apn.constData(), TKind::Edit, "Nazwa APN"},
                   {user.constData(), TKind::Edit, "Użytkownik"},
                   {pass.constData(), TKind::Edit, "Hasło"},
                   {proto.constData(), TKind::Combo, "Rodzaj APN"},
                   {cipher.constData(), TKind::Check, "Szyfruj dane"}},
                  {{ip.constData(), ipMark.constData()}, {apn.constData(), apnMark.constData()}});
    return box;
}

void BuildParamsPage(TFDevice* Device, QWidget* Page) {
    QVBoxLayout* l = ScrolledPage(Page);
    QWidget* p = Inner(l);
    auto* columns = new QHBoxLayout;
    l->addLayout(columns);
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 3);

    // GPRS only, above the codes: both APN sets, the account, the local port and the key.
    auto* gprs = new QWidget(p);
    gprs->setObjectName(QStringLiteral("paGPRS"));
    auto* gprsLayout = new QVBoxLayout(gprs);
    gprsLayout->setContentsMargins(0, 0, 0, 0);
    auto* apns = new QHBoxLayout;
    apns->addWidget(ApnGroup(gprs, 1), 1);
    QGroupBox* backup = ApnGroup(gprs, 2);
    // The backup set comes and goes without moving the primary one.
    QSizePolicy keep = backup->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    backup->setSizePolicy(keep);
    apns->addWidget(backup, 1);
    gprsLayout->addLayout(apns);
    QGroupBox* own = Group("gbGPRS", "GPRS", gprs);
    auto* ownLayout = new QVBoxLayout(own);
    ownLayout->addWidget(
        Kit().Control({"cbUzyjAPN2", TKind::Check,
                       "Przy braku połączenia z APN podstawowym przejść na rezerwowy"},
                      QStringLiteral("cbUzyjAPN2"), own));
    auto* ownColumns = new QHBoxLayout;
    auto* ownLeft = new QFormLayout;
    Kit().AddRows(ownLeft, own,
                  {{"edKonto", TKind::Edit, "Konto", 0, 0, 130},
                   {"edLocalPort", TKind::Spin, "Port lokalny", 0, 65535, 70}},
                  {{"edKonto", "shKonto"}, {"edLocalPort", "shLocalPort"}});
    auto* ownRight = new QFormLayout;
    Kit().AddRows(ownRight, own,
                  {{"edCipherKey", TKind::Edit, "Klucz szyfrowania", 0, 0, 250},
                   {"edIntGPRS", TKind::Spin, "Odstęp pomiędzy sesjami [min]", 30, 255, 60}});
    ownColumns->addLayout(ownLeft);
    ownColumns->addSpacing(12);
    ownColumns->addLayout(ownRight);
    ownColumns->addStretch();
    ownLayout->addLayout(ownColumns);
    gprsLayout->addWidget(own);
    left->addWidget(gprs);

    // The access code and the GSM settings.
    QGroupBox* codes = Group("gbKody", "Kody", p);
    QFormLayout* codesForm = Form(codes);
    auto* codeRow = Row();
    Device->edKodDostepu->setParent(codes);
    Device->bbChangeKodDostepu->setParent(codes);
    Device->edKodDostepu->setMaximumWidth(60);
    codeRow->addWidget(Device->edKodDostepu);
    codeRow->addWidget(Device->bbChangeKodDostepu);
    codeRow->addStretch();
    auto* codeLabel = new QLabel(QStringLiteral("Kod dostępu"), codes);
    codeLabel->setBuddy(Device->edKodDostepu);
    codesForm->addRow(codeLabel, codeRow);
    Kit().AddRows(codesForm, codes, {{"edPIN", TKind::Edit, "PIN karty SIM", 0, 0, 60}},
                  {{"edPIN", "shPIN"}});
    // The SMS centre with its three presets beside it.
    auto* centreRow = Row();
    QWidget* centre = Kit().Control({"edSMSCenter", TKind::Edit, nullptr, 0, 0, 150},
                                    QStringLiteral("edSMSCenter"), codes);
    centreRow->addWidget(centre);
    QHBoxLayout* presets = SmsCentreButtons(Device, codes);
    presets->setSpacing(4);
    centreRow->addLayout(presets);
    centreRow->addStretch();
    auto* centreLabel = new QLabel(QStringLiteral("Centrum SMS"), codes);
    centreLabel->setBuddy(centre);
    codesForm->addRow(centreLabel, centreRow);
    Kit().AddRows(codesForm, codes, {{"cbRoaming", TKind::Check, "Akceptuj roaming"}});
    left->addWidget(codes);
    left->addWidget(MandatoryNote(p));
    left->addStretch();

    // GPRS only: the remote access.
    QGroupBox* down = Group("gbDownloading", "Downloading", p);
    auto* downLayout = new QVBoxLayout(down);
    const std::pair<const char*, const char*> access[] = {
        {"rbAccessCln", "Połączenie inicjowane przez nadajnik (APN publiczny)"},
        {"rbAccessSrv", "Połączenie inicjowane przez Tolverna (APN prywatny)"}};
    for (const auto& [name, title] : access)
        downLayout->addWidget(Kit().Radio(down, name, title));
    QGroupBox* allowed = Group("gbUprawnioneIP", "Uprawnione IP", down);
    Kit().AddRows(Form(allowed), allowed,
                  {{"edUser1IP", TKind::IP, "Adres 1"},
                   {"edUser2IP", TKind::IP, "Adres 2"},
                   {"edUser1Port", TKind::Spin, "Port", 1024, 65535, 70}},
                  {{"edUser1IP", "shUser1IP"}});
    downLayout->addWidget(allowed);
    downLayout->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(down);
    right->addStretch();
    columns->addLayout(right, 2);
    l->addStretch();
}

void BuildInOutPage(QWidget* Page) {
    QVBoxLayout* l = ScrolledPage(Page);
    QWidget* p = Inner(l);
    QGroupBox* inputs = Group("grWejscia", "Linie wejściowe pomocnicze", p);
    Kit().FamilyGrid(
        inputs, "laWe", 4,
        {{"Opis", {"edWeOpis", TKind::Edit, nullptr, 0, 0, 118}},
         {"Rodzaj", {"StaticText", TKind::Text, "24 godzinna"}},
         {"Typ", {"cmWeTyp", TKind::Combo, nullptr, 0, 0, 50}},
         {"Czas\npobudzenia\n[x 100 ms]", {"edWePob", TKind::Spin, nullptr, 1, 100, 62}},
         {"Liczba\nwyzwoleń\n(0 = zawsze)", {"edWeWyz", TKind::Spin, nullptr, 0, 255, 66}},
         {"Reakcja", {"cmWeRR", TKind::Combo, nullptr, 0, 0, 112}},
         {"", {"cbWeA", TKind::Check, nullptr, 0, 0, 18}, "Wyzwolenie", 4},
         {"Kod", {"edSBLongWeA", TKind::Edit, nullptr, 0, 0, 58}},
         {"Telefony\nCLIP/SMS", {"edSBNumA", TKind::Numbers, nullptr, 0, 0, 84}},
         {"", {"bbWeA", TKind::Button, nullptr, 0, 0, 24}},
         {"", {"cbWeP", TKind::Check, nullptr, 0, 0, 18}, "Powrót", 4},
         {"Kod", {"edSBLongWeP", TKind::Edit, nullptr, 0, 0, 58}},
         {"Telefony\nCLIP/SMS", {"edSBNumP", TKind::Numbers, nullptr, 0, 0, 84}},
         {"", {"bbWeP", TKind::Button, nullptr, 0, 0, 24}}});
    l->addWidget(inputs);

    auto* lower = new QHBoxLayout;
    QGroupBox* outputs = Group("grWyjscia", "Wyjścia", p);
    Kit().FamilyGrid(outputs, "laWy", 2,
                     {{"Typ", {"cmWyTyp", TKind::Combo, nullptr, 0, 0, 120}},
                      {"Czas\ndziałania [s]", {"edWyCzas", TKind::Spin, nullptr, 1, 9999, 70}}});
    auto* outputsColumn = new QVBoxLayout;
    outputsColumn->addWidget(outputs);
    outputsColumn->addStretch();
    lower->addLayout(outputsColumn);

    QGroupBox* dialler = Group("gbKomut", "Linia wejściowa główna (dialerowa)", p);
    QFormLayout* diallerForm = Form(dialler);
    Kit().AddRows(diallerForm, dialler,
                  {{"cmKomutR", TKind::Combo, "Reakcja na zdarzenie", 0, 0, 160},
                   {"edKomuPotw", TKind::Spin, "Długość potwierdzenia [x100 ms]", 2, 15, 60},
                   {"edSBNumKomut", TKind::Edit, "Numer stacji bazowej ", 0, 0, 160}});
    NumbersRow(diallerForm, dialler, "edSBNumMonit", "bbMonit", "Telefony SMS");
    lower->addWidget(dialler, 1, Qt::AlignTop);
    l->addLayout(lower);
    l->addStretch();
}

// "Powtarzaj co" hours "godz." minutes "min." in a group of the test.
QGroupBox* IntervalGroup(QWidget* Parent, const char* Name, const char* Title, const char* Hours,
                         const char* Minutes) {
    QGroupBox* box = Group(Name, Title, Parent);
    QFormLayout* form = Form(box);
    auto* row = Row();
    QWidget* hours = UnitSpin(row, box, Hours, 0, 999, "godz.");
    UnitSpin(row, box, Minutes, 1, 59, "min.");
    row->addStretch();
    auto* label = new QLabel(QStringLiteral("Powtarzaj co"), box);
    label->setBuddy(hours);
    form->addRow(label, row);
    return box;
}

void BuildOtherPage(QWidget* Page, bool Mains) {
    QVBoxLayout* l = ScrolledPage(Page);
    QWidget* p = Inner(l);
    auto* columns = new QHBoxLayout;
    l->addLayout(columns);

    QGroupBox* safety = Group("gbZabezp", "Zabezpieczenia", p);
    Kit().AddRows(
        Form(safety), safety,
        {{"edResetIlWyzw", TKind::Spin, "Reset ilości wyzwoleń wejść [h]", 1, 24, 60},
         {"edCzestSMS", TKind::Spin, "Czas blokowania wejść po wyzwoleniu [min]", 0, 9, 60},
         {"edHBIlPow", TKind::Spin, "Liczba prób komunikacji (CLIP/SMS)", 1, 10, 60},
         {"edMaxSMS", TKind::Spin, "Maks. liczba SMSów wysyłanych w ciągu 1 godz.", 1, 255, 60},
         {"cbBezZabezp", TKind::Check, "Bez zabezpieczeń"}});
    auto* safetyColumn = new QVBoxLayout;
    safetyColumn->addWidget(safety);
    safetyColumn->addStretch();
    columns->addLayout(safetyColumn, 1);

    QGroupBox* test = Group("gbSBTestAkt", "Test aktywności", p);
    auto* testLayout = new QVBoxLayout(test);
    auto* testTop = new QFormLayout;
    Kit().AddRows(
        testTop, test,
        {{"cmTestAction", TKind::Combo, "Rodzaj testu"}, {"edSBKod8", TKind::Edit, "Kod testu"}});
    NumbersRow(testTop, test, "edSBNumTest", "bbTest", "Telefony CLIP/SMS");
    testLayout->addLayout(testTop);
    testLayout->addWidget(
        IntervalGroup(test, "gbTestGPRS", "Testy GPRS", "edHBGodzGPRS", "edHBMinGPRS"));
    QGroupBox* gsm = IntervalGroup(test, "gbTest", "Testy SMS/CLIP", "edHBGodz", "edHBMin");
    auto* clip = Row();
    // Its field has six bits: at most 63.
    QWidget* length = UnitSpin(clip, gsm, "edDlugoscCLIP", 15, 63, "s");
    clip->addStretch();
    auto* clipLabel = new QLabel(QStringLiteral("Długość CLIP"), gsm);
    clipLabel->setBuddy(length);
    static_cast<QFormLayout*>(gsm->layout())->addRow(clipLabel, clip);
    testLayout->addWidget(gsm);
    auto* testBottom = new QFormLayout;
    Kit().AddRows(testBottom, test,
                  {{"cbTestOnRing", TKind::Check, "Odpowiadaj testem na dzwonienie"},
                   {"cbSN", TKind::Check, "Raport rozszerzony"}});
    testLayout->addLayout(testBottom);
    columns->addWidget(test, 1);

    // One row a report: its switch, code, numbers and button; laSBNumV names the numbers.
    QGroupBox* power = Group("gbTechAlarms", "Raporty o zasilaniu", p);
    auto* grid = new QGridLayout(power);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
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
    if (Mains)
        rows += QList<TPowerRow>{
            {"cbA230", "Brak zasilania głównego", "edSBKodA230", "edSBNumA230", "bbA230"},
            {"cbP230", "Zasilanie główne OK", "edSBKodP230", "edSBNumP230", "bbP230"}};
    int r = 1;
    for (const TPowerRow& row : rows) {
        grid->addWidget(
            Kit().Control({row.Check, TKind::Check, row.Caption}, QLatin1String(row.Check), power),
            r, 0);
        grid->addWidget(Kit().Control({row.Code, TKind::Edit}, QLatin1String(row.Code), power), r,
                        1);
        grid->addWidget(
            Kit().Control({row.Numbers, TKind::Numbers}, QLatin1String(row.Numbers), power), r, 2);
        grid->addWidget(Kit().Control({row.Button, TKind::Button, nullptr, 0, 0, 24},
                                      QLatin1String(row.Button), power),
                        r, 3);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 2);
    if (Mains) {
        auto* delayRow = Row();
        auto* delayLabel = new QLabel(
            QStringLiteral("Opóźnienie raportu o braku zasilania głównego [min]"), power);
        delayLabel->setObjectName(QStringLiteral("Label10"));
        QWidget* delay = Kit().Control({"edOpRaportu230", TKind::Spin, nullptr, 0, 255, 60},
                                       QStringLiteral("edOpRaportu230"), power);
        delayLabel->setBuddy(delay);
        delayRow->addWidget(delayLabel);
        delayRow->addWidget(delay);
        delayRow->addStretch();
        grid->addLayout(delayRow, r, 0, 1, 4);
    }
    l->addWidget(power);
    l->addStretch();
}

} // namespace

void TFDevice::BuildPages() {
    BuildModePage(tsMode);
    BuildParamsPage(this, tsParams);
    HideWithLabel(tsParams, "edIntGPRS");
    BuildInOutPage(tsWe);
    BuildOtherPage(tsWy, Switches.MainsReports);
    for (const auto& [name, hint] : GroupHints)
        if (auto* group = findChild<QWidget*>(QLatin1String(name)))
            group->setToolTip(QString::fromUtf8(hint));
}
