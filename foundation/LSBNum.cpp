/*
 * Edits a list of phone numbers, one row of widgets for each "number=description" line. Load
 * builds the rows, and each keeps stored values beside its widgets. StoreCurrentRow checks the
 * widgets of the row m_current and copies them to the stored values; it runs when the row is left,
 * when one is appended and before closing with a result. Lines builds the answer from the stored
 * values, and EditNumberList hands it back unless the dialog was cancelled.
 */
#include "foundation/LSBNum.h"

#include "foundation/Misc.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const int RowHeight = 30;
const char* const NewNumber = "+48";

QString NumberOf(const QString& Line) {
    return Line.section(u'=', 0, 0);
}
// Cuts at the first "=", as NumberOf does: "123=Jan=2" gives the number "123" and the description
// "Jan=2". A line without "=" is all number.
QString DescriptionOf(const QString& Line) {
    const int eq = Line.indexOf(u'=');
    return eq < 0 ? QString() : Line.mid(eq + 1);
}

} // namespace

TLSBNum::TLSBNum(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("LSBNum"));
    setWindowTitle(QString::fromUtf8("Lista numerów"));

    auto* header = new QHBoxLayout;
    const struct {
        const char* text;
        // The first four widths repeat those set in AddRow; change them together, or the titles no
        // longer stand over their columns.
        int width;
    } titles[] = {{"", 30}, {"", 24}, {"Numer", 120}, {"Opis", 170}, {"Wspólny", 60}};
    for (const auto& t : titles) {
        auto* label = new QLabel(QString::fromUtf8(t.text), this);
        label->setFixedWidth(t.width);
        header->addWidget(label);
    }
    header->addStretch();

    auto* host = new QWidget;
    m_rowsLayout = new QVBoxLayout(host);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    // Takes up the free space below the rows and stays the last item, so AddRow inserts in front
    // of it.
    m_rowsLayout->addStretch();
    grid = new QScrollArea(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setWidgetResizable(true);
    grid->setWidget(host);

    bbCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    bbOK = new QPushButton(QStringLiteral("OK"), this);
    bbOK->setObjectName(QStringLiteral("bbOK"));
    bbPowiel = new QPushButton(QStringLiteral("Powiel"), this);
    bbPowiel->setObjectName(QStringLiteral("bbPowiel"));
    bbPowiel->hide();
    // In a dialog, Return presses an auto-default button; without this, Return in an edit could
    // close the list.
    for (QPushButton* b : {bbCancel, bbOK, bbPowiel})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbPowiel);
    buttons->addStretch();
    buttons->addWidget(bbOK);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(480, 8 * RowHeight + 80);

    connect(bbOK, &QPushButton::clicked, this, &TLSBNum::bbOKClick);
    connect(bbPowiel, &QPushButton::clicked, this, &TLSBNum::bbPowielClick);
    connect(bbCancel, &QPushButton::clicked, this, &TLSBNum::reject);
}

TLSBNum::TRow& TLSBNum::AddRow(bool Wybrany, const QString& Numer, const QString& Opis,
                               bool Wspolny) {
    TRow row;
    row.Panel = new QWidget(grid->widget());
    row.Panel->setFixedHeight(RowHeight);
    row.laRN = new QLabel(row.Panel);
    row.laRN->setFixedWidth(30);
    row.cbWybrany = new QCheckBox(row.Panel);
    row.cbWybrany->setObjectName(QStringLiteral("cbWybrany"));
    row.cbWybrany->setFixedWidth(24);
    row.edNumer = new QLineEdit(row.Panel);
    row.edNumer->setObjectName(QStringLiteral("edNumer"));
    row.edNumer->setMaxLength(13);
    row.edNumer->setFixedWidth(120);
    row.edOpis = new QLineEdit(row.Panel);
    row.edOpis->setObjectName(QStringLiteral("edOpis"));
    row.edOpis->setMaxLength(19);
    row.edOpis->setFixedWidth(170);
    row.cbWspolny = new QCheckBox(row.Panel);
    row.cbWspolny->setObjectName(QStringLiteral("cbWspolny"));
    // Display only: the user cannot change this mark, and StoreCurrentRow does not read it back.
    row.cbWspolny->setEnabled(false);
    auto* layout = new QHBoxLayout(row.Panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row.laRN);
    layout->addWidget(row.cbWybrany);
    layout->addWidget(row.edNumer);
    layout->addWidget(row.edOpis);
    layout->addWidget(row.cbWspolny);
    layout->addStretch();
    m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row.Panel);

    row.Wybrany = Wybrany;
    row.Numer = Numer;
    row.Opis = Opis;
    // The row is not in m_rows yet, so the count is one short of its number; the index taken below
    // is the count itself.
    row.RN = RowCount() + 1;
    row.Wspolny = Wspolny;
    ShowRow(row);
    for (QWidget* w : {static_cast<QWidget*>(row.cbWybrany), static_cast<QWidget*>(row.edNumer),
                       static_cast<QWidget*>(row.edOpis)})
        w->installEventFilter(this);
    // Captured by value. It stays right because rows are only added at the end and none is removed
    // or moved.
    const int index = RowCount();
    connect(row.cbWybrany, &QCheckBox::clicked, this, [this, index] { cbWybranyClick(index); });
    m_rows.push_back(row);
    return m_rows.back();
}

