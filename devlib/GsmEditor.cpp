// The pages and controls of the GSM editor, its start-up and its connection record.
#include "GsmEditor.h"

#include "devlib/FormParts.h"

#include "devlib/LibEngine.h"
#include "devlib/PanelTrans.h"
#include "foundation/EditorTools.h"
#include "foundation/KeyGate.h"
#include "foundation/Misc.h"
#include "foundation/ModCodecs.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/PageBuilder.h"
#include "platform/Components.h"
#include "platform/ExitHandler.h"
#include "platform/IPAddressEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/StaticText.h"
#include "platform/Tag.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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

#include <cstring>
#include <span>
#include <string_view>
#include <vector>

using namespace FormParts;

namespace {

// cmWeRR, cmRodzPow and cbUzbReactionLong are all filled from this one list, so an item index
// names the same reaction in the three of them; reordering it would shift the meaning of indexes
// in all.
const QStringList GsmReactions = GsmReactionItems();
// The static texts of the outputs until the output rule first runs.
const char* const OutputCaptions[] = {"monostabilne", "monostabilne", "sygnalizacja optyczna",
                                      "sygnalizacja akustyczna"};
// The GPRS counterpart of GsmReactions, shared by cmWeRG, cmRodzPowGPRS and cbUzbReactionGPRS. The
// texts are ready QStrings, so they are used without the U() conversion that the plain char
// captions need.
const QStringList GprsReactions = {QStringLiteral("NIE"), QStringLiteral("TAK oraz..."),
                                   QStringLiteral("TAK lub...")};
// The protocol of a GPRS connection (PerConnectionGprs), value = item index.
const QStringList ConnectionProtocols = {QStringLiteral("UDP"), QStringLiteral("TCP")};
// Kept as UTF-8 bytes and converted with U() where BuildGprsPage sets the tooltip of cmAPNProto.
const char* const ProtocolHint =
    "UDP/TCP:\n - wybór UDP - wiadomości przez GPRS wysyłane są protokołem UDP - pakiet raportu "
    "jest szybszy i krótszy, więc mniejsze koszty transmisji, ale do zastosowania tylko w "
    "APN-ie prywatnym\n - wybór TCP - wiadomości przez GPRS wysyłane są protokołem TCP - pakiet "
    "raportu jest dłuższy i wolniejszy  więc większe koszty transmisji, ale za to możliwość "
    "pracy w APN-ie publicznym i prywatnym";

// The item sets of the choice controls the page tables build.
enum : uint8_t { itLineTypes = 1, itGprsReactions, itGsmReactions };

// Supplies BuildPage with what the row tables cannot say themselves: the items behind an item-set
// number and the length limit of an edit field, found by its control name.
TPageKnowledge GsmPageKnowledge() {
    TPageKnowledge k;
    // The cast is unchecked, so an item-set number may stand only in a Combo row. A number other
    // than itLineTypes and itGprsReactions ends at GsmReactions; a new item set therefore needs a
    // branch of its own here.
    k.FillChoice = [](QWidget* Control, uint8_t Items) {
        auto* combo = static_cast<QComboBox*>(Control);
        if (Items == itLineTypes)
            combo->addItems(LineTypeItems());
        else
            combo->addItems(Items == itGprsReactions ? GprsReactions : GsmReactions);
    };
    // The descriptions are matched by prefix because their names carry the input number, as in
    // edWeOpis3; edPIN and edKodDostepu are single controls and match whole. An edit field added
    // to a table without a case here gets 19 characters.
    k.EditLength = [](const QString& Name) {
        if (Name.startsWith(QStringLiteral("edWeOpis"))) return 15;
        if (Name == u"edPIN" || Name == u"edKodDostepu") return 4;
        return 19; // the telephone numbers
    };
    return k;
}

} // namespace

// The order matters. The pages come first, since everything after them works on existing controls;
// then the item lists are settled, the handlers connected and FinishCreate called. A page the
// variant lacks is not built, and later code tests the variant's flag or the pointer before it
// touches that page's controls.
TGsmEditor::TGsmEditor(const TGsmEditorVariant& Variant, QWidget* Parent)
    : TLibEditor(Parent), variant_(Variant) {
    resize(804, 598);
    BuildInputsPage();
    BuildOutputsPage();
    BuildStationsPage();
    if (variant_.Download) BuildDownloadPage();
    BuildOtherPage();
    if (variant_.Gprs) BuildGprsPage();
    tsInfo = BuildInfoPages();

    // Start-up switches: the extended report only with the host's "/SUN".
    if (cbSN)
        for (const QString& arg : QCoreApplication::arguments())
            if (arg.toUpper() == u"/SUN") {
                // BuildOutputsPage created the box hidden, so without the switch it stays in the
                // form but out of sight. The argument is upper-cased before the comparison, so
                // "/sun" works as well.
                cbSN->setVisible(true);
                break;
            }
    // The two lists hold different widget types, so their members are gathered one by one as
    // QWidget pointers.
    QList<QWidget*> handled;
    for (TStaticText* t : txWyMonoBi)
        handled << t;
    for (QCheckBox* c : cbDelete)
        handled << c;
    MarkFormHandled(handled);
    SetIndexedItems(sInputTypes);
    // Keeps the complete list of line types, read from the first combo box because all of cmWeTyp
    // were filled alike. It must be taken before ApplyLineTypeItems first runs: that method clears
    // the boxes, refills them from this copy and may then remove an entry. With no inputs the list
    // stays empty.
    if (!cmWeTyp.isEmpty())
        for (int i = 0; i < cmWeTyp[0]->count(); ++i)
            lineTypeItems_ << cmWeTyp[0]->itemText(i);
    // Must follow the page builders, because the handlers are attached to the controls themselves
    // and many are used there without a null test.
    ConnectHandlers();
    InstallPageHooks(pgSB);
    FinishCreate();
}

TGsmEditor::~TGsmEditor() = default;

