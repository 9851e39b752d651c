// The QX652 and QX658 controls on the frame's pages, in the groups of the device's pages. Every
// page fits the programs' 1024x768 window; a lower window scrolls the page.
#include "foundation/MAFTools.h"
#include "foundation/ModTools.h"
#include "foundation/PageBuilder.h"
#include "standalone/common/PageLayout.h"
#include "standalone/qx652/QX652Defs.h"
#include "standalone/qx652/QX652Form.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using namespace PageLayout;

// The items a choice control starts with, by its family.
TDeviceOptions ChoiceItems(const QString& Family) {
    // These are only the starting items; RefillReactionCombo can give a combo another option list
    // later.
    if (Family == u"cmWeRR" || Family == u"cmTestAction") return GprsReportModes;
    if (Family == u"cmKomutR") return QX652::DiallerReportModesGprs;
    // The number is the item's value, not its position: GPRS stands first with 1 and CLIP/SMS
    // second with 0.
    if (Family == u"rgTrybKom") return {{"GPRS", 1}, {"CLIP/SMS", 0}};
    return SharedChoiceItems(Family);
}

// The edits take what their fields hold (the account 14 characters after its length byte).
int EditLength(const QString& Name) {
    // The length comes from DataRecs, so the start-up must have filled that table before the first
    // form builds its pages.
    return RowEditLength(DataRecs, Name);
}

