// The QX391 controls on the frame's pages. Every page fits a 1024x768 window: the input and
// output rows are compact grids, the pages scroll vertically when the window is lower.
#include "standalone/qx391/QX391Form.h"

#include "foundation/MAFTools.h"
#include "foundation/ModTools.h"
#include "foundation/PageBuilder.h"
#include "standalone/common/PageLayout.h"
#include "standalone/qx391/QX391Defs.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using namespace PageLayout;

// The items a choice control starts with, by its family (the name without its number).
TDeviceOptions ChoiceItems(const QString& Family) {
    // Matched by family, so one line serves a whole column: cmWeRo1 to cmWeRo14 all start with
    // InputKinds. Families not named here, such as cmWeTyp or rgTrybKom, fall through to the
    // shared lists.
    if (Family == u"cmWeRo") return InputKinds;
    if (Family == u"cmWyRo") return OutputFunctions;
    if (Family == u"cmWeRR" || Family == u"cmWyRR" || Family == u"cmTestAction")
        return GprsReportModes;
    if (Family == u"rgMode") return {{"Nadajnik GSM", 0}, {"Centralka z nadajnikiem GSM", 1}};
    return SharedChoiceItems(Family);
}

// The length comes from the edit's row in the control-to-memory table, so a length is changed
// there and not on the page.
int EditLength(const QString& Name) {
    return RowEditLength(QX391DataRecs(), Name);
}

// One kit serves all pages. As a local static it is made on the first call, not during static
// initialisation, when the option lists of another unit might not exist yet.
const TLayout& Kit() {
    static const TLayout kit(ChoiceItems, EditLength);
    return kit;
}

// Lays out three columns of equal stretch: codes and GSM, the GPRS connections, and remote access.
// The object names given here are what the rules and handlers look up, so renaming a control means
// changing both sides.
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
    AccessCodeRow(Form(codes), Form_, codes);
    left->addWidget(codes);
    QGroupBox* gsm = Group("gbGSM", "Ustawienia GSM", p);
    QFormLayout* gsmForm = Form(gsm);
    Kit().GsmRows(gsmForm, gsm, Form_, "mkPIN", false);
    left->addWidget(gsm);

    // GPRS only: the account, the key, the local port and the remote access.
    auto* own = new QWidget(p);
    own->setObjectName(QStringLiteral("paGPRSOwn"));
    QFormLayout* ownForm = Form(own);
    ownForm->setContentsMargins(0, 0, 0, 0);
    // The second list pairs an edit with the name of its mandatory mark. The port's range, 0 to
    // 65535, is that of a 16-bit port number.
    Kit().AddRows(ownForm, own,
                  {{"edKonto", TKind::Edit, "Konto"},
                   {"edLocalPort", TKind::Spin, "Port lokalny", 0, 65535},
                   {"edCipherKey", TKind::Edit, "Klucz szyfrowania"},
                   {"edIntGPRS", TKind::Spin, "Odstęp pomiędzy sesjami [min]", 30, 255}},
                  {{"edKonto", "mkKonto"}, {"edLocalPort", "mkLocalPort"}});
    // Takes up the spare height, so the groups stay at the top of the column.
    left->addStretch();

    // Middle: the GPRS connections.
    auto* gprs = new QWidget(p);
    gprs->setObjectName(QStringLiteral("paParams3"));
    auto* gprsLayout = new QVBoxLayout(gprs);
    gprsLayout->setContentsMargins(0, 0, 0, 0);
    Kit().ApnSets(gprsLayout, gprs, "gbAPN1", "mk", false);
    // The own panel was created on the page, but adding it to this layout makes it a child of
    // paParams3. Hiding paParams3 thus hides the account, port and key rows as well.
    gprsLayout->addWidget(own);
    gprsLayout->addStretch();
    columns->addWidget(gprs, 1);

    // Right: remote access.
    QGroupBox* down = Kit().RemoteAccessGroup(p, "paDownloading", "mkUser1IP");
    columns->addWidget(down, 1);
    l->addStretch();
}

