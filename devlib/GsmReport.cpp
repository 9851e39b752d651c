// The report body of the GSM editor: a section per showing page. Secrets (access code, PIN,
// cipher key, APN passwords) print as one "*" per character.
#include "GsmEditor.h"

#include "devlib/FormParts.h"
#include "devlib/LibReport.h"
#include "foundation/ModToolsReport.h"
#include "foundation/PlinPrn.h"
#include "platform/IPAddressEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/StaticText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>

#include <initializer_list>
#include <iterator>
#include <string_view>
#include <vector>

using namespace LibReport;

namespace {

QString U(const char* Text) {
    return QString::fromUtf8(Text);
}

// How the panels' input table prints a family of the inputs page; HeadOnly: its title is the
// page's caption without its last line.
struct TInputColumn {
    // Matched by text against the keys in variant_.InputColumns, and the same key names the
    // widgets of the inputs page.
    const char* Family;
    TAlignment Alignment;
    int Width;
    bool HeadOnly;
};
// A lookup table only: the order of the printed columns comes from variant_.InputColumns, not from
// here. A key without an entry, such as cmWeRG, gets no column.
const TInputColumn PanelInputColumns[] = {
    {"cmWeRo", taLeftJustify, 22, false},   {"cmWeTyp", taLeftJustify, 17, false},
    {"edWePob", taRightJustify, 11, true},  {"edWeWyz", taRightJustify, 11, true},
    {"edWeLicz", taRightJustify, 9, false}, {"cmWeRR", taCenter, 8, false},
    {"edWeOpis", taCenter, 15, false}};

} // namespace

// Sets the order of the sections. Download and GPRS are tested here because their controls are
// nullptr in a variant without those pages; the other sections decide inside whether and what they
// print.
void TGsmEditor::PrintPages() {
    PrintInputs();
    PrintOutputs();
    PrintStations();
    PrintEvents();
    if (variant_.Download) PrintDownload();
    PrintOther();
    if (variant_.Gprs) PrintGprs();
}

void TGsmEditor::PrintInputs() {
    // With the page hidden the whole section goes, including the line type times and the trigger
    // reset printed below the table.
    if (!IsControlShowing(tsWejscia)) return;
    TPlinPrinter* p = PlinPrinter;
    p->GotoColumn(2);
    PrintSectionTitle(p, U("Wejścia"), true);
    std::vector<TColumn> columns;
    std::vector<QStringList> rows;
    // Owns the title texts that the panel columns point to, so it has to live until Table has
    // printed. The transmitters' columns point to string literals and leave it empty.
    std::vector<QByteArray> titles;
    if (variant_.Report)
        PanelInputTable(columns, rows, titles);
    else
        InputTable(columns, rows);
    Table(p, columns, rows);
    StartBlock(p, 55, 3, taRightJustify);
    // edWeOp and edCzasWyj are nullptr without WorkingMode; edResetIlWyzw is printed in either
    // case.
    if (edWeOp) PrintControl(p, edWeOp);
    if (edCzasWyj) PrintControl(p, edCzasWyj);
    PrintControlRow(p, QString(), edResetIlWyzw, true, QString());
    EndBlock(p);
}