const TLayout& Kit() {
    // Created at the first call rather than at program load, then shared by every page and form.
    // Its two functions can therefore count on tables that the start-up fills.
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

void BuildParamsPage(TFDevice* Device, QWidget* Page) {
    QVBoxLayout* l = ScrolledPage(Page);
    QWidget* p = Inner(l);
    auto* columns = new QHBoxLayout;
    l->addLayout(columns);
    auto* left = new QVBoxLayout;
    // The stretch factors 3 here and 2 for the remote access column share the width in that ratio,
    // about 600 to 400 pixels out of 1000.
    columns->addLayout(left, 3);

    // GPRS only, above the codes: both APN sets, the account, the local port and the key.
    auto* gprs = new QWidget(p);
    // One named widget holds everything that matters only in GPRS mode, and the same name is the
    // key of its text in GroupHints.
    gprs->setObjectName(QStringLiteral("paGPRS"));
    auto* gprsLayout = new QVBoxLayout(gprs);
    // Without margins the inner groups line up with the codes group below, which stands outside
    // this widget.
    gprsLayout->setContentsMargins(0, 0, 0, 0);
    auto* apns = new QHBoxLayout;
    apns->addWidget(Kit().ApnGroup(gprs, 1, "paAPN1", "sh", true), 1);
    QGroupBox* backup = Kit().ApnGroup(gprs, 2, "paAPN2", "sh", true);
    // The backup set comes and goes without moving the primary one.
    QSizePolicy keep = backup->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    backup->setSizePolicy(keep);
    // Both sets have stretch 1 and so share the row equally. The retained size keeps that half
    // reserved while the backup set is hidden.
    apns->addWidget(backup, 1);
    gprsLayout->addLayout(apns);
    QGroupBox* own = Group("gbGPRS", "GPRS", gprs);
    auto* ownLayout = new QVBoxLayout(own);
    // The switch to the backup APN goes in above the two form columns, because its long text needs
    // the full width of the group.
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
    // BuildPages hides edIntGPRS again once the page is complete. It is still created, with its
    // range of 30 to 255, so look-ups by name find it.
    Kit().AddRows(ownRight, own,
                  {{"edCipherKey", TKind::Edit, "Klucz szyfrowania", 0, 0, 250},
                   {"edIntGPRS", TKind::Spin, "Odstęp pomiędzy sesjami [min]", 30, 255, 60}});
    ownColumns->addLayout(ownLeft);
    ownColumns->addSpacing(12);
    ownColumns->addLayout(ownRight);
    // The stretch takes the spare width, so the two forms stay together on the left instead of
    // drifting apart.
    ownColumns->addStretch();
    ownLayout->addLayout(ownColumns);
    gprsLayout->addWidget(own);
    left->addWidget(gprs);

    // The access code and the GSM settings.
    QGroupBox* codes = Group("gbKody", "Kody", p);
    QFormLayout* codesForm = Form(codes);
    AccessCodeRow(codesForm, Device, codes);
    Kit().GsmRows(codesForm, codes, Device, "shPIN", true);
    left->addWidget(codes);
    left->addWidget(MandatoryNote(p));
    left->addStretch();

    // GPRS only: the remote access.
    QGroupBox* down = Kit().RemoteAccessGroup(p, "gbDownloading", "shUser1IP");
    auto* right = new QVBoxLayout;
    right->addWidget(down);
    // Keeps the remote access group at its own height at the top, however tall the left column
    // becomes.
    right->addStretch();
    columns->addLayout(right, 2);
    l->addStretch();
}

void BuildInOutPage(QWidget* Page) {
    QVBoxLayout* l = ScrolledPage(Page);
    QWidget* p = Inner(l);
    QGroupBox* inputs = Group("grWejscia", "Linie wejściowe pomocnicze", p);
    // Four rows match the constructor's loops, which look for control names ending in 1 to 4. The
    // activation time counts in steps of 100 ms, so 1 to 100 means 0.1 to 10 seconds and 25 is 2.5
    // seconds. A trigger count of 0 means always, not off. The "24 godzinna" column is fixed text
    // and not a setting.
    Kit().FamilyGrid(
        inputs, "laWe", 4,
        QList<TColumn>{
            {"Opis", {"edWeOpis", TKind::Edit, nullptr, 0, 0, 118}},
            {"Rodzaj", {"StaticText", TKind::Text, "24 godzinna"}},
            {"Typ", {"cmWeTyp", TKind::Combo, nullptr, 0, 0, 50}},
            {"Czas\npobudzenia\n[x 100 ms]", {"edWePob", TKind::Spin, nullptr, 1, 100, 62}},
            {"Liczba\nwyzwoleń\n(0 = zawsze)", {"edWeWyz", TKind::Spin, nullptr, 0, 255, 66}},
            {"Reakcja", {"cmWeRR", TKind::Combo, nullptr, 0, 0, 112}}} +
            InputReportColumns(58, 84));
    l->addWidget(inputs);

    auto* lower = new QHBoxLayout;
    QGroupBox* outputs = Group("grWyjscia", "Wyjścia", p);
    // Two outputs, each with a time in whole seconds; the upper limit of 9999 is 2 hours, 46
    // minutes and 39 seconds.
    Kit().FamilyGrid(outputs, "laWy", 2,
                     {{"Typ", {"cmWyTyp", TKind::Combo, nullptr, 0, 0, 120}},
                      {"Czas\ndziałania [s]", {"edWyCzas", TKind::Spin, nullptr, 1, 9999, 70}}});
    auto* outputsColumn = new QVBoxLayout;
    outputsColumn->addWidget(outputs);
    // Without this stretch the short outputs group would grow to the height of the dialler group
    // beside it.
    outputsColumn->addStretch();
    lower->addLayout(outputsColumn);

    QGroupBox* dialler = Group("gbKomut", "Linia wejściowa główna (dialerowa)", p);
    QFormLayout* diallerForm = Form(dialler);
    // The confirmation length also counts in steps of 100 ms: 2 to 15 gives 0.2 to 1.5 seconds.
    Kit().AddRows(diallerForm, dialler,
                  {{"cmKomutR", TKind::Combo, "Reakcja na zdarzenie", 0, 0, 160},
                   {"edKomuPotw", TKind::Spin, "Długość potwierdzenia [x100 ms]", 2, 15, 60},
                   {"edSBNumKomut", TKind::Edit, "Numer stacji bazowej ", 0, 0, 160}});
    // These two names are the ones the constructor ties to event bit 0x4000. If they differ, the
    // button opens no dialog and the list stays empty.
    Kit().AddNumbersRow(diallerForm, dialler, "Telefony SMS", "edSBNumMonit", "bbMonit");
    // The dialler group takes the spare width through its stretch factor, and the top alignment
    // keeps it from being stretched in height.
    lower->addWidget(dialler, 1, Qt::AlignTop);
    l->addLayout(lower);
    l->addStretch();
}

void BuildOtherPage(QWidget* Page, bool Mains) {
    QVBoxLayout* l = ScrolledPage(Page);
    QWidget* p = Inner(l);
    auto* columns = new QHBoxLayout;
    l->addLayout(columns);

    auto* safetyColumn = new QVBoxLayout;
    safetyColumn->addWidget(Kit().ProtectionsGroup(p, "gbZabezp"));
    safetyColumn->addStretch();
    columns->addLayout(safetyColumn, 1);
    columns->addWidget(Kit().ActivityTestGroup(p, "gbSBTestAkt", TTestChoice::Action), 1);

    // One row a report: its switch, code, numbers and button; laSBNumV names the numbers.
    QGroupBox* power = Group("gbTechAlarms", "Raporty o zasilaniu", p);
    // The names of each row must agree with the constructor's report lists. The order of letters
    // differs within a row: cbAV and bbAV belong to edSBNumVA, all under bit 0x1000.
    QList<TReportRow> rows = {
        {"cbAV", "Niskie napięcie zasilania", "edSBKodLong4", "edSBNumVA", "bbAV"},
        {"cbPV", "Napięcie zasilania OK", "edSBKodLong5", "edSBNumVP", "bbPV"}};
    // Mains comes from the same switch that adds the mains report lists in the constructor, so a
    // list and its controls exist together or not at all.
    if (Mains)
        rows += QList<TReportRow>{
            {"cbA230", "Brak zasilania głównego", "edSBKodA230", "edSBNumA230", "bbA230"},
            {"cbP230", "Zasilanie główne OK", "edSBKodP230", "edSBNumP230", "bbP230"}};
    QGridLayout* grid = Kit().ReportGrid(power, rows, 0, "GPRS/SMS", "laSBNumV");
    if (Mains) {
        auto* delayRow = Row();
        auto* delayLabel = new QLabel(
            QStringLiteral("Opóźnienie raportu o braku zasilania głównego [min]"), power);
        delayLabel->setObjectName(QStringLiteral("Label10"));
        // The delay is given in whole minutes, so its upper limit of 255 is 4 hours and 15
        // minutes.
        QWidget* delay = Kit().Control({"edOpRaportu230", TKind::Spin, nullptr, 0, 255, 60},
                                       QStringLiteral("edOpRaportu230"), power);
        delayLabel->setBuddy(delay);
        delayRow->addWidget(delayLabel);
        delayRow->addWidget(delay);
        delayRow->addStretch();
        // rowCount is read after the report rows are in, so the delay lands in the first free row
        // below them and spans four columns. Adding another report row needs no change here.
        grid->addLayout(delayRow, grid->rowCount(), 0, 1, 4);
    }
    l->addWidget(power);
    l->addStretch();
}

} // namespace

void TFDevice::BuildPages() {
    // The mode page needs only this one choice, and IsGprsMode later reads the control by the same
    // name.
    Kit().ModePage(tsMode, {{"rgTrybKom", "Podstawowe medium komunikacji"}});
    BuildParamsPage(this, tsParams);
    // Has to follow BuildParamsPage, which creates the spin box and its label. Both are hidden, so
    // no lone caption is left on the page.
    HideWithLabel(tsParams, "edIntGPRS");
    BuildInOutPage(tsWe);
    BuildOtherPage(tsWy, Switches.MainsReports);
    // Runs last because the groups are found by name among the finished pages, and a name without
    // a group is passed over. The names are plain ASCII, but the hints hold Polish letters and
    // must be read as UTF-8.
    for (const auto& [name, hint] : GroupHints)
        if (auto* group = findChild<QWidget*>(QLatin1String(name)))
            group->setToolTip(QString::fromUtf8(hint));
}