// Both pages are built for all variants, so neither pointer depends on a flag.
QList<QWidget*> TGsmEditor::InitialPages() const {
    return {tsInne, tsWejscia};
}

// One table describes the rows of all models; it is filtered and reordered for the variant,
// BuildPage creates the controls from the result, and the bind calls then find them by name and
// store them in the members. A renamed key must be changed in the table, in the filters and in the
// bind calls together.
void TGsmEditor::BuildInputsPage() {
    tsWejscia = Page(PageControl, "tsWejscia", U("Wejścia"));
    const int n = variant_.InputCount;
    const bool panel = variant_.PanelCaptions;
    // Order is significant: the first entry must be the section heading and the last four the
    // "Czasy" heading with its three times, because the code below splits the table by position. A
    // pair 1, n describes a numbered family, one control per input; 0, 0 a single control or a
    // heading. In the Spin rows the last two numbers before the flag are the limits, so edWePob
    // runs from 1 to 100.
    const TControlRow entries[] = {
        {"Parametry indywidualne", 0, 0, TCtl::Section},
        {"cmWeRo", 1, n, TCtl::Combo, 0, 0, 0, false, "Rodzaj"},
        {"cmWeTyp", 1, n, TCtl::Combo, itLineTypes, 0, 0, false, "Typ"},
        {"edWePob", 1, n, TCtl::Spin, 0, 1, 100, false, "Czas \npobudzenia\n[x 100 ms]"},
        {"edWeLicz", 1, n, TCtl::Spin, 0, 1, 9999, false, "Licznik \nimpulsów"},
        {"edWeWyz", 1, n, TCtl::Spin, 0, 0, 255, false,
         panel ? "Ilość\nwyzwoleń\n(0 = zawsze)" : "Liczba\nwyzwoleń\n(0 = zawsze)"},
        {"cmWeRG", 1, n, TCtl::Combo, itGprsReactions, 0, 0, false, "GPRS"},
        {"cmWeRR", 1, n, TCtl::Combo, itGsmReactions, 0, 0, false, panel ? "Reakcja" : "GSM"},
        {"edWeOpis", 1, n, TCtl::Edit, 0, 0, 0, false, "Opis"},
        {"Czasy", 0, 0, TCtl::Section},
        {"edWeOp", 0, 0, TCtl::Spin, 0, 1, 255, false, "Opóźnienie (dla linii opóźnionych) [s]"},
        {"edCzasWyj", 0, 0, TCtl::Spin, 0, 0, 999, false, "Czas na wyjście [s]"},
        {"edResetIlWyzw", 0, 0, TCtl::Spin, 0, panel ? 0 : 1, 24, false,
         panel ? "Reset ilości wyzwoleń [h] (0=resetowanie nieaktywne)" : "Reset ilości wyzwoleń"},
    };
    // The panels have the times at the top (the last four rows).
    std::vector<TControlRow> built;
    // Views into the table, not copies. Of the 13 entries the last 4 become times and the first 9,
    // heading included, become rows; a new time row needs the 4 raised in both places.
    const std::span<const TControlRow> all(entries);
    const std::span<const TControlRow> times = all.last(4), rows = all.first(all.size() - 4);
    if (panel) built.assign(times.begin(), times.end());
    // Drops the GPRS reaction column for models without GPRS. Key is a C string, so it is wrapped
    // in a string_view to compare the characters; a bare == would compare addresses.
    auto keep = [this](const TControlRow& Entry) {
        return variant_.Gprs || std::string_view(Entry.Key) != "cmWeRG";
    };
    if (variant_.InputColumns.empty()) {
        // Without a column list the table's own order is used, heading first.
        for (const TControlRow& entry : rows)
            if (keep(entry)) built.push_back(entry);
    } else {
        built.push_back(rows.front()); // the section
        // The outer loop runs over the variant's keys, so the columns take the variant's order:
        // keys cmWeTyp, cmWeRo put "Typ" before "Rodzaj". A key that matches no row adds nothing
        // and raises no error, and a row whose key is not listed is left out.
        for (const char* key : variant_.InputColumns)
            for (const TControlRow& entry : rows)
                if (std::string_view(entry.Key) == key && keep(entry)) built.push_back(entry);
    }
    if (!panel) built.insert(built.end(), times.begin(), times.end());
    // Without the working mode the panel's times are left out.
    if (!variant_.WorkingMode)
        std::erase_if(built, [](const TControlRow& Entry) {
            // The "Czasy" heading and edResetIlWyzw stay. The two removed rows get no control,
            // which is why edWeOp and edCzasWyj are tested before use further down and in
            // ConnectHandlers.
            const std::string_view key = Entry.Key;
            return key == "edWeOp" || key == "edCzasWyj";
        });
    // InputRowCaption must contain %1, which is replaced by the input's number; without it all
    // rows would show the same caption.
    BuildPage(tsWejscia, built, GsmPageKnowledge(),
              [this](int Number) { return U(variant_.InputRowCaption).arg(Number); });
    // Possible only after BuildPage, since the controls are looked up on the finished page.
    BindInputControls(
        tsWejscia, n,
        {cmWeRo, cmWeTyp, edWePob, edWeLicz, edWeWyz, edWeOp, edCzasWyj, edResetIlWyzw});
    // Without GPRS the list stays unfilled, so code that indexes cmWeRG has to check the same
    // flag, as ConnectHandlers does.
    if (variant_.Gprs) BindFamily(tsWejscia, "cmWeRG", n, cmWeRG);
    BindFamily(tsWejscia, "cmWeRR", n, cmWeRR);
    BindFamily(tsWejscia, "edWeOpis", n, edWeOpis);
    InputDescriptions = edWeOpis;
    if (edWeOp) laWeOp = BuddyLabel(tsWejscia, edWeOp);
    if (edCzasWyj) laCzasWyj = BuddyLabel(tsWejscia, edCzasWyj);
}

