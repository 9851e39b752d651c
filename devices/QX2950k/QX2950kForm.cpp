// The pages and controls of the QX2950 editor, its start-up and its packets.
#include "QX2950kForm.h"

#include "QX2950kDefs.h"
#include "devlib/FormParts.h"
#include "devlib/LibEngine.h"
#include "foundation/KeyGate.h"
#include "foundation/Misc.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/PageBuilder.h"
#include "platform/Components.h"
#include "platform/ExitHandler.h"
#include "platform/SpinEdit.h"
#include "platform/StaticText.h"
#include "platform/Tag.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace FormParts;
using namespace QX2950kDefs;

namespace {

// The positions become the indexes of the output kind combos, so new kinds belong at the end.
const char* const OutputKinds[] = {"wg stanu wejścia", "przez określony czas", "do wyłączenia",
                                   "sygnalizacja optyczna", "sygnalizacja akustyczna"};
// Entry a - 1 labels the box cbMobil<g>AT<a>, which the map stores as bit a - 1; reordering would
// put a caption over another alarm's bit.
const char* const TechnicalAlarms[] = {"Uzbrojenie",
                                       "Rozbrojenie",
                                       "Brak zasilania sieciowego",
                                       "Powrót zasilania sieciowego",
                                       "Niskie napięcie akumulatora ",
                                       "Powrót sprawności akumulatora",
                                       "Nieuzbrojenie o czasie"};
// Entry i labels the code field edSBKod<i>. BuildStationsPage also relies on index 1 being the
// disarming row, under which it places the reaction combo.
const char* const StationTechnical[] = {"Uzbrojenie",
                                        "Rozbrojenie",
                                        "Brak zasilania sieciowego",
                                        "Powrót zasilania sieciowego",
                                        "Niskie napięcie akumulatora",
                                        "Powrót sprawności akumulatora",
                                        "Brak uzbrojenia po ustalonym czasie"};

QStringList Reactions() {
    return GsmReactionItems();
}

// Numbering starts at 1 because rows that name no list of their own pass 0. itInactive has no case
// in FillChoice and takes the default branch, NC and NO.
enum : uint8_t { itLineTypes = 1, itReactions, itOutputKinds, itInactive };

// Supplies what the generic page builder cannot know about this panel: the items behind each list
// number and the length limit of a text field, chosen by its name. A new text field gets 19
// characters unless a prefix is added here.
TPageKnowledge Knowledge() {
    TPageKnowledge k;
    k.FillChoice = [](QWidget* Control, uint8_t Items) {
        auto* combo = static_cast<QComboBox*>(Control);
        switch (Items) {
        case itLineTypes:
            combo->addItems(LineTypeItems());
            break;
        case itReactions:
            combo->addItems(Reactions());
            break;
        case itOutputKinds:
            for (const char* k : OutputKinds)
                combo->addItem(U(k));
            break;
        default:
            combo->addItems({QStringLiteral("NC"), QStringLiteral("NO")});
        }
    };
    k.EditLength = [](const QString& Name) {
        if (Name.startsWith(QStringLiteral("edWeOpis"))) return 15;
        if (Name.startsWith(QStringLiteral("edKbKod")) || Name == u"edPIN" ||
            Name == u"edKodDostepu")
            return 4;
        return 19; // the telephone numbers
    };
    return k;
}

// A code that is not blank: zeros appended, blanks as zeros, cut to Length.
QString PaddedCode(const QString& Text, int Length) {
    // Twelve zeros are enough for any Length up to 12, even for an empty text. Blanks are replaced
    // before the cut, so "1 3" with Length 4 gives "1030" and "12" gives "1200". A blank text
    // would turn into zeros, so callers test for that first.
    QString code = Text + QStringLiteral("000000000000");
    return code.replace(u' ', u'0').left(Length);
}

} // namespace

// The pages come first because ConnectHandlers indexes the control lists they fill. The line types
// are copied from the finished first combo, since InitialLoad later empties those combos and
// refills them from the copy.
TQX2950kForm::TQX2950kForm(QWidget* Parent) : TLibEditor(Parent) {
    resize(900, 640);
    BuildInputsPage();
    BuildOutputsPage();
    BuildBindingsPage();
    BuildSmsPages();
    BuildStationsPage();
    BuildKeypadPage();
    BuildOtherPage();
    tsInfo = BuildInfoPages();
    PageControl->setAttribute(Qt::WA_NoSystemBackground, false);

    // These controls have no row in the control map: the access code is changed by its own button,
    // and the delete boxes just mark station rows.
    QList<QWidget*> handled{edKodDostepu};
    for (QCheckBox* c : cbDelete)
        handled << c;
    MarkFormHandled(handled);
    SetIndexedItems(sInputTypes);
    for (int i = 0; i < cmWeTyp[0]->count(); ++i)
        lineTypeItems_ << cmWeTyp[0]->itemText(i);
    ConnectHandlers();
    InstallPageHooks(pgSB);
    InstallPageHooks(pgSubSMS);
    FinishCreate();
    pgSubSMS->setCurrentIndex(0);
    pgSB->setCurrentIndex(0);
}