void TLSBNum::ShowRow(const TRow& Row) {
    Row.laRN->setText(QString::number(Row.RN));
    Row.cbWybrany->setChecked(Row.Wybrany);
    Row.edNumer->setText(Row.Numer);
    Row.edOpis->setText(Row.Opis);
    Row.cbWspolny->setChecked(Row.Wspolny);
}

void TLSBNum::Load(const TObjectStrings& List, int Capacity) {
    // Room for the lines given, and for the one row an empty list starts with.
    m_capacity = std::max({Capacity, static_cast<int>(List.size()), 1});
    for (const TObjectString& line : List)
        AddRow((line.Object & 1) != 0, NumberOf(line.Text), DescriptionOf(line.Text),
               (line.Object & 2) != 0);
    if (m_rows.empty()) {
        AppendRow();
    } else {
        // Set before the focus moves, so that GoToRow finds the row already current and stores
        // nothing.
        m_current = 0;
        Row(0).edNumer->setFocus();
    }
}

TObjectStrings TLSBNum::Lines() const {
    TObjectStrings lines;
    // Reads the stored values, not the widgets, so StoreCurrentRow must have run first, as
    // CloseChecked sees to. The object returned holds the tick alone, 1 or 0.
    for (const TRow& row : m_rows)
        lines.append({row.Numer + QStringLiteral("=") + row.Opis, row.Wybrany ? 1 : 0});
    return lines;
}

bool TLSBNum::AppendRow() {
    if (RowCount() >= m_capacity) return false;
    // The row being left must pass its checks first; if it is refused, no row is added.
    if (m_current >= 0 && !StoreCurrentRow()) return false;
    TRow& row = AddRow(true, QString::fromUtf8(NewNumber), QString(), false);
    m_current = RowCount() - 1;
    row.edNumer->setFocus();
    // The caret goes behind the prefix, so that typing continues the number.
    row.edNumer->setCursorPosition(row.edNumer->text().size());
    grid->ensureWidgetVisible(row.Panel);
    return true;
}

// Copies the widgets to the stored values only after both checks have passed. On false the stored
// values are as before and the caller must stay on this row.
bool TLSBNum::StoreCurrentRow() {
    if (m_current < 0) return true;
    TRow& row = Row(m_current);
    const bool selected = row.cbWybrany->isChecked();
    const QString number = row.edNumer->text();
    // A row that is neither ticked nor shared may stay without a number.
    if ((selected || row.Wspolny) && number.isEmpty()) {
        row.edNumer->setFocus();
        ShowWarning(QStringLiteral("Wpisz numer."));
        return false;
    }
    if (row.Wspolny && number != row.Numer) {
        row.edNumer->setFocus();
        const int answer = AskYesNoCancel(
            QString::fromUtf8("Nastąpi zmiana tego numeru telefonu we wszystkich miejscach, "
                              "gdzie był do tej pory użyty.\rCzy kontynuować?"),
            QString());
        // Any answer but 6 puts the stored number back in the edit and keeps the user on the row.
        if (answer != 6) {
            row.edNumer->setText(row.Numer);
            return false;
        }
    }
    row.Wybrany = selected;
    row.Numer = number;
    row.Opis = row.edOpis->text();
    return true;
}

bool TLSBNum::GoToRow(int Index) {
    if (Index == m_current) return true;
    // StoreCurrentRow moves the focus and opens message boxes, and the focus events they cause
    // come back here through eventFilter. The flag stops them from storing the row a second time.
    if (m_storing) return false;
    m_storing = true;
    const bool stored = StoreCurrentRow();
    m_storing = false;
    if (!stored) return false;
    m_current = Index;
    grid->ensureWidgetVisible(Row(Index).Panel);
    return true;
}

int TLSBNum::RowOf(const QObject* Control) const {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const TRow& r = m_rows[i];
        // The label and the shared mark are not compared; for them, as for other objects, the
        // result is -1 and the event takes the normal way.
        if (Control == r.cbWybrany || Control == r.edNumer || Control == r.edOpis)
            return static_cast<int>(i);
    }
    return -1;
}