// Builds a grid with headings in row 0 and outputs 1 to 4 in the rows of the same number. Control
// names count from 1, the member lists from 0, so output 3 is cmWyMonoBi[2].
void TGsmEditor::BuildOutputsPage() {
    tsWyjscia = Page(PageControl, "tsWyjscia", U("Wyjścia"));
    auto* page = new QVBoxLayout(tsWyjscia);
    QGroupBox* rows = Group(tsWyjscia, "gbWyjscia", U("Parametry indywidualne"));
    page->addWidget(rows);
    auto* grid = new QGridLayout(rows);
    grid->addWidget(new QLabel(U("Wyjście"), rows), 0, 0);
    grid->addWidget(new QLabel(U("Rodzaj"), rows), 0, 1);
    grid->addWidget(new QLabel(U("Czas trwania poziomu aktywnego [s]"), rows), 0, 2);
    for (int n = 1; n <= 4; ++n) {
        laWy << Make<QLabel>(rows, Numbered("laWy", n));
        laWy.back()->setText(U("Wyjście ") + QString::number(n));
        cmWyMonoBi << Combo(rows, Numbered("cmWyMonoBi", n), {U("monostabilne"), U("bistabilne")});
        txWyMonoBi << Make<TStaticText>(rows, Numbered("txWyMonoBi", n));
        txWyMonoBi.back()->setText(U(OutputCaptions[n - 1]));
        // Hidden at first because it shares a grid cell with the combo box; if both were visible
        // they would be drawn over one another.
        txWyMonoBi.back()->hide();
        edWyCzas << Spin(rows, Numbered("edWyCzas", n), 1, 9999);
        laWy.back()->setBuddy(cmWyMonoBi.back());
        grid->addWidget(laWy.back(), n, 0);
        // The static text stands where the combo box is (shown in the panel mode).
        grid->addWidget(cmWyMonoBi.back(), n, 1);
        grid->addWidget(txWyMonoBi.back(), n, 1);
        grid->addWidget(edWyCzas.back(), n, 2);
    }
    if (variant_.ExtendedReport) {
        // Row 5 is the first below the four outputs. On models without the extended report cbSN is
        // not created, and its users test the pointer.
        cbSN = Make<QCheckBox>(rows, QStringLiteral("cbSN"));
        cbSN->setText(U("Raport rozszerzony"));
        cbSN->hide();
        grid->addWidget(cbSN, 5, 0, 1, 3);
    }
    // Models with no choice of working mode end here: rgInOutMode is not created, and
    // ConnectHandlers and InitialLoad check for that. The stretch keeps the rows at the top of the
    // page.
    if (!variant_.WorkingMode) {
        page->addStretch(1);
        return;
    }
    // Item 0 is the transmitter and item 1 the panel. InitialLoad compares ItemIndex() with 1, so
    // the order of the two items must stay.
    rgInOutMode = Radio(tsWyjscia, QStringLiteral("rgInOutMode"), U("Tryb pracy"),
                        {U(variant_.TransmitterModeName), U("Centralka")});
    // No stretch is added in this case, so the two groups share the height of the page.
    if (!variant_.PanelCaptions) {
        page->addWidget(rgInOutMode);
        return;
    }
    // The panels: the mode at the top, the rows below it at their own height.
    page->insertWidget(0, rgInOutMode);
    page->addStretch(1);
}