TQX2950kForm::~TQX2950kForm() = default;

QList<QWidget*> TQX2950kForm::InitialPages() const {
    return {tsInne, tsWejscia};
}

void TQX2950kForm::BuildInputsPage() {
    tsWejscia = Page(PageControl, "tsWejscia", U("Wejścia"));
    const int n = InputCount;
    // A row with first and last number 1 and n makes one control per input, such as edWePob1 to
    // edWePob15; a row with 0 and 0 makes a single control under its bare name. The numbers before
    // the flag are the limits of a spin box. The names must match the control map, or a field is
    // shown without being stored.
    const TControlRow entries[] = {
        {"Parametry indywidualne", 0, 0, TCtl::Section},
        {"cmWeRo", 1, n, TCtl::Combo, 0, 0, 0, false, "Rodzaj"},
        {"cmWeTyp", 1, n, TCtl::Combo, itLineTypes, 0, 0, false, "Typ"},
        {"edWePob", 1, n, TCtl::Spin, 0, 1, 100, false, "Czas \npobudzenia\n[x 100 ms]"},
        {"edWeWyz", 1, n, TCtl::Spin, 0, 0, 255, false, "Ilość\nwyzwoleń\n(0 = zawsze)"},
        {"edWeLicz", 1, n, TCtl::Spin, 0, 1, 9999, false, "Licznik \nimpulsów"},
        {"cmWeRR", 1, n, TCtl::Combo, itReactions, 0, 0, false, "Reakcja"},
        {"edWeOpis", 1, n, TCtl::Edit, 0, 0, 0, false, "Opis"},
        {"Czasy", 0, 0, TCtl::Section},
        {"edWeOp", 0, 0, TCtl::Spin, 0, 1, 255, false, "Opóźnienie (dla linii opóźnionych) [s]"},
        {"edCzasWyj", 0, 0, TCtl::Spin, 0, 0, 999, false, "Czas na wyjście [s]"},
        {"edResetIlWyzw", 0, 0, TCtl::Spin, 0, 0, 24, false,
         "Reset ilości wyzwoleń [h] (0=resetowanie nieaktywne)"},
    };
    BuildPage(tsWejscia, entries, Knowledge());
    // Binding looks the controls up by name, so it has to follow BuildPage.
    BindInputControls(
        tsWejscia, n,
        {cmWeRo, cmWeTyp, edWePob, edWeLicz, edWeWyz, edWeOp, edCzasWyj, edResetIlWyzw});
    BindFamily(tsWejscia, "cmWeRR", n, cmWeRR);
    BindFamily(tsWejscia, "edWeOpis", n, edWeOpis);
    // Assigned after BindFamily has filled the list; any earlier it would take over an empty one.
    InputDescriptions = edWeOpis;
}

void TQX2950kForm::BuildOutputsPage() {
    tsWyjscia = Page(PageControl, "tsWyjscia", U("Wyjścia"));
    const int n = OutputCount;
    const TControlRow entries[] = {
        {"Parametry indywidualne", 0, 0, TCtl::Section},
        {"cmWyAkt", 1, n, TCtl::Combo, itOutputKinds, 0, 0, false, "Sposób sterowania"},
        {"cmWyNieakt", 1, n, TCtl::Combo, itInactive, 0, 0, false,
         "Stan nieaktywny (względem masy)"},
        {"edWyCzas", 1, n, TCtl::Spin, 0, 1, 9999, false, "Czas trwania poziomu aktywnego [s]"},
    };
    BuildPage(tsWyjscia, entries, Knowledge());
    // Controls are appended in ascending order, so list index o - 1 belongs to output o.
    // cmWyAktChange is later called with that zero-based index.
    for (int o = 1; o <= n; ++o) {
        cmWyAkt << Child<QComboBox>(tsWyjscia, Numbered("cmWyAkt", o));
        cmWyNieakt << Child<QComboBox>(tsWyjscia, Numbered("cmWyNieakt", o));
        edWyCzas << Child<TSpinEdit>(tsWyjscia, Numbered("edWyCzas", o));
    }
}