// Builds cells and columns for the full nine-column layout, then drops the GPRS column from both
// without Gprs. Cells and columns are matched by position alone, so a change to one list needs the
// same change in the other.
void TGsmEditor::InputTable(std::vector<TColumn>& Columns, std::vector<QStringList>& Rows) {
    for (int i = 0; i < variant_.InputCount; ++i) {
        const QString counter = ValueOf(edWeLicz[i]);
        const QString triggers = ValueOf(edWeWyz[i]);
        // Positions 4 and 5 swap with the layout: CompactReport prints triggers then counter,
        // otherwise counter then triggers. The titles and widths below swap by the same flag.
        Rows.push_back({QString::number(i + 1), ValueOf(cmWeRo[i]), ValueOf(cmWeTyp[i]),
                        ValueOf(edWePob[i]), variant_.CompactReport ? triggers : counter,
                        variant_.CompactReport ? counter : triggers,
                        variant_.Gprs ? ValueOf(cmWeRG[i]) : QString(), ValueOf(cmWeRR[i]),
                        edWeOpis[i]->text()});
        // Index 6 is the GPRS reaction, after number, kind, type, time and the two counts. The
        // placeholder put there above keeps this index valid without Gprs.
        if (!variant_.Gprs) Rows.back().removeAt(6);
    }
    const char* counterTitle = "Licznik \r\nimpulsów";
    const bool panelCaptions = variant_.PanelCaptions;
    const char* triggersTitle = panelCaptions ? "Ilość\r\nwyzwoleń" : "Liczba\r\nwyzwoleń";
    const bool compact = variant_.CompactReport;
    // The widths move with their titles: the trigger count keeps 11 and the counter 9 in whichever
    // position they land.
    Columns = {{panelCaptions ? "Linia" : "We", taLeftJustify, 5},
               {"Rodzaj", taLeftJustify, 22},
               {"Typ", taLeftJustify, 17},
               {"Czas \r\npobudzenia", taRightJustify, 11},
               {compact ? triggersTitle : counterTitle, taRightJustify, compact ? 11 : 9},
               {compact ? counterTitle : triggersTitle, taRightJustify, compact ? 9 : 11},
               {"Reakcja GPRS", taCenter, 11},
               {panelCaptions ? "Reakcja" : "Reakcja GSM", taCenter, 8},
               {"Opis", taCenter, 15}};
    if (!variant_.Gprs) Columns.erase(Columns.begin() + 6);
}

// One column per family in the page's order, titled as the page (Titles holds the texts); a
// column whose caption is hidden is left out. Each row starts with the caption of its row.
void TGsmEditor::PanelInputTable(std::vector<TColumn>& Columns, std::vector<QStringList>& Rows,
                                 std::vector<QByteArray>& Titles) {
    Columns = {{"Linia", taLeftJustify, 5}};
    // At most one title is added per key, so this capacity is enough and the byte arrays stay in
    // place while Columns holds pointers into them.
    Titles.reserve(variant_.InputColumns.size());
    std::vector<QList<const QWidget*>> families;
    // Each key that passes the checks adds one title, one column and one entry in families; a
    // skipped key adds none. That keeps the row cells below aligned with the columns.
    for (const char* key : variant_.InputColumns) {
        const TInputColumn* column = nullptr;
        // The string_view makes this a comparison of characters; two const char* compared directly
        // would only compare addresses.
        for (const TInputColumn& c : PanelInputColumns)
            if (std::string_view(c.Family) == key) column = &c;
        QList<const QWidget*> members;
        // Widget names count from 1 while members counts from 0, so input 1 is members[0]. front()
        // below needs InputCount to be at least 1.
        for (int i = 1; i <= variant_.InputCount; ++i)
            members << tsWejscia->findChild<QWidget*>(FormParts::Numbered(key, i));
        // The first input's widget stands for the whole family: its column header supplies the
        // title and decides whether the column shows.
        const QLabel* header = members.front() ? GridLabel(members.front(), 0, -1) : nullptr;
        if (!column || !header || !IsControlShowing(header)) continue;
        QStringList lines = header->text().split(u'\n');
        // A caption of three lines "A", "B", "C" prints as "A" and "B"; a caption of one line is
        // kept whole, so the title never becomes empty through this step.
        if (column->HeadOnly && lines.size() > 1) lines.removeLast();
        // The title must be stored before the column is made, since the column keeps only a
        // pointer to the stored text.
        Titles.push_back(lines.join(QStringLiteral("\r\n")).toUtf8());
        Columns.push_back({Titles.back().constData(), column->Alignment, column->Width});
        families.push_back(members);
    }
    for (int i = 0; i < variant_.InputCount; ++i) {
        // The row caption comes from the page, so it follows InputRowCaption; the plain input
        // number stands in when no label is found.
        const QLabel* caption = GridLabel(cmWeRo[i], -1, 0);
        QStringList row = {caption ? caption->text() : QString::number(i + 1)};
        for (const QList<const QWidget*>& members : families)
            row << ValueOf(members[i]);
        Rows.push_back(row);
    }
}