// Builds two sub-pages: the station numbers with the activity test, and the texts of the events.
// In both, the group that appears on the left is created second and inserted at index 0, so the
// order on screen differs from the order of creation, which Qt uses as the default Tab order.
void TGsmEditor::BuildStationsPage() {
    StationTabs(PageControl, tsBazowe, pgSB, tsSBConfig);
    // The groups of each sub-page stand side by side, so that each sub-page fits a 1280x800
    // screen: the numbers and the activity test on its right, the technical alarms and the
    // inputs' alarms on their right.
    auto* config = new QHBoxLayout(tsSBConfig);

    gbTestAktywnosci = Group(tsSBConfig, "gbTestAktywnosci", U("Test aktywności"));
    config->addWidget(gbTestAktywnosci, 0, Qt::AlignTop);
    auto* tests = new QGridLayout(gbTestAktywnosci);
    const TGsmTestGroup& group = variant_.TestGroup;
    // A positive TestCodeLength means edSBKod8 holds a code of that many characters; 0 means it
    // holds a text of up to 160. ConnectHandlers makes the same distinction when it chooses the
    // key rules for the field.
    const int textLength = variant_.TestCodeLength > 0 ? variant_.TestCodeLength : 160;
    cmRodzPow =
        Row(tests, U(group.KindCaption), Combo(gbTestAktywnosci, "cmRodzPow", GsmReactions));
    // Builds one hours-and-minutes pair and stores it through the two pointer references, so the
    // same code serves the SMS/CLIP and the GPRS intervals. As the minutes begin at 1, the
    // shortest interval these limits allow is 0 h 1 min.
    auto period = [](QGridLayout* Grid, QWidget* Box, const char* Hours, const char* Minutes,
                     TSpinEdit*& HoursSpin, TSpinEdit*& MinutesSpin) {
        HoursSpin = Spin(Box, Hours, 0, 999);
        MinutesSpin = Spin(Box, Minutes, 1, 59);
        IntervalRow(Grid, HoursSpin, MinutesSpin);
    };
    auto clipLength = [&group](QGridLayout* Grid, QWidget* Box) {
        return Row(Grid, U(group.ClipCaption),
                   Combo(Box, "cmDlugoscCLIP", {U("Krótki"), U("Średni"), U("Długi")}));
    };
    // The interval and the CLIP length are placed either here, directly in the test group, or
    // further down in gbTest. One of the two branches always runs, so edHBGodz, edHBMin and
    // cmDlugoscCLIP exist in all variants and may be used without a null test.
    if (!group.SubGroups) {
        period(tests, gbTestAktywnosci, "edHBGodz", "edHBMin", edHBGodz, edHBMin);
        cmDlugoscCLIP = clipLength(tests, gbTestAktywnosci);
    }
    edSBKod8 = Row(tests, U(group.TextCaption), Edit(gbTestAktywnosci, "edSBKod8", textLength));
    // Bound to nothing, the text's report row has no name.
    if (!group.TextCaptionBound) BuddyLabel(gbTestAktywnosci, edSBKod8)->setBuddy(nullptr);
    if (variant_.Gprs)
        cmRodzPowGPRS =
            Row(tests, U("Test GPRS"), Combo(gbTestAktywnosci, "cmRodzPowGPRS", GprsReactions));
    if (variant_.Gprs || variant_.RingTestAndSmsLimit) {
        cbTestOnRing = Make<QCheckBox>(gbTestAktywnosci, QStringLiteral("cbTestOnRing"));
        cbTestOnRing->setText(U("Odpowiadaj testem na dzwonienie"));
        // rowCount() is one past the last row in use, so the box goes below whatever rows the
        // variant has produced so far; it spans the caption and the value column.
        tests->addWidget(cbTestOnRing, tests->rowCount(), 0, 1, 2);
    }
    if (group.SubGroups) {
        gbTest = Group(gbTestAktywnosci, "gbTest", U("Testy SMS/CLIP"));
        tests->addWidget(gbTest, tests->rowCount(), 0, 1, 2);
        auto* gsm = new QGridLayout(gbTest);
        period(gsm, gbTest, "edHBGodz", "edHBMin", edHBGodz, edHBMin);
        cmDlugoscCLIP = clipLength(gsm, gbTest);
    }
    if (variant_.Gprs) {
        // The GPRS interval has its own group and controls, separate from the SMS/CLIP pair,
        // whether or not the variant uses sub-groups.
        gbTestGPRS = Group(gbTestAktywnosci, "gbTestGPRS", U("Testy GPRS"));
        tests->addWidget(gbTestGPRS, tests->rowCount(), 0, 1, 2);
        period(new QGridLayout(gbTestGPRS), gbTestGPRS, "edHBGodzGPRS", "edHBMinGPRS", edHBGodzGPRS,
               edHBMinGPRS);
    }

    QGroupBox* numbers = Group(tsSBConfig, "gbNumery", U("Numery stacji bazowych"));
    // Stretch 1 gives the list the spare width; the test group was added with 0 and keeps its
    // natural size.
    config->insertWidget(0, numbers, 1);
    // The first delete box has a name outside the numbered series, which the naming function
    // handles; the rest are named by number, from 2 on. The count of 36 is repeated in the loop of
    // ConnectHandlers, and the two must agree.
    StationList(
        numbers, 36, QStringLiteral("paStacje"),
        [](int n) { return n == 1 ? QStringLiteral("cbDeleteSB") : Numbered("CheckBox", n); },
        {laSB, edStacja, cmSBOpis, cbDelete, bbAdd, bbDelete});

    tsSBZdarzenia = Page(pgSB, "tsSBZdarzenia", U("Zdarzenia"));
    auto* events = new QHBoxLayout(tsSBZdarzenia);
    gbZdarzeniaWeLong = Group(tsSBZdarzenia, "gbZdarzeniaWeLong", U("Alarmy linii wejściowych"));
    events->addWidget(gbZdarzeniaWeLong, 0, Qt::AlignTop);
    auto* inputs = new QGridLayout(gbZdarzeniaWeLong);
    InputCodeRows(gbZdarzeniaWeLong, inputs, variant_.InputCount, 160, edSBLongWeA, edSBLongWeP);
    gbZdarzeniaOgolneLong = Group(tsSBZdarzenia, "gbZdarzeniaOgolneLong", U("Alarmy techniczne"));
    events->insertWidget(0, gbZdarzeniaOgolneLong, 0, Qt::AlignTop);
    auto* technical = new QGridLayout(gbZdarzeniaOgolneLong);
    const char* const captions[] = {"Uzbrojenie",
                                    "Rozbrojenie",
                                    variant_.CompactReport ? "Brak zasilania\r\nsieciowego"
                                                           : "Brak zasilania sieciowego",
                                    "Powrót zasilania sieciowego",
                                    "Niskie napięcie akumulatora",
                                    "Powrót sprawności akumulatora"};
    // The arming texts come with the working mode, the mains texts with the mains events.
    const bool mains = variant_.DeviceOptions & doMainsEvents;
    // Runs parallel to captions, one flag per text. The two battery texts are present on all
    // models.
    const bool present[] = {variant_.WorkingMode, variant_.WorkingMode, mains, mains, true, true};
    // An absent text still adds a null entry, so a text keeps its index whatever the model has.
    // Without working mode and mains events, entries 0 to 3 are null and the battery texts remain
    // at 4 and 5. Code that walks edSBKodLong must therefore skip nulls.
    for (int i = 0; i < 6; ++i)
        edSBKodLong << (present[i]
                            ? Row(technical, U(captions[i]),
                                  Edit(gbZdarzeniaOgolneLong, Numbered("edSBKodLong", i), 160))
                            : nullptr);
    if (variant_.WorkingMode)
        cbUzbReactionLong = Row(technical, U(variant_.PanelCaptions ? "Reakcja" : "GSM"),
                                Combo(gbZdarzeniaOgolneLong, "cbUzbReactionLong", GsmReactions));
    if (variant_.Gprs && variant_.WorkingMode)
        cbUzbReactionGPRS = Row(technical, U("GPRS"),
                                Combo(gbZdarzeniaOgolneLong, "cbUzbReactionGPRS", GprsReactions));
    // The event texts start disabled; only those that exist are touched.
    for (QLineEdit* e : edSBLongWeA + edSBLongWeP + edSBKodLong)
        if (e) e->setEnabled(false);
}