// Lays the bindings out as a grid with one row per output and three groups of boxes: inputs, SMS
// commands and technical states. Grid row 0 stays free for the captions, which are added last
// because they take their width and margins from finished boxes.
void TQX2950kForm::BuildBindingsPage() {
    tsPowiazania = Page(PageControl, "tsPowiazania", U("Powiązania"));
    auto* page = new QVBoxLayout(tsPowiazania);
    auto* matrix = new QGridLayout;
    page->addLayout(matrix);
    const char* const letters[] = {"A", "B", "C", "D", "E", "F"};
    for (int o = 1; o <= OutputCount; ++o) {
        const int r = o;
        auto* label = new QLabel(U("Wyjście ") + QString::number(o), tsPowiazania);
        matrix->addWidget(label, r, 0);
        QGroupBox* groups[3] = {Group(tsPowiazania, QStringLiteral("gbWy%1We").arg(o), {}),
                                Group(tsPowiazania, QStringLiteral("gbWy%1SMS").arg(o), {}),
                                Group(tsPowiazania, QStringLiteral("gbWy%1AT").arg(o), {})};
        for (int g = 0; g < 3; ++g) {
            OutputGroups[o - 1][g] = groups[g];
            // The layout has to exist before the loops below, which reach it through
            // groups[g]->layout().
            auto* row = new QHBoxLayout(groups[g]);
            row->setContentsMargins(2, 2, 2, 2);
            matrix->addWidget(groups[g], r, 1 + g);
        }
        // The name puts the input first, but the list is indexed by output first: cbPowWe3Wy6 is
        // cbPowWe[5][2].
        for (int n = 1; n <= InputCount; ++n) {
            QCheckBox* box = Check(groups[0], QStringLiteral("cbPowWe%1Wy%2").arg(n).arg(o));
            box->setToolTip(QString::number(n));
            groups[0]->layout()->addWidget(box);
            cbPowWe[o - 1] << box;
        }
        for (int s = 0; s < SmsCommands; ++s) {
            QCheckBox* box = Check(groups[1], QStringLiteral("cbPowSMS%1Wy%2").arg(s).arg(o));
            box->setToolTip(QString::fromLatin1(letters[s]));
            groups[1]->layout()->addWidget(box);
            cbPowSMS[o - 1] << box;
        }
        QCheckBox* ak = Check(groups[2], Numbered("cbPowAkWy", o));
        ak->setToolTip(U("Słaby akumulator"));
        QCheckBox* ac = Check(groups[2], Numbered("cbPowACWy", o));
        ac->setToolTip(U("Brak AC"));
        groups[2]->layout()->addWidget(ak);
        groups[2]->layout()->addWidget(ac);
        // Low battery comes first and mains loss second, matching the "Ak" and "AC" captions over
        // the columns.
        cbPowAT[o - 1] << ak << ac;
    }
    // Column captions, one over each box of the first row.
    const int boxWidth = cbPowWe[0][0]->sizeHint().width();
    for (int g = 0; g < 3; ++g) {
        auto* head = new QWidget(tsPowiazania);
        auto* row = new QHBoxLayout(head);
        // The caption row copies the group's margins and gives each label at least the width of a
        // box, so that the numbers stand over their columns.
        row->setContentsMargins(OutputGroups[0][g]->layout()->contentsMargins());
        QStringList captions;
        if (g == 0)
            for (int n = 1; n <= InputCount; ++n)
                captions << QString::number(n);
        else if (g == 1)
            for (const char* l : letters)
                captions << QString::fromLatin1(l);
        else
            captions << QStringLiteral("Ak") << QStringLiteral("AC");
        for (const QString& c : captions) {
            auto* label = new QLabel(c, head);
            label->setAlignment(Qt::AlignCenter);
            label->setMinimumWidth(boxWidth);
            row->addWidget(label);
        }
        matrix->addWidget(head, 0, 1 + g);
    }
    QGroupBox* au = Group(tsPowiazania, QStringLiteral("gbAutouzbrojenie"), U("Autouzbrojenie"));
    page->addWidget(au);
    auto* grid = new QGridLayout(au);
    cbAutoUzbrajanie = Check(au, QStringLiteral("cbAutoUzbrajanie"), U("Włączone"));
    grid->addWidget(cbAutoUzbrajanie, 0, 0, 1, 2);
    edCzasAU = Row(grid, U("Opóźnienie"), Spin(au, QStringLiteral("edCzasAU"), 10, 255));
    page->addStretch();
}

