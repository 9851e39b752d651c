// The QX391 controls on the frame's pages. Every page fits a 1024x768 window: the input and
// output rows are compact grids, the pages scroll vertically when the window is lower.
#include "standalone/qx391/QX391Form.h"

#include "foundation/MAFTools.h"
#include "foundation/ModTools.h"
#include "foundation/PageBuilder.h"
#include "platform/RadioGroup.h"
#include "standalone/common/PageLayout.h"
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
#include <QVBoxLayout>

namespace {

using namespace PageLayout;

// The items a choice control starts with, by its family (the name without its number).
TDeviceOptions ChoiceItems(const QString& Family) {
    if (Family == u"cmWeRo") return InputKinds;
    if (Family == u"cmWyRo") return OutputFunctions;
    if (Family == u"cmWeRR" || Family == u"cmWyRR" || Family == u"cmTestAction")
        return GprsReportModes;
    if (Family == u"rgMode") return {{"Nadajnik GSM", 0}, {"Centralka z nadajnikiem GSM", 1}};
    return SharedItems(Family);
}

int EditLength(const QString& Name) {
    return RowEditLength(QX391DataRecs(), Name);
}

const TLayout& Kit() {
    static const TLayout kit(ChoiceItems, EditLength);
    return kit;
}

void BuildModePage(QWidget* Page) {
    QVBoxLayout* l = ScrolledPage(Page);
    QWidget* p = Inner(l);
    auto* row = new QHBoxLayout;
    const std::pair<const char*, const char*> groups[] = {
        {"rgTrybKom", "Podstawowe medium komunikacji"}, {"rgMode", "Tryb pracy"}};
    for (const auto& [name, title] : groups)
        row->addWidget(Kit().Radio(p, name, title));
    l->addLayout(row);
    l->addStretch();
}

void BuildParamsPage(TFDevice* Form_, QWidget* Page) {
    QVBoxLayout* l = ScrolledPage(Page);
    QWidget* p = Inner(l);
    QLabel* note = MandatoryNote(p);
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
    Kit().AddRows(gsmForm, gsm,
                  {{"edPIN", TKind::Edit, "PIN karty SIM", 0, 0, 60},
                   {"edSMSCenter", TKind::Edit, "Centrum SMS"}},
                  {{"edPIN", "mkPIN"}});
    QHBoxLayout* presets = SmsCentreButtons(Form_, gsm);
    gsmForm->addRow(presets);
    Kit().AddRows(gsmForm, gsm, {{"cbRoaming", TKind::Check, "Akceptuj roaming"}});
    left->addWidget(gsm);

    // GPRS only: the account, the key, the local port and the remote access.
    auto* own = new QWidget(p);
    own->setObjectName(QStringLiteral("paGPRSOwn"));
    QFormLayout* ownForm = Form(own);
    ownForm->setContentsMargins(0, 0, 0, 0);
    Kit().AddRows(ownForm, own,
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
        gprsLayout->addWidget(Kit().ApnGroup(gprs, n, n == 1 ? "gbAPN1" : "paAPN2", false));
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
    for (const auto& [name, title] : access)
        downLayout->addWidget(Kit().Radio(down, name, title));
    downLayout->addWidget(Kit().AllowedAddresses(down));
    downLayout->addStretch();
    columns->addWidget(down, 1);
    l->addStretch();
}

void BuildInOutPage(QWidget* Page) {
    QVBoxLayout* l = ScrolledPage(Page);
    QWidget* p = Inner(l);
    QGroupBox* inputs = Group("gbWejscia", "Linie wejściowe", p);
    Kit().FamilyGrid(
        inputs, "laWe", 14,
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
    Kit().AddRows(Form(times), times,
                  {{"edWeOp", TKind::Spin, "Czas na wejście [s]", 1, 255, 60},
                   {"edCzasWyj", TKind::Spin, "Czas na wyjście [s]", 0, 999, 60}});
    QGroupBox* outputs = Group("gbWyjscia", "Wyjścia", p);
    Kit().FamilyGrid(outputs, "laWy", 4,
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

    QGroupBox* safety = Kit().ProtectionsGroup(p, "gbZabezpieczenia");
    columns->addWidget(safety, 1);

    QGroupBox* test = Group("gbTestAktywnosci", "Test aktywności", p);
    auto* testLayout = new QVBoxLayout(test);
    auto* testTop = new QFormLayout;
    Kit().AddRows(
        testTop, test,
        {{"cmTestAction", TKind::Combo, "Rodzaj testu"}, {"edSBKod8", TKind::Edit, "Kod testu"}});
    Kit().AddNumbersRow(testTop, test, "Telefony CLIP/SMS", "edSBNumTest", "bbTest");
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
        Kit().AddIntervalRow(form, box, i.Hours, i.Minutes, 1);
        if (QLatin1String(i.Group) == u"gbTest") {
            auto* clip = new QHBoxLayout;
            QWidget* length = Kit().Control({"edDlugoscCLIP", TKind::Spin, nullptr, 15, 63, 48},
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
    Kit().AddRows(testBottom, test,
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
            Kit().Control({r.Check, TKind::Check, r.Caption}, QLatin1String(r.Check), power), row,
            0);
        grid->addWidget(Kit().Control({r.Code, TKind::Edit}, QLatin1String(r.Code), power), row, 1);
        grid->addWidget(Kit().Control({r.Numbers, TKind::Numbers}, QLatin1String(r.Numbers), power),
                        row, 2);
        grid->addWidget(Kit().Control({r.Button, TKind::Button, nullptr, 0, 0, 24},
                                      QLatin1String(r.Button), power),
                        row, 3);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 2);
    auto* delayRow = new QHBoxLayout;
    QWidget* delay = Kit().Control({"edOpoznRap", TKind::Spin, nullptr, 5, 255, 56},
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