// Builds the cipher key and the settings of incoming connections. With separate GPRS connections
// the cipher switch is left out here, because BuildGprsPage makes one for each connection; the key
// itself is still entered on this page.
void TGsmEditor::BuildDownloadPage() {
    tsDownload = Page(PageControl, "tsDownload", U("Szyfrowanie i downloading"));
    auto* page = new QVBoxLayout(tsDownload);
    const bool perConnection = variant_.PerConnectionGprs;
    gbSzyfr = Group(tsDownload, "gbSzyfr", U("Szyfrowanie"));
    auto* cipher = new QGridLayout(gbSzyfr);
    if (!perConnection) {
        cbUseCipher = Check(gbSzyfr, QStringLiteral("cbUseCipher"), U("Szyfruj dane"));
        cipher->addWidget(cbUseCipher, 0, 0, 1, 2);
    }
    edCipherKey = CipherKeyRow(gbSzyfr, cipher);
    QGroupBox* downloading = Group(tsDownload, "gbDownloading", U("Downloading"));
    // Only the order on the page changes: downloading stands above the cipher group with separate
    // connections and below it otherwise.
    if (perConnection) page->addWidget(downloading);
    page->addWidget(gbSzyfr);
    if (!perConnection) page->addWidget(downloading);
    page->addStretch(1);
    DownloadingRows(downloading, {rbAccess, gbUser1, edUser1IP, edUser2IP, edUser1Port});
    if (perConnection) return;
    // The hidden field is still connected in ConnectHandlers, so a value set from code is reported
    // like a visible one. With separate connections it does not exist, and the pointer has to be
    // tested.
    edUser2Port = Spin(gbUser1, "edUser2Port", 0, 65535);
    edUser2Port->hide();
}

// Works like BuildInputsPage: the rows are chosen from a table, the page is built, and the members
// are then bound by name.
void TGsmEditor::BuildOtherPage() {
    tsInne = Page(PageControl, "tsInne", U("Inne"));
    const char* maxSms = variant_.CompactReport
                             ? "Maksymalna liczba SMSów wysyłanych\nw ciągu 1 godz."
                             : "Maksymalna liczba SMSów wysyłanych w ciągu 1 godz.";
    const TControlRow other[] = {
        {"Inne parametry", 0, 0, TCtl::Section},
        {"edCzestSMS", 0, 0, TCtl::Spin, 0, 0, 9, false,
         "Czas blokowania wejść po wyzwoleniu [min]"},
        {"edHBIlPow", 0, 0, TCtl::Spin, 0, 1, 255, false, "Liczba prób komunikacji (CLIP/SMS)"},
        {"edOpoznRap", 0, 0, TCtl::Spin, 0, 0, variant_.OpoznRapMax, false,
         variant_.OpoznRapCaption},
        {"edMaxSMS", 0, 0, TCtl::Spin, 0, 1, 255, false, maxSms},
    };
    // Without Gprs edMaxSMS is left out (unless the model keeps it), edOpoznRap without the
    // report delay.
    const bool maxSmsRow = variant_.Gprs || variant_.RingTestAndSmsLimit;
    // The transmitter rows and the access code come from shared tables and stand above the model's
    // own parameters.
    std::vector<TControlRow> built = JoinedRows({TransmitterRows(), AccessCodeRows()});
    for (const TControlRow& entry : other) {
        const std::string_view key = entry.Key;
        // A skipped row has no control, so ConnectHandlers treats edMaxSMS and edOpoznRap as
        // optional.
        if ((key == "edMaxSMS" && !maxSmsRow) || (key == "edOpoznRap" && !variant_.ReportDelay))
            continue;
        built.push_back(entry);
    }
    BuildPage(tsInne, built, GsmPageKnowledge());
    BindTransmitterRows(tsInne, edPIN, edSMSCenter, edTargetNum);
    BindAccessCodeRows(tsInne);
    BindSpins(tsInne, {{edCzestSMS, "edCzestSMS"},
                       {edHBIlPow, "edHBIlPow"},
                       {edOpoznRap, "edOpoznRap"},
                       {edMaxSMS, "edMaxSMS"}});
}