void TQX2950kForm::BuildSmsPages() {
    tsSMS = Page(PageControl, "tsSMS", U("Informacje tekstowe"));
    auto* page = new QVBoxLayout(tsSMS);
    pgSubSMS = Make<QTabWidget>(tsSMS, QStringLiteral("pgSubSMS"));
    page->addWidget(pgSubSMS);
    for (int g = 0; g < GsmCount; ++g) {
        // Two numberings meet on this page. Tabs, group boxes and cbReakcjaGSM count from 1, while
        // edMobilNum, edZdalnyKod, the texts and the alarm boxes count from 0, as in the map. The
        // tab "GSM 1" therefore holds edMobilNum0 and cbReakcjaGSM1.
        const int m = g + 1;
        auto* sheet = Make<QWidget>(pgSubSMS, Numbered("tsGSM", m));
        pgSubSMS->addTab(sheet, QStringLiteral("GSM %1").arg(m));
        auto* v = new QVBoxLayout(sheet);
        auto* head = new QGridLayout;
        v->addLayout(head);
        edMobilNum << Row(head, U("Numer"), Edit(sheet, Numbered("edMobilNum", g), 19));
        edZdalnyKod << Row(head, U("Kod dostępu do zdalnego sterowania"),
                           Edit(sheet, Numbered("edZdalnyKod", g), 4));
        auto* columns = new QHBoxLayout;
        v->addLayout(columns);
        QGroupBox* inputs = Group(sheet, Numbered("gbAlarmyWe", m), U("Alarmy linii wejściowych"));
        columns->addWidget(inputs, 2);
        auto* ig = new QGridLayout(inputs);
        cbReakcjaGSM << Row(ig, U("Reakcja"),
                            Combo(inputs, Numbered("cbReakcjaGSM", m), Reactions()));
        for (int k = 0; k < GsmTextCount; ++k) {
            QLineEdit* text = Edit(inputs, QStringLiteral("edMobil%1SMS%2").arg(g).arg(k), 160);
            edMobilSMS[g] << Row(ig, QStringLiteral("We %1").arg(k + 1), text);
            // Picks up the caption that Row has just placed in column 0 of the last grid row.
            // Nothing may be added to the grid between the two statements, or a different row
            // would be read.
            laMobilSMS[g] << qobject_cast<QLabel*>(
                ig->itemAtPosition(ig->rowCount() - 1, 0)->widget());
        }
        QGroupBox* tech = Group(sheet, Numbered("gbAlarmyAT", m), U("Alarmy techniczne"));
        columns->addWidget(tech, 1);
        auto* tv = new QVBoxLayout(tech);
        for (int a = 1; a <= 7; ++a) {
            cbMobilAT[g] << Check(tech, QStringLiteral("cbMobil%1AT%2").arg(g).arg(a),
                                  U(TechnicalAlarms[a - 1]));
            tv->addWidget(cbMobilAT[g].back());
        }
        tv->addStretch();
    }
}