// Prints one row for each of the four outputs whose kind control shows. The working mode decides
// which control that is: the fixed text in panel mode, the combo box otherwise.
void TGsmEditor::PrintOutputs() {
    TPlinPrinter* p = PlinPrinter;
    p->NewLine();
    p->GotoColumn(2);
    PrintSectionTitle(p, U("Wyjścia"), true);
    if (rgInOutMode) {
        StartBlock(p, 15, 20, taLeftJustify);
        PrintControl(p, rgInOutMode);
        EndBlock(p);
    }
    // Item 0 is the transmitter mode and item 1 the panel mode. Without rgInOutMode the outputs
    // are always read as a transmitter's.
    const bool panel = rgInOutMode && rgInOutMode->ItemIndex() == 1;
    std::vector<QStringList> rows;
    for (int i = 0; i < 4; ++i) {
        // A hidden time field yields an empty cell, so a stale value left in it does not reach the
        // paper.
        const QString time = IsControlShowing(edWyCzas[i]) ? ValueOf(edWyCzas[i]) : QString();
        if (panel && IsControlShowing(txWyMonoBi[i]))
            rows.push_back({laWy[i]->text(), txWyMonoBi[i]->text(), time});
        else if (!panel && IsControlShowing(cmWyMonoBi[i]))
            rows.push_back({laWy[i]->text(), cmWyMonoBi[i]->currentText(),
                            cmWyMonoBi[i]->currentIndex() == 1 ? QString() : time});
    }
    Table(p,
          {{"Wyjście", taLeftJustify, 9},
           {"Rodzaj", taLeftJustify, 25},
           {"Czas aktywności [s]", taRightJustify, variant_.CompactReport ? 10 : 14}},
          rows);
}

// Lists the first StationCount stations, then the activity test in one of three layouts: named
// rows of the panels' report, the compact one, or the full one with GPRS. The single EndBlock at
// the end closes the block opened by whichever branch ran.
void TGsmEditor::PrintStations() {
    const TGsmReport* report = variant_.Report;
    // Only models with their own report drop this section when its page is hidden; the
    // transmitters print it regardless.
    if (report && !IsControlShowing(tsSBConfig)) return;
    TPlinPrinter* p = PlinPrinter;
    p->NewLine();
    p->GotoColumn(2);
    PrintSectionTitle(p, U("Stacje bazowe - Konfiguracja"), true);
    std::vector<QStringList> rows;
    for (int i = 0; i < StationCount; ++i)
        rows.push_back({QString::number(i + 1), edStacja[i]->text(), cmSBOpis[i]->currentText()});
    Table(p,
          {{"LP", taCenter, 3},
           {report ? report->StationNumberTitle : "Numer (+48...)", taRightJustify, 20},
           {"Zdarzenie", taCenter, 40}},
          rows);
    if (!IsControlShowing(gbTestAktywnosci)) return;
    PrintSectionTitle(p, U("Test aktywności"), false);
    if (report) {
        StartBlock(p, 40, 8, taCenter);
        // The order must match TestNames 0 to 2; name 3 belongs to the period below. A row that is
        // not printable is skipped without shifting the names of the others.
        const QWidget* controls[] = {cmRodzPow, edSBKod8, cmDlugoscCLIP};
        for (size_t i = 0; i < std::size(controls); ++i)
            if (IsControlPrintable(controls[i]))
                TextRow(U(report->TestNames[i]), ValueOf(controls[i]));
        if (IsControlPrintable(edHBGodz))
            TextRow(U(report->TestNames[3]), HoursAndMinutes(edHBGodz, edHBMin));
    } else if (variant_.CompactReport) {
        StartBlock(p, 40, 8, taCenter);
        PrintControl(p, cmRodzPow);
        PrintControl(p, edSBKod8);
        PrintControl(p, cmDlugoscCLIP);
        // Hours and minutes share one row, labelled and switched by the hours field alone.
        if (IsControlPrintable(edHBGodz))
            AppendRecord(ColumnDataSet(), {LabelOf(edHBGodz), HoursAndMinutes(edHBGodz, edHBMin)});
        // The answering test exists only with Gprs or RingTestAndSmsLimit, hence the null test.
        if (cbTestOnRing) PrintControl(p, cbTestOnRing);
    } else {
        StartBlock(p, 40, 15, taCenter);
        PrintControl(p, cmRodzPowGPRS);
        PrintControl(p, cmRodzPow);
        PrintControl(p, edSBKod8);
        PrintControl(p, cbTestOnRing);
        // The SMS/CLIP and GPRS periods appear in the same block, so each label gets its group's
        // name in front to tell them apart.
        if (IsControlPrintable(edHBGodz))
            AppendRecord(ColumnDataSet(), {U("Testy SMS/CLIP - ") + LabelOf(edHBGodz),
                                           HoursAndMinutes(edHBGodz, edHBMin)});
        PrintControl(p, cmDlugoscCLIP);
        if (IsControlPrintable(edHBGodzGPRS))
            AppendRecord(ColumnDataSet(), {U("Testy GPRS - ") + LabelOf(edHBGodzGPRS),
                                           HoursAndMinutes(edHBGodzGPRS, edHBMinGPRS)});
    }
    EndBlock(p);
}

