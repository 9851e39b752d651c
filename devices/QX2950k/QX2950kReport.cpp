// The report body of the QX2950 editor: a section per showing page. Keypad codes, remote
// codes, the PIN and the access code print masked.
#include "QX2950kDefs.h"
#include "QX2950kForm.h"

#include "devlib/LibReport.h"
#include "foundation/ModConsts.h"
#include "foundation/ModToolsReport.h"
#include "foundation/PlinPrn.h"
#include "platform/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>

using namespace LibReport;
using namespace QX2950kDefs;

namespace {

// Expects UTF-8 bytes, which the Polish letters in the titles and captions need.
QString U(const char* Text) {
    return QString::fromUtf8(Text);
}

QString Mark(const QCheckBox* Box) {
    return Box->isChecked() ? sCheckedMark : sUncheckedMark;
}

void Section(TPlinPrinter* P, const QString& Title, bool Bold) {
    P->NewLine();
    P->GotoColumn(2);
    PrintSectionTitle(P, Title, Bold);
}

// A cell of the bindings matrix: " X " or " - " per visible box.
QString Cells(const QList<QCheckBox*>& Boxes) {
    // With a one-character mark each showing box takes three characters, so fifteen input boxes
    // fill the 45 characters of their column, six commands fill 18 and two alarms fill 6.
    QString text;
    for (const QCheckBox* b : Boxes)
        if (IsControlShowing(b)) text += u' ' + Mark(b) + u' ';
    return text;
}

// The caption over the control's column without its last line.
QString HeadOf(const QWidget* Control) {
    // The caption label may be missing, and the heading is then empty.
    const QLabel* l = GridLabel(Control, 0, -1);
    if (!l) return {};
    QStringList lines = l->text().split(u'\n');
    // A caption of one line is kept whole, since dropping its last line would leave nothing. A
    // caption of "A\nB\nC" becomes "A\r\nB".
    if (lines.size() > 1) lines.removeLast();
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

// Calls every section without a condition, because each method tests for itself whether its page
// is showing. The order of the calls is the order on paper.
void TQX2950kForm::PrintPages() {
    PrintInputs();
    PrintOutputs();
    PrintBindings();
    PrintStations();
    PrintKeypad();
    PrintOther();
}

void TQX2950kForm::PrintInputs() {
    if (!IsControlShowing(tsWejscia)) return;
    TPlinPrinter* p = PlinPrinter;
    Section(p, U("Wejścia"), true);
    std::vector<QStringList> rows;
    // Each row lists its eight cells in the order of the eight columns given to Table below, so a
    // cell and its column must be added or moved together.
    for (int i = 0; i < InputCount; ++i)
        rows.push_back({QStringLiteral("We %1").arg(i + 1), ValueOf(cmWeRo[i]), ValueOf(cmWeTyp[i]),
                        ValueOf(edWePob[i]), ValueOf(edWeWyz[i]), ValueOf(edWeLicz[i]),
                        ValueOf(cmWeRR[i]), edWeOpis[i]->text()});
    // The column headings take plain char pointers, so these named byte arrays own the text and
    // must live until Table returns. The captions come from the first row's controls, which stand
    // for the whole column.
    const QByteArray pulse = HeadOf(edWePob[0]).toUtf8();
    const QByteArray triggers = HeadOf(edWeWyz[0]).toUtf8();
    Table(p,
          {{"Linia", taLeftJustify, 5},
           {"Rodzaj", taLeftJustify, 22},
           {"Typ", taLeftJustify, 17},
           {pulse.constData(), taRightJustify, 11},
           {triggers.constData(), taRightJustify, 11},
           {"Licznik", taRightJustify, 9},
           {"Reakcja", taCenter, 8},
           {"Opis", taCenter, 15}},
          rows);
    // The controls printed up to EndBlock form one block, so a new row for it belongs between the
    // two calls.
    StartBlock(p, 55, 3, taRightJustify);
    PrintControl(p, edWeOp);
    PrintControl(p, edCzasWyj);
    PrintControlRow(p, QString(), edResetIlWyzw, true, QString());
    EndBlock(p);
}

void TQX2950kForm::PrintOutputs() {
    if (!IsControlShowing(tsWyjscia)) return;
    TPlinPrinter* p = PlinPrinter;
    Section(p, U("Wyjścia"), true);
    std::vector<QStringList> rows;
    for (int o = 0; o < OutputCount; ++o)
        rows.push_back({QStringLiteral("PGM %1").arg(o + 1), ValueOf(cmWyAkt[o]),
                        ValueOf(cmWyNieakt[o]), ValueOf(edWyCzas[o])});
    Table(p,
          {{"Wyjście", taLeftJustify, 9},
           {"Sposób sterowania", taLeftJustify, 23},
           {"Stan nieaktywny", taCenter, 10},
           {"Czas aktywności [s]", taRightJustify, 10}},
          rows);
}

void TQX2950kForm::PrintBindings() {
    if (!IsControlShowing(tsPowiazania)) return;
    TPlinPrinter* p = PlinPrinter;
    Section(p, U("Powiązania"), true);
    std::vector<QStringList> rows;
    // One row per output, with the three groups of boxes packed into one text cell each.
    for (int o = 0; o < OutputCount; ++o)
        rows.push_back(
            {U("Wyjście %1").arg(o + 1), Cells(cbPowWe[o]), Cells(cbPowSMS[o]), Cells(cbPowAT[o])});
    // The heading is two lines in one string: padding the title to the column's 45 characters
    // pushes the numbers onto the second line, where each takes three characters like a mark in
    // Cells. A change of column width must be made in the padding too.
    const QByteArray inputs =
        (U("Wejścia").leftJustified(45) + U(" 1  2  3  4  5  6  7  8  9 10 11 12 13 14 15"))
            .toUtf8();
    // The same layout at 18 characters: six letters at three characters each stand under the
    // padded title.
    const QByteArray sms = (U("Rozkazy SMS").leftJustified(18) + U(" A  B  C  D  E  F")).toUtf8();
    // Twelve characters for a column of six: "Alarm" padded to 6 fills the first line, and "Ak"
    // and "AC" padded to 3 each fill the second.
    const QByteArray alarms =
        (U("Alarm").leftJustified(6) + U("Ak").leftJustified(3) + U("AC").leftJustified(3))
            .toUtf8();
    Table(p,
          {{"Wyjście", taLeftJustify, 11},
           {inputs.constData(), taLeftJustify, 45},
           {sms.constData(), taLeftJustify, 18},
           {alarms.constData(), taLeftJustify, 6}},
          rows);
    PrintSectionTitle(p, U("Autouzbrojenie"), false);
    StartBlock(p, 10, 3, taCenter);
    PrintControl(p, cbAutoUzbrajanie);
    PrintControl(p, edCzasAU);
    EndBlock(p);
}

// Covers two pages that show independently, so a hidden configuration page skips only its own
// part, while the early return further down can end the method because the events come last.
void TQX2950kForm::PrintStations() {
    TPlinPrinter* p = PlinPrinter;
    if (IsControlShowing(tsSBConfig)) {
        Section(p, U("Stacje bazowe - Konfiguracja"), true);
        std::vector<QStringList> rows;
        // Runs to StationCount and not to the length of the lists, so rows beyond the stations in
        // use stay off the paper.
        for (int i = 0; i < StationCount; ++i)
            rows.push_back({QString::number(i + 1), edStacja[i]->text(), ValueOf(cmSBOpis[i])});
        Table(p,
              {{"LP", taCenter, 3},
               {"Numer (+48...)", taRightJustify, 20},
               {"Zdarzenie", taCenter, 40}},
              rows);
        if (IsControlShowing(gbTestAktywnosci)) {
            PrintSectionTitle(p, U("Test aktywności"), false);
            StartBlock(p, 32, 8, taCenter);
            PrintControl(p, cmRodzPow);
            PrintControl(p, edSBKod8);
            PrintControl(p, cmDlugoscCLIP);
            // Hours and minutes are two controls but one value, so the row is composed by hand and
            // added to the open block. The hours field decides for both.
            if (IsControlPrintable(edHBGodz))
                AppendRecord(ColumnDataSet(),
                             {U("Powtarzaj co"), HoursAndMinutes(edHBGodz, edHBMin)});
            PrintControl(p, cbTestOnRing);
            EndBlock(p);
        }
    }
    if (!IsControlShowing(tsSBZdarzenia)) return;
    Section(p, U("Stacje bazowe - Zdarzenia"), true);
    // Prints one small table per call, taking each row's caption from the label of its edit and
    // leaving out edits that are not showing. Separate calls keep related codes in tables of their
    // own.
    auto codes = [&](std::initializer_list<QLineEdit*> Edits) {
        std::vector<QStringList> rows;
        for (QLineEdit* e : Edits)
            if (IsControlShowing(e)) rows.push_back({LabelOf(e), e->text()});
        Table(p, {{"Zdarzenie", taLeftJustify, 35}, {"Kod", taRightJustify, 12}}, rows);
    };
    if (IsControlShowing(gbZdarzeniaTech)) {
        PrintSectionTitle(p, U("Alarmy techniczne"), false);
        // The first edit decides whether this table is printed at all; the lambda then still tests
        // each edit.
        if (IsControlShowing(edSBKod[0])) codes({edSBKod[0], edSBKod[1]});
        // Tests for enabled, not showing, so a reaction that is greyed out on the form is left out
        // of the report.
        if (cbUzbReaction->isEnabled()) {
            StartBlock(p, 10, 10, taRightJustify);
            PrintControl(p, cbUzbReaction);
            EndBlock(p);
        }
        codes({edSBKod[2], edSBKod[3]});
        codes({edSBKod[4], edSBKod[5]});
        if (IsControlShowing(edSBKod[6])) {
            codes({edSBKod[6]});
            // The hours belong to the code just printed, so they are considered only inside its
            // condition and only while the field is enabled.
            if (edNOCGodz->isEnabled()) {
                StartBlock(p, 35, 12, taRightJustify);
                PrintControlRow(p, QString(), edNOCGodz, false, U(" godz."));
                EndBlock(p);
            }
        }
    }
    if (IsControlShowing(gbZdarzeniaWe)) {
        if (p->LinesPerPage - p->CurrentLine() < 5) p->NewPage();
        PrintSectionTitle(p, U("Alarmy linii wejściowych"), false);
        std::vector<QStringList> rows;
        // The alarm code field decides for the whole row. The row keeps the input's own number, so
        // if input 2 is hidden the table runs 1, 3, 4.
        for (int i = 0; i < InputCount; ++i)
            if (IsControlShowing(edSBWeA[i]))
                rows.push_back(
                    {U("Wejście %1").arg(i + 1), edSBWeA[i]->text(), edSBWeP[i]->text()});
        Table(p,
              {{"Wejście", taLeftJustify, 29},
               {"Kod alarmu", taCenter, 12},
               {"Kod powrotu", taCenter, 12}},
              rows);
    }
}

void TQX2950kForm::PrintKeypad() {
    if (!IsControlShowing(tsKlawiatura)) return;
    TPlinPrinter* p = PlinPrinter;
    Section(p, U("Klawiatura"), true);
    std::vector<QStringList> rows;
    // The user number is padded to two digits, giving 01 for the first user and 10 for the tenth.
    // The code goes through Masked before it enters the row, so the table never receives the plain
    // text.
    for (int u = 0; u < KeypadUsers; ++u)
        rows.push_back({QStringLiteral("%1").arg(u + 1, 2, 10, QLatin1Char('0')),
                        Masked(edKbKod[u]->text()), Mark(cbKbUzb[u]), Mark(cbKbRozb[u]),
                        Mark(cbKbBlok[u])});
    Table(p,
          {{"Lp", taLeftJustify, 2},
           {"Kod", taCenter, 6},
           {"Uzbrojenie", taCenter, 11},
           {"Rozbrojenie", taCenter, 11},
           {"Blokada", taCenter, 11}},
          rows);
}

void TQX2950kForm::PrintOther() {
    if (!IsControlShowing(tsInne)) return;
    TPlinPrinter* p = PlinPrinter;
    Section(p, U("Inne"), true);
    // The spin edits are passed as one list, so a further numeric parameter of this page can be
    // added there.
    OtherPageRows(p, edKodDostepu, {edOpoznRap, edCzestSMS, edHBIlPow, edMaxSMS}, edPIN,
                  edSMSCenter);

    PrintSectionTitle(p, U("Informacje tekstowe"), true);
    // Each telephone prints a block with its number, masked remote code and reaction, then a table
    // of texts and a table of alarms.
    for (int g = 0; g < GsmCount; ++g) {
        PrintSectionTitle(p, QStringLiteral("GSM %1").arg(g + 1), false);
        StartBlock(p, 35, 19, taRightJustify);
        AppendRecord(ColumnDataSet(), {U("Numer"), edMobilNum[g]->text()});
        AppendRecord(ColumnDataSet(),
                     {U("Kod dostępu do zdalnego sterowania"), Masked(edZdalnyKod[g]->text())});
        AppendRecord(ColumnDataSet(), {U("Reakcja"), cbReakcjaGSM[g]->currentText()});
        EndBlock(p);
        std::vector<QStringList> texts;
        // The telephone index is cast because the outer container is a std::array with an unsigned
        // index, while the inner QList takes the plain int.
        for (int k = 0; k < GsmTextCount; ++k)
            texts.push_back({QStringLiteral("We %1").arg(k + 1),
                             edMobilSMS[static_cast<size_t>(g)][k]->text()});
        Table(p, {{"Linia", taCenter, 5}, {"Tekst", taLeftJustify, 40}}, texts);
        std::vector<QStringList> alarms;
        // Row names come from the captions of the boxes themselves, so a changed caption on the
        // form also changes the report.
        for (QCheckBox* c : cbMobilAT[static_cast<size_t>(g)])
            alarms.push_back({c->text(), Mark(c)});
        Table(p, {{"Alarm", taLeftJustify, 30}, {"Aktywny", taCenter, 7}}, alarms);
    }
}