void TQX2950kForm::BuildStationsPage() {
    StationTabs(PageControl, tsBazowe, pgSB, tsSBConfig);
    auto* config = new QHBoxLayout(tsSBConfig);

    QGroupBox* numbers = Group(tsSBConfig, QStringLiteral("gbNumery"), U("Numery stacji bazowych"));
    config->addWidget(numbers, 2);
    // Fills the lists of labels, numbers, event choices and delete boxes, and creates the two
    // buttons. ConnectHandlers later indexes three of these lists up to StationRows, so this call
    // must produce that many entries.
    StationList(numbers, StationRows, QString(), [](int n) { return Numbered("cbDeleteSB", n); },
                {laSB, edStacja, cmSBOpis, cbDelete, bbAdd, bbDelete});

    gbTestAktywnosci = Group(tsSBConfig, QStringLiteral("gbTestAktywnosci"), U("Test aktywności"));
    config->addWidget(gbTestAktywnosci, 1, Qt::AlignTop);
    auto* tests = new QGridLayout(gbTestAktywnosci);
    cmRodzPow = Row(tests, U("Rodzaj testu"),
                    Combo(gbTestAktywnosci, QStringLiteral("cmRodzPow"), Reactions()));
    edHBGodz = Spin(gbTestAktywnosci, "edHBGodz", 0, 999);
    edHBMin = Spin(gbTestAktywnosci, "edHBMin", 1, 59);
    IntervalRow(tests, edHBGodz, edHBMin);
    cmDlugoscCLIP = Row(tests, U("- Długość CLIP"),
                        Combo(gbTestAktywnosci, QStringLiteral("cmDlugoscCLIP"),
                              {U("Krótki"), U("Średni"), U("Długi")}));
    edSBKod8 = Row(tests, U("- Kod SMS"), Edit(gbTestAktywnosci, "edSBKod8", 2));
    cbTestOnRing = Check(gbTestAktywnosci, QStringLiteral("cbTestOnRing"),
                         U("Odpowiadaj testem na dzwonienie"));
    // rowCount() is the first free row, so the box lands below the rows added so far and spans
    // both columns.
    tests->addWidget(cbTestOnRing, tests->rowCount(), 0, 1, 2);

    tsSBZdarzenia = Page(pgSB, "tsSBZdarzenia", U("Zdarzenia"));
    auto* events = new QHBoxLayout(tsSBZdarzenia);
    gbZdarzeniaWe =
        Group(tsSBZdarzenia, QStringLiteral("gbZdarzeniaWe"), U("Alarmy linii wejściowych"));
    events->addWidget(gbZdarzeniaWe);
    auto* inputs = new QGridLayout(gbZdarzeniaWe);
    inputs->addWidget(new QLabel(U("Kod alarmu"), gbZdarzeniaWe), 0, 1);
    inputs->addWidget(new QLabel(U("Kod powrotu"), gbZdarzeniaWe), 0, 2);
    // Grid row 0 holds the two headings, so input n sits in row n. The buddy of a label is the
    // alarm code, the first of its two fields.
    for (int n = 1; n <= InputCount; ++n) {
        auto* label = Make<QLabel>(gbZdarzeniaWe, Numbered("laSBWe", n));
        label->setText(U("Wejście ") + QString::number(n));
        edSBWeA << Edit(gbZdarzeniaWe, Numbered("edSBWeA", n), 12);
        edSBWeP << Edit(gbZdarzeniaWe, Numbered("edSBWeP", n), 12);
        label->setBuddy(edSBWeA.back());
        inputs->addWidget(label, n, 0);
        inputs->addWidget(edSBWeA.back(), n, 1);
        inputs->addWidget(edSBWeP.back(), n, 2);
    }
    gbZdarzeniaTech =
        Group(tsSBZdarzenia, QStringLiteral("gbZdarzeniaTech"), U("Alarmy techniczne"));
    events->addWidget(gbZdarzeniaTech, 0, Qt::AlignTop);
    auto* technical = new QGridLayout(gbZdarzeniaTech);
    for (int i = 0; i < 7; ++i) {
        edSBKod << Row(technical, U(StationTechnical[i]),
                       Edit(gbZdarzeniaTech, Numbered("edSBKod", i), 12));
        // Creates the reaction row straight after disarming and before the mains alarms; the row
        // order follows the order of these calls.
        if (i == 1)
            cbUzbReaction =
                Row(technical, U("Reakcja"),
                    Combo(gbZdarzeniaTech, QStringLiteral("cbUzbReaction"), Reactions()));
    }
    edNOCGodz = Row(technical, U("Opóźnienie"), Spin(gbZdarzeniaTech, "edNOCGodz", 0, 255));
    // The unit goes into column 2 of the row just added, which is rowCount() - 1 once Row has
    // returned.
    technical->addWidget(new QLabel(U("godz."), gbZdarzeniaTech), technical->rowCount() - 1, 2);
    // The empty row below the inputs takes the spare height, which keeps the 15 rows together at
    // the top.
    inputs->setRowStretch(InputCount + 1, 1);
    for (QLineEdit* e : edSBWeA + edSBWeP + edSBKod)
        e->setEnabled(false);
}