bool TLSBNum::NumberKeyAllowed(QLineEdit* Edit, const QKeyEvent* Key) const {
    const QString text = Key->text();
    if (text.isEmpty() || text[0].unicode() < 32) return true;
    if (text[0].isDigit()) return true;
    // A plus sign is taken only with the caret at the very start; digits go anywhere and control
    // keys have passed above.
    return text[0] == u'+' && Edit->cursorPosition() == 0;
}

void TLSBNum::cbWybranyClick(int Index) {
    TRow& row = Row(Index);
    // The clicked signal comes after the box has changed and not from setChecked, so ShowRow does
    // not start this. A ticked row needs a number, so an empty one gets the prefix to continue
    // from.
    if (row.cbWybrany->isChecked() && row.edNumer->text().isEmpty()) {
        row.edNumer->setText(QString::fromUtf8(NewNumber));
        row.edNumer->setFocus();
        row.edNumer->setCursorPosition(row.edNumer->text().size());
    }
}

bool TLSBNum::eventFilter(QObject* Watched, QEvent* Event) {
    const int index = RowOf(Watched);
    if (index < 0) return QDialog::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::FocusIn:
        if (auto* box = qobject_cast<QCheckBox*>(Watched)) {
            QPalette pal = box->palette();
            pal.setColor(QPalette::Window, palette().color(QPalette::Link));
            box->setPalette(pal);
            box->setAutoFillBackground(true);
        }
        // While m_storing is set, the refusal comes from a focus change made during storing, and
        // sending the focus back again would interfere with it.
        if (!GoToRow(index) && !m_storing) {
            // The row left was refused: back to it.
            const int back = m_current;
            // The focus change is still under way here, so the return waits for the event loop.
            // The row is captured now, and its index is tested again when the timer fires.
            QTimer::singleShot(0, this, [this, back] {
                if (back >= 0 && back < RowCount()) Row(back).edNumer->setFocus();
            });
        }
        break;
    case QEvent::FocusOut:
        if (auto* box = qobject_cast<QCheckBox*>(Watched)) {
            box->setAutoFillBackground(false);
            box->setPalette(QPalette());
        }
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(Event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            const int target = index + (key->key() == Qt::Key_Up ? -1 : 1);
            // Down on the last row adds one, if the capacity allows. Up on the first row gives -1
            // and does nothing, though the key is still swallowed.
            if (target >= RowCount()) {
                AppendRow();
            } else if (target >= 0 && GoToRow(target)) {
                TRow& row = Row(target);
                // The focus stays in its column: tick to tick, description to description,
                // otherwise number to number. GoToRow has already made the target current, so the
                // focus event that follows stores nothing.
                QWidget* same = Watched == Row(index).cbWybrany
                                    ? static_cast<QWidget*>(row.cbWybrany)
                                : Watched == Row(index).edOpis ? static_cast<QWidget*>(row.edOpis)
                                                               : static_cast<QWidget*>(row.edNumer);
                same->setFocus();
            }
            return true;
        }
        if (Watched == Row(index).edNumer && !NumberKeyAllowed(Row(index).edNumer, key))
            return true;
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TLSBNum::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // Fixes the greatest width at the one first shown; the height can still grow to show more
    // rows.
    setMaximumWidth(width());
}

// Stores the current row first, so that its latest text takes part in the search for duplicates.
// Numbers are compared as plain text: "+48123" and "123" count as different, and empty ones are
// skipped.
void TLSBNum::CloseChecked(int Result) {
    if (!StoreCurrentRow()) return;
    QSet<QString> seen;
    for (int i = 0; i < RowCount(); ++i) {
        const QString number = Row(i).Numer;
        if (number.isEmpty()) continue;
        if (seen.contains(number)) {
            // The later of the two equal rows becomes current before it gets the focus, so the
            // focus event does not store the row again.
            m_current = i;
            Row(i).edNumer->setFocus();
            grid->ensureWidgetVisible(Row(i).Panel);
            ShowError(QStringLiteral("Numer ") + number +
                      QString::fromUtf8(" został wpisany więcej niż jeden raz."));
            return;
        }
        seen.insert(number);
    }
    done(Result);
}

void TLSBNum::bbOKClick() {
    CloseChecked(NumberListOK);
}
void TLSBNum::bbPowielClick() {
    CloseChecked(NumberListMultiple);
}
void TLSBNum::reject() {
    // Escape comes here too. The current row is neither checked nor stored, so an unfinished
    // number does not keep the window open.
    done(NumberListCancel);
}

int EditNumberList(TObjectStrings& List, int Capacity, bool ShowMultiple) {
    TLSBNum form;
    form.bbPowiel->setVisible(ShowMultiple);
    form.Load(List, Capacity);
    const int result = form.exec();
    // On cancel List stays as the caller passed it.
    if (result == NumberListOK || result == NumberListMultiple) List = form.Lines();
    return result;
}