void TGsmEditor::PrintEvents() {
    if (variant_.Report && !IsControlShowing(tsSBZdarzenia)) return;
    TPlinPrinter* p = PlinPrinter;
    p->NewLine();
    p->GotoColumn(2);
    PrintSectionTitle(p, U("Stacje bazowe - Zdarzenia"), true);
    // Drops events the model lacks (nullptr) and fields that are hidden, so callers can pass fixed
    // lists for every variant.
    auto textRows = [](std::initializer_list<QLineEdit*> Edits) {
        std::vector<QStringList> rows;
        for (QLineEdit* e : Edits)
            if (e && IsControlShowing(e)) rows.push_back({LabelOf(e), e->text()});
        return rows;
    };
    if (IsControlShowing(gbZdarzeniaOgolneLong)) {
        // The compact layout puts all six events in one table with the arming reaction after it.
        // The other layout splits them: events 0 and 1, both reactions, then events 2 to 5.
        if (variant_.CompactReport) {
            PrintSectionTitle(p, U("Alarmy techniczne"), false);
            Table(p, {{"Zdarzenie", taLeftJustify, 29}, {"Kod", taLeftJustify, 20}},
                  textRows({edSBKodLong[0], edSBKodLong[1], edSBKodLong[2], edSBKodLong[3],
                            edSBKodLong[4], edSBKodLong[5]}));
            // A disabled reaction is left out together with its block, so no empty block is
            // opened.
            if (cbUzbReactionLong && cbUzbReactionLong->isEnabled()) {
                StartBlock(p, 10, 10, taRightJustify);
                PrintControl(p, cbUzbReactionLong);
                EndBlock(p);
            }
        } else {
            PrintSectionTitle(p, U("Uzbrojenie/Rozbrojenie"), false);
            Table(p, {{"Zdarzenie", taLeftJustify, 29}, {"Kod", taLeftJustify, 20}},
                  textRows({edSBKodLong[0], edSBKodLong[1]}));
            PrintSectionTitle(p, U("Reakcja"), false);
            StartBlock(p, 10, 11, taCenter);
            PrintControlRow(p, QString(), cbUzbReactionGPRS, true, QString());
            PrintControlRow(p, QString(), cbUzbReactionLong, true, QString());
            EndBlock(p);
            PrintSectionTitle(p, U("Alarmy techniczne"), false);
            Table(p, {{"Zdarzenie", taLeftJustify, 29}, {"Kod", taLeftJustify, 20}},
                  textRows({edSBKodLong[2], edSBKodLong[3], edSBKodLong[4], edSBKodLong[5]}));
        }
    }
    if (!IsControlShowing(gbZdarzeniaWeLong)) return;
    // The first pass prints the alarm texts, the second the return texts.
    for (int back = 0; back < 2; ++back) {
        PrintSectionTitle(p, back ? U("Sygnalizacja powrotów") : U("Sygnalizacja alarmów"), false);
        std::vector<QStringList> rows;
        for (int i = 0; i < variant_.InputCount; ++i) {
            QLineEdit* e = back ? edSBLongWeP[i] : edSBLongWeA[i];
            // Hidden fields are skipped but the number stays that of the input: with input 2
            // hidden, the rows read 1, 3, 4.
            if (IsControlShowing(e))
                rows.push_back({U("Wejście ") + QString::number(i + 1), e->text()});
        }
        Table(p,
              {{" ", taLeftJustify, 29}, {back ? "Kod powrotu" : "Kod alarmu", taLeftJustify, 20}},
              rows);
    }
}