// Builds the session parameters and one sheet for each of the two connections. PerConnectionGprs
// decides most differences: it narrows the port range, changes the communication modes and moves
// protocol and cipher from shared switches to the sheets.
void TGsmEditor::BuildGprsPage() {
    tsGPRS = Page(PageControl, "tsGPRS", U("GPRS"));
    auto* page = new QVBoxLayout(tsGPRS);
    pgGPRS = Make<QTabWidget>(tsGPRS, QStringLiteral("pgGPRS"));
    page->addWidget(pgGPRS);
    QWidget* params = Page(pgGPRS, "tsGPRSParams", U("Parametry"));
    auto* p = new QVBoxLayout(params);
    // The parent of the session's controls: the page itself in the compact form, a titled group
    // otherwise.
    QWidget* session = params;
    if (!variant_.CompactReport) {
        session = Group(params, "gbSesjaGPRS", U("Sesja GPRS"));
        p->addWidget(session);
    }
    auto* s = new QGridLayout;
    // A widget can own one layout only, and params already has p. In the compact form the grid is
    // therefore nested in p; the group box has no layout yet and takes the grid as its own.
    if (session == params)
        p->addLayout(s);
    else
        session->setLayout(s);
    const bool perConnection = variant_.PerConnectionGprs;
    // Applies to the local port and both remote ports. With separate connections the limit is
    // 16383, the largest number that fits in 14 bits; otherwise the full 16-bit port range is
    // open.
    const int portMax = perConnection ? 16383 : 65535;
    edKonto = Row(s, U("Konto"), Edit(session, "edKonto", 15));
    if (!perConnection)
        edProbGPRS = Row(s, U("Liczba prób zestawienia połączenia w sesji"),
                         Spin(session, "edProbGPRS", 1, 15));
    edIntGPRS = Row(s, U("Czas pomiędzy sesjami zestawienia połączenia [min]"),
                    Spin(session, "edIntGPRS", perConnection ? 30 : 1, 255));
    edLocalPort = Row(s, U("Port lokalny"), Spin(session, "edLocalPort", 0, portMax));
    cbUzyjAPN2 = Make<QCheckBox>(session, QStringLiteral("cbUzyjAPN2"));
    cbUzyjAPN2->setText(U("Przy awarii APN podstawowego przełączaj na APN rezerwowy"));
    s->addWidget(cbUzyjAPN2, s->rowCount(), 0, 1, 2);
    // rgProtocol needs both conditions, so its pointer is tested even inside the Download part of
    // ConnectHandlers.
    if (variant_.Download && !perConnection) {
        rgProtocol = Radio(session, QStringLiteral("rgProtocol"), U("Protokół"),
                           {U("Użyj protokołu UDP"), U("Użyj protokołu TCP")});
        s->addWidget(rgProtocol, s->rowCount(), 0, 1, 2);
    }
    if (perConnection) {
        // Stored by value: the character the device gets at offset 45.
        rgTrybKom = Make<TRadioGroup>(session, QStringLiteral("rgTrybKom"));
        rgTrybKom->setTitle(U("Tryb komunikacji"));
        // Value and position differ: the first item carries '2' and the second '0'. Code that
        // takes the item index for the stored value would confuse the two modes.
        rgTrybKom->AddItem(QStringLiteral("GPRS"), '2');
        rgTrybKom->AddItem(QStringLiteral("CLIP/SMS"), '0');
    } else {
        // Here the items are known by position: 0 for GSM only, 1 for GPRS only, 2 for both.
        rgTrybKom = Radio(session, QStringLiteral("rgTrybKom"), U("Tryb komunikacji"),
                          {U("tylko GSM"), U("tylko GPRS"), U("GPRS/GSM")});
    }
    s->addWidget(rgTrybKom, s->rowCount(), 0, 1, 2);
    p->addStretch(1);

    const char* const pages[] = {"Połączenie podstawowe", "Połaczenie rezerwowe"};
    // The member arrays are indexed by i, from 0, while control names use n, from 1: the primary
    // connection is edRemoteIP[0], named with the number 1.
    for (int i = 0; i < 2; ++i) {
        const int n = i + 1;
        QWidget* sheet = Page(pgGPRS, i == 0 ? "tsGPRS1" : "tsGPRS2", U(pages[i]));
        auto* v = new QVBoxLayout(sheet);
        gbAPN[i] = Make<QGroupBox>(sheet, Numbered("gbAPN", n));
        gbAPN[i]->setTitle(QStringLiteral("APN"));
        gbRemoteHost[i] = Make<QGroupBox>(sheet, Numbered("gbRemoteHost", n));
        gbRemoteHost[i]->setTitle(U("System zdalny"));
        auto* apn = new QGridLayout(gbAPN[i]);
        edNazwaAPN[i] = Row(apn, U("Nazwa"), Edit(gbAPN[i], Numbered("edNazwaAPN", n), 100));
        edUzytkownikAPN[i] =
            Row(apn, U("Użytkownik"), Edit(gbAPN[i], Numbered("edUzytkownikAPN", n), 50));
        edHasloAPN[i] = Row(apn, U("Hasło"), Edit(gbAPN[i], Numbered("edHasloAPN", n), 50));
        // Masks the display only; text() still returns the password as typed.
        edHasloAPN[i]->setEchoMode(QLineEdit::Password);
        auto* host = new QGridLayout(gbRemoteHost[i]);
        edRemoteIP[i] = Row(host, U("Adres IP"),
                            Make<TIPAddressEdit>(gbRemoteHost[i], Numbered("edRemoteIP", n)));
        edRemotePort[i] =
            Row(host, U("Port"), Spin(gbRemoteHost[i], Numbered("edRemotePort", n), 0, portMax));
        // The two controls are created together or not at all, so testing cmAPNProto[i] is enough
        // for both.
        if (perConnection) {
            cmAPNProto[i] =
                Row(host, U("Protokół"),
                    Combo(gbRemoteHost[i], Numbered("cmAPNProto", n), ConnectionProtocols));
            cmAPNProto[i]->setToolTip(U(ProtocolHint));
            cbUseCipherConn[i] = Make<QCheckBox>(gbRemoteHost[i], Numbered("cbUseCipher", n));
            cbUseCipherConn[i]->setText(U("Szyfruj dane"));
            host->addWidget(cbUseCipherConn[i], host->rowCount(), 0, 1, 2);
        }
        // The backup sheet shows the remote host above the APN. Only the placing differs; the
        // array indexes mean the same on both sheets.
        if (i == 0) {
            v->addWidget(gbAPN[i]);
            v->addWidget(gbRemoteHost[i]);
        } else {
            v->addWidget(gbRemoteHost[i]);
            v->addWidget(gbAPN[i]);
        }
        v->addStretch(1);
    }
}