void TQX2950kForm::BuildKeypadPage() {
    tsKlawiatura = Page(PageControl, "tsKlawiatura", U("Klawiatura"));
    auto* page = new QVBoxLayout(tsKlawiatura);
    QWidget* list = Scrolled(tsKlawiatura, page, QStringLiteral("sbKlawiatura"));
    auto* grid = new QGridLayout(list);
    grid->addWidget(new QLabel(U("Kod"), list), 0, 1);
    grid->addWidget(new QLabel(U("Uzbrojenie"), list), 0, 2);
    grid->addWidget(new QLabel(U("Rozbrojenie"), list), 0, 3);
    grid->addWidget(new QLabel(U("Blokada"), list), 0, 4);
    for (int u = 0; u < KeypadUsers; ++u) {
        // Users are shown from 01 but stored from 0, so the line labelled 01 edits edKbKod0 and
        // its three rights.
        auto* label = new QLabel(QStringLiteral("%1").arg(u + 1, 2, 10, QLatin1Char('0')), list);
        edKbKod << Edit(list, Numbered("edKbKod", u), 4);
        // The digits are readable while they are typed and masked otherwise.
        edKbKod.back()->setEchoMode(QLineEdit::PasswordEchoOnEdit);
        label->setBuddy(edKbKod.back());
        cbKbUzb << Check(list, Numbered("cbKbUzb", u));
        cbKbRozb << Check(list, Numbered("cbKbRozb", u));
        cbKbBlok << Check(list, Numbered("cbKbBlok", u));
        grid->addWidget(label, u + 1, 0);
        grid->addWidget(edKbKod.back(), u + 1, 1);
        grid->addWidget(cbKbUzb.back(), u + 1, 2);
        grid->addWidget(cbKbRozb.back(), u + 1, 3);
        grid->addWidget(cbKbBlok.back(), u + 1, 4);
    }
}

void TQX2950kForm::BuildOtherPage() {
    tsInne = Page(PageControl, "tsInne", U("Inne"));
    const TControlRow other[] = {
        {"Inne parametry", 0, 0, TCtl::Section},
        {"edOpoznRap", 0, 0, TCtl::Spin, 0, 0, 99, false,
         "Opóźnienie raportu o braku zasilania 220 V (godz.)"},
        {"edCzestSMS", 0, 0, TCtl::Spin, 0, 0, 9, false,
         "Czas blokowania wejść po\nwyzwoleniu [min]"},
        {"edHBIlPow", 0, 0, TCtl::Spin, 0, 1, 255, false, "Liczba prób komunikacji (CLIP/SMS)"},
        {"edMaxSMS", 0, 0, TCtl::Spin, 0, 1, 255, false,
         "Maksymalna liczba SMSów\nwysyłanych w ciągu 1 godz."},
    };
    // The joined lists appear on the page in this order. The bind calls below look for the
    // finished controls and so must come after it.
    BuildPage(tsInne, JoinedRows({TransmitterRows(), AccessCodeRows(), other}), Knowledge());
    BindTransmitterRows(tsInne, edPIN, edSMSCenter, edTargetNum);
    BindAccessCodeRows(tsInne);
    BindSpins(tsInne, {{edOpoznRap, "edOpoznRap"},
                       {edCzestSMS, "edCzestSMS"},
                       {edHBIlPow, "edHBIlPow"},
                       {edMaxSMS, "edMaxSMS"}});
}