void TGsmEditor::PrintDownload() {
    DownloadSections(PlinPrinter, rbAccess, {edUser1IP, edUser2IP, edUser1Port}, cbUseCipher,
                     edCipherKey);
}

// edOpoznRap and edMaxSMS are nullptr in variants without them and are passed on as they are.
void TGsmEditor::PrintOther() {
    if (variant_.Report && !IsControlShowing(tsInne)) return;
    TPlinPrinter* p = PlinPrinter;
    p->NewLine();
    p->GotoColumn(2);
    PrintSectionTitle(p, U("Inne"), true);
    OtherPageRows(p, edKodDostepu, {edOpoznRap, edCzestSMS, edHBIlPow, edMaxSMS}, edPIN,
                  edSMSCenter, edTargetNum);
}

// Prints the common settings, then two blocks for each remote connection that shows. Relies on the
// Gprs test in PrintPages, because the fields used here are created only for such models.
void TGsmEditor::PrintGprs() {
    TPlinPrinter* p = PlinPrinter;
    p->NewLine();
    p->GotoColumn(2);
    PrintSectionTitle(p, QStringLiteral("GPRS"), true);
    if (variant_.CompactReport)
        StartBlock(p, 25, 15, taRightJustify);
    else
        StartBlock(p, 60, 18, taCenter);
    QList<QWidget*> block = {edKonto, rgTrybKom, edLocalPort};
    // rgProtocol and edProbGPRS are replaced by settings per connection under PerConnectionGprs,
    // which are printed in the loop below.
    if (rgProtocol) block << rgProtocol;
    if (edProbGPRS) block << edProbGPRS;
    block << edIntGPRS << cbUzyjAPN2;
    for (QWidget* w : block)
        PrintControl(p, w);
    EndBlock(p);
    for (int i = 0; i < 2; ++i) {
        if (!IsControlShowing(gbAPN[i])) continue;
        // Tab 0 is not a connection page: connection 0 takes its name from tab 1 and connection 1
        // from tab 2.
        const QString page = pgGPRS->tabText(i + 1);
        PrintSectionTitle(p, U("System zdalny - ") + page, false);
        StartBlock(p, cmAPNProto[i] ? 12 : 10, 15, taRightJustify);
        PrintControl(p, edRemoteIP[i]);
        PrintControl(p, edRemotePort[i]);
        // cmAPNProto and cbUseCipherConn belong to the same variant switch, so testing the first
        // covers both.
        if (cmAPNProto[i]) {
            PrintControl(p, cmAPNProto[i]);
            PrintControl(p, cbUseCipherConn[i]);
        }
        EndBlock(p);
        PrintSectionTitle(p, U("APN - ") + page, false);
        StartBlock(p, 10, 50, taRightJustify);
        PrintControl(p, edNazwaAPN[i]);
        PrintControl(p, edUzytkownikAPN[i]);
        // The password goes through SecretRow because PrintControl would print the field like the
        // ordinary ones above.
        SecretRow(edHasloAPN[i]);
        EndBlock(p);
    }
}