// Joins the controls to their rules. Combo boxes use activated, which Qt emits for a user's choice
// but not for setCurrentIndex, so loading values does not run those handlers. textChanged is
// emitted for changes from code too.
void TGsmEditor::ConnectHandlers() {
    // Makes a slot that remembers its control and passes it on, so a single OnControlChange can
    // serve controls of many types.
    auto change = [this](QObject* sender) { return [this, sender] { OnControlChange(sender); }; };
    // The sum is a new list of pointers; appending to it leaves the member lists as they are.
    // edHBGodz and edHBGodzGPRS are absent because they get handlers of their own below.
    auto spins = edWePob + edWeWyz + edWeLicz + edWyCzas;
    spins << edResetIlWyzw << edHBMin << edCzestSMS << edHBIlPow;
    if (variant_.Gprs)
        spins << edHBMinGPRS << edLocalPort << edIntGPRS << edRemotePort[0] << edRemotePort[1];
    // Spin boxes that depend on the variant; the null test makes one loop fit all models.
    for (TSpinEdit* optional :
         {edWeOp, edCzasWyj, edOpoznRap, edMaxSMS, edProbGPRS, edUser1Port, edUser2Port})
        if (optional) spins << optional;
    for (TSpinEdit* s : spins)
        connect(s, &TSpinEdit::Changed, this, change(s));
    // One index serves all the input lists, so they must be as long as cmWeRo. The lambdas capture
    // i and the pointers by value, since the loop variables are gone when a signal arrives.
    for (int i = 0; i < cmWeRo.size(); ++i) {
        connect(cmWeRo[i], &QComboBox::activated, this, [this, i] { cmWeRoChange(i); });
        connect(cmWeTyp[i], &QComboBox::activated, this, change(cmWeTyp[i]));
        QComboBox* rr = cmWeRR[i];
        connect(rr, &QComboBox::activated, this, [this, rr] { cmWeRRChange(rr); });
        if (variant_.Gprs) {
            QComboBox* rg = cmWeRG[i];
            connect(rg, &QComboBox::activated, this, [this, rg] { cmWeRRChange(rg); });
        }
        SetOnExit(edWeOpis[i], [this](QWidget*) { edWeOpisExit(); });
    }
    connect(cmDlugoscCLIP, &QComboBox::activated, this, change(cmDlugoscCLIP));
    for (int i = 0; i < 4; ++i)
        connect(cmWyMonoBi[i], &QComboBox::activated, this, [this, i] { cmWyMonoBiChange(i); });
    if (rgInOutMode)
        connect(rgInOutMode, &TRadioGroup::Clicked, this, [this] {
            // A click signal that arrives while the form is being updated is ignored, so the mode
            // rule runs only outside an update.
            if (!IsUpdating()) rgInOutModeClick();
        });
    connect(cmRodzPow, &QComboBox::activated, this, &TGsmEditor::cmRodzPowChange);
    // SMS texts: the device's characters only; a click selects the text.
    QList<QLineEdit*> texts = edSBLongWeA + edSBLongWeP + edSBKodLong;
    if (variant_.TestCodeLength == 0) texts << edSBKod8;
    // Removes the null entries BuildStationsPage left for absent texts; the loop below uses the
    // pointers unchecked.
    texts.removeAll(nullptr);
    for (QLineEdit* e : texts) {
        connect(e, &QLineEdit::textChanged, this, change(e));
        KeyRule(e, IsSmsTextKey);
        new TSelectAllOnClick(e);
    }
    if (variant_.TestCodeLength > 0) {
        // The test code: hexadecimal digits typed over, left-padded with "0" on leaving.
        connect(edSBKod8, &QLineEdit::textChanged, this, change(edSBKod8));
        HexCodeEdit(edSBKod8);
        new TSelectAllOnClick(edSBKod8);
    }
    if (cbSN) connect(cbSN, &QCheckBox::toggled, this, change(cbSN));
    connect(edHBGodz, &TSpinEdit::Changed, this, &TGsmEditor::edHBGodzChange);
    if (cbTestOnRing) connect(cbTestOnRing, &QCheckBox::toggled, this, change(cbTestOnRing));
    if (variant_.Gprs) {
        connect(cmRodzPowGPRS, &QComboBox::activated, this, &TGsmEditor::cmRodzPowChange);
        connect(cbUzyjAPN2, &QCheckBox::toggled, this, change(cbUzyjAPN2));
        // The GPRS hours follow their own rule only where the variant asks for it; otherwise both
        // hour fields share edHBGodzChange.
        connect(edHBGodzGPRS, &TSpinEdit::Changed, this,
                variant_.GprsHoursOwnRule ? &TGsmEditor::edHBGodzGPRSChange
                                          : &TGsmEditor::edHBGodzChange);
    }
    for (int i = 0; i < 36; ++i) {
        connect(edStacja[i], &QLineEdit::textChanged, this, change(edStacja[i]));
        KeyRule(edStacja[i], IsPhoneKey);
        QComboBox* ev = cmSBOpis[i];
        connect(ev, &QComboBox::activated, this, [this, ev] { OnSBOpisChange(ev); });
        new TFocusColour(cbDelete[i]);
    }
    connect(bbAdd, &QPushButton::clicked, this, &TGsmEditor::bbAddClick);
    connect(bbDelete, &QPushButton::clicked, this, &TGsmEditor::bbDeleteClick);
    if (cbUzbReactionLong)
        connect(cbUzbReactionLong, &QComboBox::activated, this,
                &TGsmEditor::cbUzbReactionLongChange);
    if (cbUzbReactionGPRS)
        connect(cbUzbReactionGPRS, &QComboBox::activated, this,
                &TGsmEditor::cbUzbReactionGPRSChange);
    if (variant_.Download) {
        if (cbUseCipher) connect(cbUseCipher, &QCheckBox::toggled, this, change(cbUseCipher));
        connect(edCipherKey, &QLineEdit::textChanged, this, change(edCipherKey));
        HexCodeEdit(edCipherKey);
        // Leaves the key open for typing; it comes last so that no earlier set-up of the field can
        // override it.
        edCipherKey->setReadOnly(false);
        for (TRadioGroup* r : {rbAccess, rgProtocol}) {
            if (!r) continue;
            connect(r, &TRadioGroup::Clicked, this, [this, r] {
                if (!IsUpdating()) OnDownloadChange(r);
            });
        }
        // The braced list needs a single element type, so the address fields are cast to their
        // QLineEdit base.
        for (QLineEdit* e :
             {static_cast<QLineEdit*>(edUser1IP), static_cast<QLineEdit*>(edUser2IP)})
            connect(e, &QLineEdit::textChanged, this, change(e));
    }
    connect(edPIN, &QLineEdit::textChanged, this, change(edPIN));
    new TOvertypeGate(edPIN, QStringLiteral("0123456789"), true);
    new TSelectAllOnClick(edPIN);
    for (QLineEdit* e : {edSMSCenter, edTargetNum}) {
        connect(e, &QLineEdit::textChanged, this, change(e));
        KeyRule(e, IsPhoneKey);
    }
    // The access code changes only through "Zmień i prześlij": every typed key is swallowed.
    KeyRule(edKodDostepu, [](const QLineEdit*, QChar) { return false; });
    // Everything below uses controls of the GPRS page, which other models do not have. A
    // connection needed by all models must go above this line.
    if (!variant_.Gprs) return;
    connect(edKonto, &QLineEdit::textChanged, this, change(edKonto));
    for (int i = 0; i < 2; ++i) {
        for (QLineEdit* e : {edNazwaAPN[i], edUzytkownikAPN[i], edHasloAPN[i],
                             static_cast<QLineEdit*>(edRemoteIP[i])})
            connect(e, &QLineEdit::textChanged, this, change(e));
        if (!cmAPNProto[i]) continue;
        connect(cmAPNProto[i], &QComboBox::activated, this, change(cmAPNProto[i]));
        connect(cbUseCipherConn[i], &QCheckBox::toggled, this, change(cbUseCipherConn[i]));
    }
    connect(rgTrybKom, &TRadioGroup::Clicked, this, [this] {
        if (!IsUpdating()) rgTrybKomClick();
    });
}

