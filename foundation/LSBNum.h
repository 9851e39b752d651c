#pragma once
// The telephone-number list editor: rows of a selected flag, a number, a description and
// a shared flag, each row stored (checked) when it is left.
#include "foundation/ObjectStrings.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// Modal results of the window.
constexpr int NumberListOK = 6;
constexpr int NumberListMultiple = 10;
constexpr int NumberListCancel = 2;

class TLSBNum : public QDialog {
    Q_OBJECT
public:
    explicit TLSBNum(QWidget* Parent = nullptr);

    // One row of the grid: its controls and the values last stored.
    struct TRow {
        QWidget* Panel;
        QLabel* laRN;
        QCheckBox* cbWybrany;
        QLineEdit* edNumer;
        QLineEdit* edOpis;
        QCheckBox* cbWspolny;
        bool Wybrany = false;
        QString Numer;
        QString Opis;
        int RN = 0;
        bool Wspolny = false;
    };

    QScrollArea* grid;
    QPushButton* bbCancel;
    QPushButton* bbOK;
    QPushButton* bbPowiel;

    void Load(const TObjectStrings& List, int Capacity);
    TObjectStrings Lines() const;

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    TRow& Row(int Index) { return m_rows[static_cast<size_t>(Index)]; }
    int CurrentRow() const { return m_current; }
    // Appends a new row (up to the capacity) and moves to it.
    bool AppendRow();
    // Stores the current row; false (after the message) when it is refused.
    bool StoreCurrentRow();
    // Stores the current row and makes Index current; false when the current row refused.
    bool GoToRow(int Index);

    void bbOKClick();
    void bbPowielClick();
    void reject() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    TRow& AddRow(bool Wybrany, const QString& Numer, const QString& Opis, bool Wspolny);
    void ShowRow(const TRow& Row);
    int RowOf(const QObject* Control) const;
    bool NumberKeyAllowed(QLineEdit* Edit, const QKeyEvent* Key) const;
    void CloseChecked(int Result);
    void cbWybranyClick(int Index);

    std::vector<TRow> m_rows;
    QVBoxLayout* m_rowsLayout;
    int m_current = -1;
    int m_capacity = 0;
    bool m_storing = false;
};

// Edits List ("Number=Description" lines; bit 0 of a line's object is the selected flag,
// bit 1 the shared flag) in the modal "Lista numerów" window; returns the window's result (6 OK,
// 10 "Powiel", 2 cancel). On 6 and 10 List is rewritten row by row with object 1 for a
// selected row, else 0.
int EditNumberList(TObjectStrings& List, int Capacity, bool ShowMultiple);