// Connects the controls to the change tracking and the input rules. Signals differ in when they
// fire: activated and clicked report user actions only, while textChanged and toggled also fire
// when code sets a value. Loading values therefore runs some of these handlers, which InitialLoad
// allows for.
void TQX2950kForm::ConnectHandlers() {
    // Returns a handler bound to one control. It captures the pointer by value, so it stays usable
    // after this function has ended.
    auto change = [this](QObject* sender) { return [this, sender] { OnControlChange(sender); }; };
    // Holds the spin boxes that need nothing beyond change tracking. edHBGodz is left out because
    // it gets its own handler further down, and listing it here as well would connect it twice.
    QList<TSpinEdit*> spins = edWePob + edWeWyz + edWeLicz + edWyCzas;
    spins << edWeOp << edCzasWyj << edResetIlWyzw << edCzasAU << edHBMin << edNOCGodz << edOpoznRap
          << edCzestSMS << edHBIlPow << edMaxSMS;
    for (TSpinEdit* s : spins)
        connect(s, &TSpinEdit::Changed, this, change(s));
    for (int i = 0; i < InputCount; ++i) {
        connect(cmWeRo[i], &QComboBox::activated, this, [this, i] { cmWeRoChange(i); });
        connect(cmWeTyp[i], &QComboBox::activated, this, change(cmWeTyp[i]));
        QComboBox* rr = cmWeRR[i];
        connect(rr, &QComboBox::activated, this, [this, rr] { cmWeRRChange(rr); });
        SetOnExit(edWeOpis[i], [this](QWidget*) { edWeOpisExit(); });
    }
    for (int o = 0; o < OutputCount; ++o) {
        connect(cmWyAkt[o], &QComboBox::activated, this, [this, o] { cmWyAktChange(o); });
        connect(cmWyNieakt[o], &QComboBox::activated, this, change(cmWyNieakt[o]));
        // Input and technical boxes share one handler, SMS boxes have another; both receive the
        // zero-based output and the box itself.
        for (QCheckBox* box : cbPowWe[o] + cbPowAT[o])
            connect(box, &QCheckBox::clicked, this, [this, o, box] { cbPowWeClick(o, box); });
        for (QCheckBox* box : cbPowSMS[o])
            connect(box, &QCheckBox::clicked, this, [this, o, box] { cbPowSMSClick(o, box); });
        for (QCheckBox* box : cbPowWe[o] + cbPowAT[o] + cbPowSMS[o])
            new TFocusColour(box);
    }
    connect(cbAutoUzbrajanie, &QCheckBox::clicked, this, &TQX2950kForm::cbAutoUzbrajanieClick);
    for (int g = 0; g < GsmCount; ++g) {
        connect(cbReakcjaGSM[g], &QComboBox::activated, this, [this, g] { cbReakcjaGSMChange(g); });
        for (QLineEdit* e : QList<QLineEdit*>{edMobilNum[g]}) {
            connect(e, &QLineEdit::textChanged, this, change(e));
            KeyRule(e, IsPhoneKey);
        }
        QLineEdit* code = edZdalnyKod[g];
        connect(code, &QLineEdit::textChanged, this, change(code));
        KeyRule(code, IsSmsTextKey);
        new TSelectAllOnClick(code);
        SetOnExit(code, [](QWidget* Sender) {
            auto* e = static_cast<QLineEdit*>(Sender);
            // A blank code becomes empty and is not padded, so no code stays distinct from "0000".
            // Otherwise the untrimmed text is padded, and a leading blank counts as a digit: " 12"
            // becomes "0120".
            e->setText(e->text().trimmed().isEmpty() ? QString() : PaddedCode(e->text(), 4));
        });
        for (QLineEdit* e : edMobilSMS[g]) {
            connect(e, &QLineEdit::textChanged, this, change(e));
            KeyRule(e, IsSmsTextKey);
            new TSelectAllOnClick(e);
            SetOnExit(e, [](QWidget* Sender) {
                auto* t = static_cast<QLineEdit*>(Sender);
                // Outer blanks are dropped when the field is left. If that alters the text,
                // textChanged fires again and the change is tracked.
                t->setText(t->text().trimmed());
            });
        }
        for (QCheckBox* c : cbMobilAT[g])
            connect(c, &QCheckBox::toggled, this, change(c));
    }
    for (int i = 0; i < StationRows; ++i) {
        connect(edStacja[i], &QLineEdit::textChanged, this, change(edStacja[i]));
        KeyRule(edStacja[i], IsPhoneKey);
        QComboBox* ev = cmSBOpis[i];
        connect(ev, &QComboBox::activated, this, [this, ev] { OnSBOpisChange(ev); });
        new TFocusColour(cbDelete[i]);
    }
    connect(bbAdd, &QPushButton::clicked, this, &TQX2950kForm::bbAddClick);
    connect(bbDelete, &QPushButton::clicked, this, &TQX2950kForm::bbDeleteClick);
    connect(cmRodzPow, &QComboBox::activated, this, &TQX2950kForm::cmRodzPowChange);
    connect(cmDlugoscCLIP, &QComboBox::activated, this, change(cmDlugoscCLIP));
    connect(cbTestOnRing, &QCheckBox::toggled, this, change(cbTestOnRing));
    // The hours have a handler of their own instead of the plain change report used for the
    // minutes.
    connect(edHBGodz, &TSpinEdit::Changed, this, &TQX2950kForm::edHBGodzChange);
    connect(edSBKod8, &QLineEdit::textChanged, this, change(edSBKod8));
    HexCodeEdit(edSBKod8);
    for (QLineEdit* e : edSBWeA + edSBWeP + edSBKod) {
        connect(e, &QLineEdit::textChanged, this, change(e));
        KeyRule(e, IsSmsTextKey);
        new TSelectAllOnClick(e);
    }
    connect(cbUzbReaction, &QComboBox::activated, this, &TQX2950kForm::cbUzbReactionChange);
    for (int u = 0; u < KeypadUsers; ++u) {
        QLineEdit* code = edKbKod[u];
        connect(code, &QLineEdit::textChanged, this, change(code));
        new TOvertypeGate(code, QStringLiteral("0123456789"), false);
        SetOnExit(code, [](QWidget* Sender) {
            auto* e = static_cast<QLineEdit*>(Sender);
            // A disabled field is left as it is, since the user cannot have edited it.
            if (!e->isEnabled()) return;
            const QString text = e->text().trimmed();
            // Unlike the remote code, a keypad code is trimmed before padding, so " 12" becomes
            // "1200", and an empty field becomes "0000".
            e->setText(text.isEmpty() ? QStringLiteral("0000") : PaddedCode(text, 4));
        });
        for (QCheckBox* c : {cbKbUzb[u], cbKbRozb[u], cbKbBlok[u]}) {
            connect(c, &QCheckBox::toggled, this, change(c));
            new TFocusColour(c);
        }
    }
    connect(edPIN, &QLineEdit::textChanged, this, change(edPIN));
    new TOvertypeGate(edPIN, QStringLiteral("0123456789"), false);
    for (QLineEdit* e : {edSMSCenter, edTargetNum}) {
        connect(e, &QLineEdit::textChanged, this, change(e));
        KeyRule(e, IsPhoneKey);
    }
    // The access code changes only through "Zmień i prześlij".
    KeyRule(edKodDostepu, [](const QLineEdit*, QChar) { return false; });
    // The access code field rejects every typed key, which leaves this button as the user's way to
    // change the code.
    connect(bbChangeKodDostepu, &QPushButton::clicked, this,
            &TQX2950kForm::bbChangeKodDostepuClick);
}