void BuildInOutPage(QWidget* Page) {
    QVBoxLayout* l = ScrolledPage(Page);
    QWidget* p = Inner(l);
    // Each family name gets the row number appended, so edWeOpis becomes edWeOpis1 to edWeOpis14.
    // The three numbers closing a column are minimum, maximum and width: edWePob runs from 1 to
    // 100 in steps of 100 ms, which is 0.1 s to 10 s. Text edits and combos have no range and give
    // 0, 0.
    QGroupBox* inputs = Group("gbWejscia", "Linie wejściowe", p);
    Kit().FamilyGrid(
        inputs, "laWe", 14,
        QList<TColumn>{
            {"Opis", {"edWeOpis", TKind::Edit, nullptr, 0, 0, 92}},
            {"Rodzaj", {"cmWeRo", TKind::Combo, nullptr, 0, 0, 118}},
            {"Typ", {"cmWeTyp", TKind::Combo, nullptr, 0, 0, 46}},
            {"Czas\npobudzenia\n[x 100 ms]", {"edWePob", TKind::Spin, nullptr, 1, 100, 58}},
            {"Licznik\nimpulsów", {"edWeLicz", TKind::Spin, nullptr, 1, 9999, 56}},
            {"Liczba\nwyzwoleń\n(0 = zawsze)", {"edWeWyz", TKind::Spin, nullptr, 0, 255, 64}},
            {"Reakcja", {"cmWeRR", TKind::Combo, nullptr, 0, 0, 104}}} +
            InputReportColumns(46, 70));
    l->addWidget(inputs);

    // Created before the outputs group but added to the page after it, so the times stand below
    // the outputs.
    auto* lower = new QHBoxLayout;
    QGroupBox* times = Group("gbCzasy", "Czasy", p);
    Kit().AddRows(Form(times), times,
                  {{"edWeOp", TKind::Spin, "Czas na wejście [s]", 1, 255, 60},
                   {"edCzasWyj", TKind::Spin, "Czas na wyjście [s]", 0, 999, 60}});
    QGroupBox* outputs = Group("gbWyjscia", "Wyjścia", p);
    // The 4 rows must agree with DeviceCounts.Outputs, which the handlers loop over. The bbWyNum
    // column has an empty title because the button belongs to the phones edit on its left.
    Kit().FamilyGrid(
        outputs, "laWy", 4,
        QList<TColumn>{{"Rodzaj", {"cmWyRo", TKind::Combo, nullptr, 0, 0, 128}},
                       {"Telefony\nuprawnione", {"edWyNum", TKind::Numbers, nullptr, 0, 0, 66}},
                       {"", {"bbWyNum", TKind::Button, nullptr, 0, 0, 24}},
                       {"Typ", {"cmWyTyp", TKind::Combo, nullptr, 0, 0, 92}},
                       {"Czas\ndziałania [s]", {"edWyCzas", TKind::Spin, nullptr, 1, 9999, 64}},
                       {"Reakcja", {"cmWyRR", TKind::Combo, nullptr, 0, 0, 104}}} +
            ReportColumns({"Załączenie", "cbWyA", "Kod\nzałączenia", "edSBLongWyA", 50, "edSBNWyA",
                           60, "bbWyA"}) +
            ReportColumns({"Wyłączenie", "cbWyP", "Kod\nwyłączenia", "edSBLongWyP", 50, "edSBNWyP",
                           60, "bbWyP"}));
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

    columns->addWidget(Kit().ProtectionsGroup(p, "gbZabezpieczenia"), 1);
    columns->addWidget(Kit().ActivityTestGroup(p, "gbTestAktywnosci", TTestChoice::Action), 1);

    QGroupBox* power = Group("gbZasilanie", "Raporty o zasilaniu (GPRS/SMS)", p);
    // The check box, code, numbers edit and button of each row are wired together in
    // ConnectNumberButtons, whose table must list the same names.
    QGridLayout* grid = Kit().ReportGrid(
        power,
        {{"cbAV", "Niskie napięcie zasilania", "edSBKodLong4", "edSBNumVA", "bbAV"},
         {"cbPV", "Napięcie zasilania OK", "edSBKodLong5", "edSBNumVP", "bbPV"},
         {"cbA230", "Brak zasilania sieciowego", "edSBKodLong2", "edSBNum230A", "bbA230"},
         {"cbP230", "Powrót zasilania sieciowego", "edSBKodLong3", "edSBNum230P", "bbP230"}},
        0, "Telefony SMS", nullptr);
    QHBoxLayout* delayRow = Row();
    auto* delayLabel =
        new QLabel(QStringLiteral("Opóźnienie raportu o braku zasilania 230V"), power);
    delayRow->addWidget(delayLabel);
    // The spin gets no caption of its own, as the label is placed separately; the buddy link joins
    // the two.
    delayLabel->setBuddy(
        Kit().UnitSpin(delayRow, power, {"edOpoznRap", TKind::Spin, nullptr, 5, 255, 56}, "min"));
    delayRow->addStretch();
    // rowCount() is the index just past the last report, so the delay goes on a new row below
    // them, across four columns.
    grid->addLayout(delayRow, grid->rowCount(), 0, 1, 4);
    l->addWidget(power);
    l->addStretch();
}

} // namespace

// Has to run before anything looks a control up by name, which is why the constructor calls it
// first.
void TFDevice::BuildPages() {
    Kit().ModePage(tsMode,
                   {{"rgTrybKom", "Podstawowe medium komunikacji"}, {"rgMode", "Tryb pracy"}});
    BuildParamsPage(this, tsParams);
    // The session interval is hidden, not left out, so look-ups by name still find the control. It
    // must follow BuildParamsPage, which creates it.
    HideWithLabel(tsParams, "edIntGPRS");
    // The page names mislead: tsWe holds both inputs and outputs, while tsWy holds protections,
    // the activity test and power reports. LeavePage checks them on the same split.
    BuildInOutPage(tsWe);
    BuildOtherPage(tsWy);
}
