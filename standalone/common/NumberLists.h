#pragma once
// The telephone-number list windows of the standalone programs: a memory table of rows
// (selected flag, number, description, row number, use mask) shown in a row grid with an
// edit panel for the current row and a navigator.
#include "foundation/ObjectStrings.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace StandaloneNumbers {

// QX391 and QX273 edit a list handed in and out; QX652 and QX658 share one variant whose
// table the editor fills itself.
enum class TNumberListKind { QX391, QX273, QX652 };

struct TSBRecord {
    int RN = 0;
    bool Wybrany = false;
    QString Numer;
    QString Opis;
    int Maska = 0; // not 0: other events of the configuration use the number
};

enum class TDataSetState { Browse, Edit, Insert };

// The memory table taSB: rows, the current row and its pending edit.
class TSBTable {
public:
    int RecordCount() const { return static_cast<int>(m_rows.size()); }
    // The current row, -1 when the table is empty.
    int RecNo() const { return m_current; }
    // A row as stored; the current row's pending edit is in Buffer().
    const TSBRecord& Record(int Index) const { return m_rows[static_cast<size_t>(Index)]; }
    // The current row as shown: its pending edit when there is one.
    const TSBRecord& Current() const;
    TDataSetState State() const { return m_state; }

    // Starts an edit of the current row (nothing when already editing or empty).
    void Edit();
    // The pending edit of the current row; starts an edit when browsing.
    TSBRecord& Buffer();
    // Stores the pending edit; false when BeforePost refused (the row stays in edit).
    bool Post();
    // Drops the pending edit; a row being inserted goes again.
    void Cancel();
    // Posts a pending edit, then appends a row at the end (OnNewRecord fills it) in insert
    // state. False when the pending edit was refused.
    bool Append();
    // Drops a pending edit and deletes the current row; the next row (else the previous
    // one) becomes current.
    void Delete();
    // Posts a pending edit and moves to Index; false when the edit was refused.
    bool MoveTo(int Index);
    void Clear();
    // Appends a stored row without hooks (loading).
    void Load(const TSBRecord& Record);

    std::function<void(TSBRecord& Record)> OnNewRecord;
    // Old: the row before its edit (of an inserted row: as it was created). May change New;
    // false refuses the post.
    std::function<bool(const TSBRecord& Old, TSBRecord& New, TDataSetState State)> BeforePost;

private:
    QList<TSBRecord> m_rows;
    int m_current = -1;
    TDataSetState m_state = TDataSetState::Browse;
    TSBRecord m_buffer;
    TSBRecord m_old;
};

// True while the table is in edit or insert state.
bool IsDataSetEditing(const TSBTable& Table);

class TLSBNum : public QDialog {
    Q_OBJECT
public:
    explicit TLSBNum(TNumberListKind Kind, QWidget* Parent = nullptr);

    TSBTable taSB;
    QTableWidget* dgSB;
    QCheckBox* cbWybrany;
    QLineEdit* edNumer;
    QLineEdit* edOpis;
    // Navigator: First, Insert, Last (QX391, QX273) or Delete, First, Last (QX652, QX658).
    QPushButton* nbDelete; // nullptr for QX391 and QX273
    QPushButton* nbFirst;
    QPushButton* nbInsert; // nullptr for QX652 and QX658
    QPushButton* nbLast;
    QPushButton* bbOK;
    QPushButton* bbCancel;

    // How many rows may be selected (QX391, QX273).
    int Limit = 0;
    // A number was edited (QX652, QX658).
    bool Modified = false;

    // Redraws the grid and the edit panel from the table.
    void Refresh();
    // Moves to Index (posting the pending edit first); false when the post was refused.
    bool GoToRow(int Index);
    void nbInsertClick();
    void nbDeleteClick();

    void done(int Result) override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    void NewRecord(TSBRecord& Record);
    bool CheckBeforePost(const TSBRecord& Old, TSBRecord& New, TDataSetState State);
    bool NumberKeyAllowed(const QKeyEvent* Key) const;
    bool MoveByKey(int Key);
    bool FormCloseQuery();
    bool CheckSelection();
    void ShowCurrent();
    void ShowRowCells(int Row);
    void FocusNumber();

    TNumberListKind m_kind;
    bool m_showing = false;
};

// QX391 and QX273: edits List ("number=description" lines, a line with an object other than
// 0 is selected) with at most Limit selected rows. On OK List holds the selected rows only,
// in row order, each with object 1; true. False on cancel, List untouched.
bool EditNumberList(TObjectStrings& List, int Limit, TNumberListKind Kind);

} // namespace StandaloneNumbers