// Prepares the item lists, loads the default configuration into them and then fixes what the model
// lets the user edit. The lists come before LoadDefaults because a combo box can select only an
// item it already has; ClearChangedPackets comes after it, so that changes made by loading do not
// count as the user's.
void TGsmEditor::InitialLoad() {
    // Named so that it lives until the method returns; a nameless temporary would end within this
    // statement.
    const TBusyCursor busy;
    PageControl->hide();
    // Lets Qt process the hiding before the long work starts.
    QCoreApplication::processEvents();
    ApplyLineTypeItems();
    FilterInputKinds(u' ');
    BuildStationEvents(true);
    LoadDefaults();
    LoadDefaultAccessCode();
    RefreshDependentControls();
    ClearChangedPackets();
    PageControl->show();
    QCoreApplication::processEvents();
    const bool editable = variant_.DeviceOptions & doInputKindsEditable;
    // Where the kinds are fixed, the boxes are locked and set to item 0, whatever the defaults
    // held. This must follow LoadDefaults, and setCurrentIndex does not set off cmWeRoChange.
    for (QComboBox* c : cmWeRo) {
        c->setEnabled(editable);
        if (!editable) c->setCurrentIndex(0);
    }
    // True only when the model allows it and the panel mode, item 1, is chosen. The pointer test
    // comes before ItemIndex(), as models without a working mode have no rgInOutMode and get
    // false.
    SetInputKindsEnabled(editable && rgInOutMode && rgInOutMode->ItemIndex() == 1);
    const bool triggers = variant_.DeviceOptions & doTriggerTimesEditable;
    // Covers at most the first seven inputs: with eight, edWePob[7] keeps its state; with four,
    // the size test ends the loop.
    for (int i = 0; i < 7 && i < edWePob.size(); ++i)
        edWePob[i]->setEnabled(triggers);
}

// Rebuilds the line types from the complete copy in lineTypeItems_, so repeated calls cannot
// remove more than the one entry.
void TGsmEditor::ApplyLineTypeItems() {
    for (QComboBox* c : cmWeTyp) {
        // Read before clear(), which resets the index to -1.
        const int at = c->currentIndex();
        c->clear();
        c->addItems(lineTypeItems_);
        if (!(variant_.DeviceOptions & doParametricLine) && c->count() > 2) c->removeItem(2);
        // The selection is restored by position if that position still exists. With three items
        // and position 2 selected, removing item 2 leaves a count of 2, so the test 2 < 2 fails
        // and nothing is selected.
        c->setCurrentIndex(at < c->count() ? at : -1);
    }
}

namespace {

// The operation of a packet id of a panel device (its low byte), nullptr outside the table.
const PTolv::TCommOpRec* PanelOp(const PanelTrans::TPanelDevice& Device, uint32_t Id) {
    // The mask gives 0 to 255, so only the upper bound needs a test. For example, 0x00030005
    // yields operation 5; the higher bits play no part in the lookup.
    const int op = static_cast<int>(Id & 0xFF);
    return op < Device.OpCount ? &Device.Ops[op] : nullptr;
}

} // namespace

// Models without a panel table use the base class's rule. With one, the answer comes from the
// operation's group-write bit, and an id outside the table counts as no write.
bool TGsmEditor::IsWritePacket(uint32_t Id) const {
    if (!variant_.Panel) return TLibEditor::IsWritePacket(Id);
    const PTolv::TCommOpRec* op = PanelOp(*variant_.Panel, Id);
    return op && (op->Kind & PTolv::okGroupWrite);
}

// Takes the description from the same table as IsWritePacket; an id the table does not hold gives
// an empty text.
QString TGsmEditor::PacketText(uint32_t Id) const {
    if (!variant_.Panel) return TLibEditor::PacketText(Id);
    const PTolv::TCommOpRec* op = PanelOp(*variant_.Panel, Id);
    if (!op) return {};
    QString text = QString::fromUtf8(op->Description);
    // The third byte of the id is the index: 0x00020005 is operation 5 with " (2)" appended. The
    // number is put into the suffix alone, so a percent sign in a description is not taken for a
    // placeholder.
    if (op->Indexed) text += QStringLiteral(" (%1)").arg((Id >> 16) & 0xFF);
    return text;
}

// Fills the connection record from the form's current, possibly unsaved, fields. The record is
// zeroed first, so a null form, a form of another class or one without the cipher key field leaves
// it all zeros.
void FillGsmConnectionParams(TMDIChild* Form, TConnectionParams& Params) {
    std::memset(&Params, 0, sizeof Params);
    auto* form = qobject_cast<TGsmEditor*>(Form);
    if (!form || !form->edCipherKey) return;
    // The names cross over: edLocalPort goes to RemotePort and edUser1Port to LocalPort. Pairing
    // them by name would exchange the two ends of the connection.
    Params.RemotePort = static_cast<int32_t>(form->edLocalPort->Value());
    Params.LocalPort = static_cast<int32_t>(form->edUser1Port->Value());
    // Sized from the record's own field, so the copy below fills Params.Key exactly even if its
    // length changes.
    uint8_t key[sizeof Params.Key];
    CipherKeyBytes(form->edCipherKey->text(), key);
    std::memcpy(Params.Key, key, sizeof key);
}
