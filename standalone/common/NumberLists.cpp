/*
 * Lets the user pick phone numbers with descriptions in a dialog and returns the picked lines.
 * EditNumberList loads the lines into a TSBTable, runs TLSBNum over it and rewrites the list on
 * OK. The table holds the row being changed in a buffer while in Edit or Insert state; moving,
 * appending or pressing OK posts that buffer, and the BeforePost hook can refuse. The input
 * widgets write to the buffer, and ShowCurrent copies the current row back to them.
 * TNumberListKind decides the buttons, the number length and the checks.
 */
#include "standalone/common/NumberLists.h"

#include "foundation/Misc.h"
#include "foundation/mSimples.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace StandaloneNumbers {

// ---- the memory table ----

const TSBRecord& TSBTable::Current() const {
    // While a row is being changed its newest values are in the buffer, not in the rows. In Browse
    // state there must be a current row, so callers test RecNo first.
    if (m_state != TDataSetState::Browse) return m_buffer;
    return m_rows[static_cast<size_t>(m_current)];
}

void TSBTable::Edit() {
    // A second call during an edit does nothing; otherwise it would overwrite the typed values and
    // lose the old record that BeforePost compares with.
    if (m_state != TDataSetState::Browse || m_current < 0) return;
    m_old = m_rows[static_cast<size_t>(m_current)];
    m_buffer = m_old;
    m_state = TDataSetState::Edit;
}

TSBRecord& TSBTable::Buffer() {
    // Asking for the buffer starts the edit, so a widget handler can simply assign to a field.
    Edit();
    return m_buffer;
}

bool TSBTable::Post() {
    if (m_state == TDataSetState::Browse) return true;
    // On refusal the state and the buffer stay, so the row remains open. The hook gets the buffer
    // itself and may correct it.
    if (BeforePost && !BeforePost(m_old, m_buffer, m_state)) return false;
    m_rows[static_cast<size_t>(m_current)] = m_buffer;
    m_state = TDataSetState::Browse;
    return true;
}

void TSBTable::Cancel() {
    // An inserted row already has its place in the list and must be taken out again; an edited row
    // only loses its buffer. With no row left the current index becomes -1.
    if (m_state == TDataSetState::Insert) {
        m_rows.removeAt(m_current);
        m_current = std::min(m_current, RecordCount() - 1);
    }
    m_state = TDataSetState::Browse;
}

bool TSBTable::Append() {
    // The row in progress is stored first; if that is refused, no row is added.
    if (!Post()) return false;
    TSBRecord record;
    m_rows.append(record);
    m_current = RecordCount() - 1;
    if (OnNewRecord) OnNewRecord(record);
    m_rows[m_current] = record;
    m_old = record;
    m_buffer = record;
    m_state = TDataSetState::Insert;
    return true;
}

void TSBTable::Delete() {
    Cancel();
    if (m_current < 0) return;
    m_rows.removeAt(m_current);
    // The row after the deleted one becomes current. After deleting the last row it is the new
    // last one, or -1 when the table is empty.
    m_current = std::min(m_current, RecordCount() - 1);
}

bool TSBTable::MoveTo(int Index) {
    if (!Post()) return false;
    // An index out of range leaves the current row where it is, but a pending edit has been posted
    // and the result is still true.
    if (Index >= 0 && Index < RecordCount()) m_current = Index;
    return true;
}

void TSBTable::Clear() {
    m_rows.clear();
    m_current = -1;
    m_state = TDataSetState::Browse;
}

// Fills the table without the hooks or a change of state; the first record loaded becomes the
// current one.
void TSBTable::Load(const TSBRecord& Record) {
    m_rows.append(Record);
    if (m_current < 0) m_current = 0;
}

bool IsDataSetEditing(const TSBTable& Table) {
    return Table.State() != TDataSetState::Browse;
}

// ---- the window ----