// Brings the finished form to its starting state. The order matters: choice lists are settled
// before values are loaded into them, dependent controls are refreshed from the loaded values, and
// the change marks are cleared after both, because loading fires change handlers and would leave
// the form looking edited.
void TQX2950kForm::InitialLoad() {
    const TBusyCursor busy;
    // Hidden while the lists and values are replaced; processEvents lets the hiding take effect
    // before the longer work starts.
    PageControl->hide();
    QCoreApplication::processEvents();
    for (QComboBox* c : cmWeTyp) {
        // The selection is read first because clear() resets it to -1. If the old index no longer
        // exists after an item is removed, the combo is left with no selection.
        const int at = c->currentIndex();
        c->clear();
        c->addItems(lineTypeItems_);
        // The third line type stays when bit 0x01 is set, as it is in DeviceOptions 0x7F. The
        // count test keeps removeItem within the list.
        if (!(DeviceOptions & 0x01) && c->count() > 2) c->removeItem(2);
        c->setCurrentIndex(at < c->count() ? at : -1);
    }
    FilterInputKinds(u' ');
    BuildStationEvents(true);
    LoadDefaults();
    LoadDefaultAccessCode();
    RefreshDependentControls();
    ClearChangedPackets();
    PageControl->show();
    QCoreApplication::processEvents();
    // Bit 0x02 of DeviceOptions decides whether input kinds can be edited, and bit 0x04 does the
    // same for the pulse times below, there for inputs 1 to 7 only. With 0x7F both are enabled.
    for (QComboBox* c : cmWeRo)
        c->setEnabled(DeviceOptions & 0x02);
    for (int i = 0; i < 7; ++i)
        edWePob[i]->setEnabled(DeviceOptions & 0x04);
}

// ---- packets of the panel family --------------------------------------------------------------

uint32_t TQX2950kForm::RowPacket(const TDataRec& Row) const {
    // The group is used as an index into DataOpPairs, so a row outside the table is answered with
    // tfAddressMask before the lookup.
    if (Row.Group >= PairCount) return tfAddressMask;
    // The packet number holds the write operation in its low byte and the sub-index from bit 16
    // up. Text 3 of the first number has pair 7, write row 15 and sub-index 3, which gives
    // 0x0003000F. Controls stored in the same block therefore share one packet.
    return DataOpPairs[Row.Group].WriteOp + (static_cast<uint32_t>(Row.SubIndex) << 16);
}

bool TQX2950kForm::IsWritePacket(uint32_t Id) const {
    const uint32_t op = Id & 0xFF;
    // The range test comes first because op may be any value up to 255, while the table has 31
    // rows.
    return op < OpCount && (CommOps[op].Kind & PTolv::okGroupWrite);
}

QString TQX2950kForm::PacketText(uint32_t Id) const {
    const uint32_t op = Id & 0xFF;
    // An operation outside the table gives an empty text, so a caller can pass any number.
    if (op >= OpCount) return {};
    QString text = QString::fromUtf8(CommOps[op].Description);
    // Indexed operations share one description, so the sub-index is appended to tell their packets
    // apart. It is shown as stored, counted from 0: 0x0003000F reads "Zapis SMS (3)".
    if (CommOps[op].Indexed) text += QStringLiteral(" (%1)").arg((Id >> 16) & 0xFF);
    return text;
}