namespace {

// The order is that of the grid's columns and must match the header labels; colCount is their
// number.
enum TColumn { colRN, colWybrany, colNumer, colOpis, colCount };

const int NumerLength = 13;
const int OpisLength = 19;

QPushButton* NavButton(const char* Name, const QString& Text, QWidget* Parent) {
    auto* button = new QPushButton(Text, Parent);
    button->setObjectName(QString::fromLatin1(Name));
    // In a dialog Qt lets Enter press an auto-default button. Switching that off keeps Enter in an
    // edit from triggering one.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TLSBNum::TLSBNum(TNumberListKind Kind, QWidget* Parent)
    : QDialog(Parent), nbDelete(nullptr), nbInsert(nullptr), m_kind(Kind) {
    setObjectName(QStringLiteral("LSBNum"));
    setWindowTitle(QStringLiteral("Lista numerów"));
    resize(520, 420);

    dgSB = new QTableWidget(0, colCount, this);
    dgSB->setObjectName(QStringLiteral("dgSB"));
    dgSB->setHorizontalHeaderLabels({QStringLiteral("Lp."), QStringLiteral("Wybrany"),
                                     QStringLiteral("Numer"), QStringLiteral("Opis")});
    dgSB->verticalHeader()->hide();
    dgSB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgSB->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgSB->setSelectionMode(QAbstractItemView::SingleSelection);
    dgSB->horizontalHeader()->setStretchLastSection(true);
    dgSB->setColumnWidth(colRN, 40);
    dgSB->setColumnWidth(colWybrany, 70);
    dgSB->setColumnWidth(colNumer, 150);

    // The edit panel of the current row.
    auto* paRow = new QWidget(this);
    paRow->setObjectName(QStringLiteral("paRow"));
    cbWybrany = new QCheckBox(QStringLiteral("Wybrany"), paRow);
    cbWybrany->setObjectName(QStringLiteral("cbWybrany"));
    // The selection box takes the highlight colour while focused.
    cbWybrany->setStyleSheet(QStringLiteral("QCheckBox:focus { background: palette(highlight); "
                                            "color: palette(highlighted-text); }"));
    edNumer = new QLineEdit(paRow);
    edNumer->setObjectName(QStringLiteral("edNumer"));
    // The QX273 keeps 19 characters of a number.
    edNumer->setMaxLength(Kind == TNumberListKind::QX273 ? 19 : NumerLength);
    edOpis = new QLineEdit(paRow);
    edOpis->setObjectName(QStringLiteral("edOpis"));
    edOpis->setMaxLength(OpisLength);
    auto* rowLayout = new QHBoxLayout(paRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(cbWybrany);
    rowLayout->addWidget(new QLabel(QStringLiteral("Numer:"), paRow));
    rowLayout->addWidget(edNumer, 1);
    rowLayout->addWidget(new QLabel(QStringLiteral("Opis:"), paRow));
    rowLayout->addWidget(edOpis, 1);

    auto* navigator = new QHBoxLayout;
    if (Kind == TNumberListKind::QX652)
        nbDelete = NavButton("nbDelete", QStringLiteral("Usuń"), this);
    nbFirst = NavButton("nbFirst", QStringLiteral("|<"), this);
    if (Kind != TNumberListKind::QX652)
        nbInsert = NavButton("nbInsert", QStringLiteral("Dodaj"), this);
    nbLast = NavButton("nbLast", QStringLiteral(">|"), this);
    // The button this kind does not have is null and is passed over.
    for (QPushButton* button : {nbDelete, nbFirst, nbInsert, nbLast})
        if (button) navigator->addWidget(button);
    navigator->addStretch();
    bbCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    bbCancel->setAutoDefault(false);
    bbOK = new QPushButton(QStringLiteral("OK"), this);
    bbOK->setObjectName(QStringLiteral("bbOK"));
    bbOK->setAutoDefault(false);
    navigator->addWidget(bbCancel);
    navigator->addWidget(bbOK);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dgSB, 1);
    layout->addWidget(paRow);
    layout->addLayout(navigator);

    taSB.OnNewRecord = [this](TSBRecord& Record) { NewRecord(Record); };
    taSB.BeforePost = [this](const TSBRecord& Old, TSBRecord& New, TDataSetState State) {
        return CheckBeforePost(Old, New, State);
    };

    connect(dgSB, &QTableWidget::cellClicked, this, [this](int Row, int) { GoToRow(Row); });
    // The handlers listen to clicked and textEdited, which only the user triggers. ShowCurrent can
    // therefore set the widgets without starting an edit.
    connect(cbWybrany, &QCheckBox::clicked, this, [this](bool Checked) {
        if (taSB.RecNo() < 0) return;
        taSB.Buffer().Wybrany = Checked;
        edOpis->setEnabled(Checked);
        ShowRowCells(taSB.RecNo());
    });
    connect(edNumer, &QLineEdit::textEdited, this, [this](const QString& Text) {
        if (taSB.RecNo() < 0) return;
        taSB.Buffer().Numer = Text;
        if (m_kind == TNumberListKind::QX652) Modified = true;
        ShowRowCells(taSB.RecNo());
    });
    connect(edOpis, &QLineEdit::textEdited, this, [this](const QString& Text) {
        if (taSB.RecNo() < 0) return;
        taSB.Buffer().Opis = Text;
        ShowRowCells(taSB.RecNo());
    });
    connect(nbFirst, &QPushButton::clicked, this, [this] { GoToRow(0); });
    connect(nbLast, &QPushButton::clicked, this, [this] { GoToRow(taSB.RecordCount() - 1); });
    if (nbInsert) connect(nbInsert, &QPushButton::clicked, this, &TLSBNum::nbInsertClick);
    if (nbDelete) connect(nbDelete, &QPushButton::clicked, this, &TLSBNum::nbDeleteClick);
    connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The filter sits on the grid and on each field of the edit panel, so Up and Down change the
    // row from any of them.
    for (QWidget* w : {static_cast<QWidget*>(dgSB), static_cast<QWidget*>(cbWybrany),
                       static_cast<QWidget*>(edNumer), static_cast<QWidget*>(edOpis)})
        w->installEventFilter(this);
}

void TLSBNum::NewRecord(TSBRecord& Record) {
    // Append has already added the row when this runs, so the count is the new row's own number:
    // the fourth row gets 4.
    Record.RN = taSB.RecordCount();
    if (m_kind == TNumberListKind::QX652) return;
    Record.Wybrany = true;
    Record.Numer = QStringLiteral("+48");
}

bool TLSBNum::CheckBeforePost(const TSBRecord& Old, TSBRecord& New, TDataSetState State) {
    if (m_kind != TNumberListKind::QX652 || State != TDataSetState::Edit) return true;
    // The question comes only when the number was changed and Maska is not 0.
    if (New.Numer == Old.Numer || New.Maska == 0) return true;
    if (AskYesNoCancel(QStringLiteral("Ten numer telefonu jest wykorzystywany w innych "
                                      "zdarzeniach.\rCzy na pewno chcesz go zmodyfikować?")) ==
        idYes)
        return true;
    // New is the table's buffer, so this restores the number in the open edit and ShowCurrent
    // shows it. The row stays in Edit state; the next post finds equal numbers and goes through
    // without asking.
    New.Numer = Old.Numer;
    ShowCurrent();
    return false;
}

void TLSBNum::ShowRowCells(int Row) {
    if (Row < 0 || Row >= dgSB->rowCount()) return;
    // The current row is read through Current, so the grid follows the typing before it is posted.
    const TSBRecord& r = Row == taSB.RecNo() ? taSB.Current() : taSB.Record(Row);
    const QString texts[colCount] = {
        QString::number(Row + 1), r.Wybrany ? QStringLiteral("Tak") : QString(), r.Numer, r.Opis};
    for (int c = 0; c < colCount; ++c) {
        QTableWidgetItem* item = dgSB->item(Row, c);
        if (!item) dgSB->setItem(Row, c, item = new QTableWidgetItem);
        item->setText(texts[c]);
    }
}

void TLSBNum::ShowCurrent() {
    const int row = taSB.RecNo();
    const bool any = row >= 0;
    for (QWidget* w : {static_cast<QWidget*>(cbWybrany), static_cast<QWidget*>(edNumer)})
        w->setEnabled(any);
    const TSBRecord empty;
    const TSBRecord& r = any ? taSB.Current() : empty;
    cbWybrany->setChecked(r.Wybrany);
    // Setting a text moves the caret to the end, so an edit that already shows the right text is
    // left alone.
    if (edNumer->text() != r.Numer) edNumer->setText(r.Numer);
    if (edOpis->text() != r.Opis) edOpis->setText(r.Opis);
    // The description counts only for a selected row (QX652 and QX658 keep it open).
    edOpis->setEnabled(any && (r.Wybrany || m_kind == TNumberListKind::QX652));
    if (any) {
        ShowRowCells(row);
        dgSB->selectRow(row);
    }
}

void TLSBNum::Refresh() {
    // The grid gets its rows first, because ShowRowCells ignores a row the grid does not have.
    dgSB->setRowCount(taSB.RecordCount());
    for (int row = 0; row < taSB.RecordCount(); ++row)
        ShowRowCells(row);
    ShowCurrent();
}

bool TLSBNum::GoToRow(int Index) {
    const bool moved = taSB.MoveTo(Index);
    // Runs after a refused move too, which puts the grid's selection back on the row still being
    // edited.
    ShowCurrent();
    return moved;
}

void TLSBNum::FocusNumber() {
    if (!isVisible()) return;
    edNumer->setFocus();
    // The caret goes behind the text, so typing continues after a preset "+48".
    edNumer->setCursorPosition(edNumer->text().size());
}

void TLSBNum::nbInsertClick() {
    // Insert appends at the end instead of inserting before the current row.
    if (!taSB.Append()) return ShowCurrent();
    Refresh();
    FocusNumber();
}

void TLSBNum::nbDeleteClick() {
    if (taSB.RecNo() < 0) return;
    // Append below makes the new row current, so the position is kept to return to it. Deleting
    // row 3 of 8 moves rows 4 to 8 up, adds an empty row 8 and ends on row 3, the former row 4.
    const int position = taSB.RecNo();
    dgSB->setUpdatesEnabled(false);
    taSB.Delete();
    // The number of rows stays: an empty row takes the place at the end.
    taSB.Append();
    taSB.Post();
    taSB.MoveTo(position);
    Refresh();
    dgSB->setUpdatesEnabled(true);
}

bool TLSBNum::NumberKeyAllowed(const QKeyEvent* Key) const {
    const QString text = Key->text();
    if (text.isEmpty() || text[0] < u' ' || text[0] == QChar(127)) return true; // control keys
    if (text.size() != 1) return false;
    // isDigit also accepts digits of other scripts; the bound of 128 leaves 0 to 9.
    if (text[0].isDigit() && text[0].unicode() < 128) return true;
    return text[0] == u'+' && edNumer->cursorPosition() == 0;
}

bool TLSBNum::MoveByKey(int Key) {
    const int row = taSB.RecNo();
    if (Key == Qt::Key_Up) {
        if (row > 0) GoToRow(row - 1);
        // True swallows the key even when there is no row to move to, so the focused widget does
        // not act on it as well.
        return true;
    }
    if (row + 1 < taSB.RecordCount()) {
        GoToRow(row + 1);
    } else if (m_kind != TNumberListKind::QX652 && row >= 0) {
        // Down on the last row appends one (QX391, QX273).
        if (taSB.Append()) Refresh();
        FocusNumber();
    }
    return true;
}

bool TLSBNum::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(Event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) return MoveByKey(key->key());
        if (Watched == edNumer && !NumberKeyAllowed(key)) return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TLSBNum::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    Refresh();
    // Insert state at this point means the list came in empty and a first row was started; the
    // user can type its number at once.
    if (taSB.State() == TDataSetState::Insert) FocusNumber();
}

bool TLSBNum::CheckSelection() {
    int selected = 0;
    int duplicate = -1;
    for (int i = 0; i < taSB.RecordCount(); ++i) {
        const TSBRecord& r = taSB.Record(i);
        if (!r.Wybrany) continue;
        ++selected;
        // Only the first repeat is remembered, but the loop runs on because the selected rows
        // still have to be counted.
        if (duplicate >= 0) continue;
        // A row is compared with the selected rows above it, so the later one counts as the
        // duplicate: with equal numbers in rows 2 and 5, row 5 is reported.
        for (int j = 0; j < i; ++j)
            if (taSB.Record(j).Wybrany && taSB.Record(j).Numer == r.Numer) {
                duplicate = i;
                break;
            }
    }
    if (duplicate >= 0) {
        const QString numer = taSB.Record(duplicate).Numer;
        if (m_kind == TNumberListKind::QX273) {
            QString positions;
            for (int i = 0; i < taSB.RecordCount(); ++i) {
                if (taSB.Record(i).Numer != numer) continue;
                // Keeps the message short: eight one-digit positions take 22 characters, so a
                // ninth is replaced by "..." after "1, 2, 3, 4, 5, 6, 7, 8".
                if (positions.size() > 20) {
                    positions += QStringLiteral("...");
                    break;
                }
                if (!positions.isEmpty()) positions += QStringLiteral(", ");
                positions += QString::number(i + 1);
            }
            ShowWarning(FormatAt(QStringLiteral("Numer \"@\" powtarza się na pozycjach: @"),
                                 {numer, positions}));
        } else {
            GoToRow(duplicate);
            const QString question =
                FormatAt(QStringLiteral("Numer @ został wybrany kilkukrotnie.\rUsunąć pozycję "
                                        "o opisie \"@\"?"),
                         {numer, taSB.Record(duplicate).Opis});
            if (AskYesNoCancel(question) == idYes) {
                taSB.Delete();
                Refresh();
            }
        }
        // False even after the row was deleted: the dialog stays open, and the next OK checks
        // again for further repeats.
        return false;
    }
    if (selected > Limit) {
        const QString excess = QString::number(selected - Limit);
        if (m_kind == TNumberListKind::QX273)
            ShowWarning(QStringLiteral("Dopuszczalna liczba wybranych numerów została "
                                       "przekroczona o ") +
                        excess + u'.');
        else
            ShowError(QStringLiteral("Dopuszczalna liczba wprowadzonych numerów została "
                                     "przekroczona o ") +
                      excess + u'.');
        return false;
    }
    return true;
}

bool TLSBNum::FormCloseQuery() {
    // The open row is posted before the checks, so they count its latest values. A refused post
    // keeps the dialog open.
    if (!taSB.Post()) {
        ShowCurrent();
        return false;
    }
    ShowCurrent();
    // QX652 closes without the check for repeats and the limit.
    return m_kind == TNumberListKind::QX652 || CheckSelection();
}

void TLSBNum::done(int Result) {
    // OK and Cancel both end here. Returning without calling the base method keeps the dialog
    // open; Cancel drops the row in progress and skips the checks.
    if (Result != QDialog::Accepted) {
        taSB.Cancel();
    } else if (!FormCloseQuery()) {
        return;
    }
    QDialog::done(Result);
}

bool EditNumberList(TObjectStrings& List, int Limit, TNumberListKind Kind) {
    TLSBNum form(Kind);
    form.Limit = Limit;
    for (const TObjectString& line : List) {
        const qsizetype eq = line.Text.indexOf(u'=');
        // A line without "=" is a number with an empty description; on return it carries the "=".
        TSBRecord r;
        r.Wybrany = line.Object != 0;
        r.Numer = eq < 0 ? line.Text : line.Text.left(eq);
        r.Opis = eq < 0 ? QString() : line.Text.mid(eq + 1);
        r.RN = form.taSB.RecordCount() + 1;
        form.taSB.Load(r);
    }
    form.taSB.MoveTo(0);
    // An empty list starts with one new row in Insert state, ready for typing.
    if (form.taSB.RecordCount() == 0) form.taSB.Append();
    form.Refresh();
    if (form.exec() != QDialog::Accepted) return false;
    // The list is touched only after OK. It then holds just the selected rows in table order, so a
    // line the user deselected is missing from it.
    List.clear();
    for (int i = 0; i < form.taSB.RecordCount(); ++i) {
        const TSBRecord& r = form.taSB.Record(i);
        if (r.Wybrany) List.append({r.Numer + u'=' + r.Opis, 1});
    }
    return true;
}

} // namespace StandaloneNumbers
