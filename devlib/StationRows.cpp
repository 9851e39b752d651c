/*
 * Keeps the rows of receiver telephone numbers in step with the number of rows in use. The four
 * lists of TStationRows are parallel: index i means the same row in each, so they must have equal
 * length.
 */
#include "StationRows.h"

#include "devlib/LibEngine.h"
#include "foundation/ModTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <QSignalBlocker>

#include <algorithm>
#include <vector>

int UsedStationRows(const TStationRows& Rows) {
    for (auto n = Rows.Numbers.size(); n >= 1; --n)
        if (!Rows.Numbers[n - 1]->text().trimmed().isEmpty() ||
            Rows.Events[n - 1]->currentIndex() > 0)
            return static_cast<int>(n);
    return 1;
}

int ShowStationRows(const TStationRows& Rows, int Count) {
    const int count = std::min(static_cast<int>(Rows.Numbers.size()), Count);
    for (int i = 0; i < Rows.Numbers.size(); ++i) {
        const bool shown = i < count;
        for (QWidget* w :
             {static_cast<QWidget*>(Rows.Labels[i]), static_cast<QWidget*>(Rows.Delete[i]),
              static_cast<QWidget*>(Rows.Numbers[i]), static_cast<QWidget*>(Rows.Events[i])})
            w->setVisible(shown);
        if (shown) continue;
        // A hidden row is emptied, so UsedStationRows will not count it later.
        Rows.Numbers[i]->clear();
        Rows.Events[i]->setCurrentIndex(0);
    }
    return count;
}

int DeleteCheckedStationRows(const TStationRows& Rows, int Count,
                             const std::function<void(int Row)>& Changed) {
    int count = Count;
    for (int i = 0; i < Count; ++i) {
        if (!Rows.Delete[i]->isChecked()) continue;
        // Finds the next row to keep and moves it up; its old place is then marked checked, so the
        // loop fills that too. With A, B, C, D and B checked, C moves to row 1, D to row 2, and
        // row 3 finds nothing, so the count falls from 4 to 3. Row 3 still holds D's values.
        int j = i + 1;
        while (j < Count && Rows.Delete[j]->isChecked())
            ++j;
        if (j < Count) {
            Rows.Numbers[i]->setText(Rows.Numbers[j]->text());
            Rows.Events[i]->setCurrentIndex(Rows.Events[j]->currentIndex());
            Rows.Delete[j]->setChecked(true);
            Changed(j);
        } else {
            --count;
        }
        Changed(i);
        Rows.Delete[i]->setChecked(false);
    }
    return count;
}

void ShareStationEventItems(const QList<QComboBox*>& Events) {
    for (qsizetype i = 1; i < Events.size(); ++i)
        Events[i]->setModel(Events[0]->model());
}

void AssignStationEvents(const QList<QComboBox*>& Events, const TObjectStrings& Items) {
    std::vector<int64_t> codes;
    std::vector<QSignalBlocker> blockers;
    codes.reserve(static_cast<size_t>(Events.size()));
    blockers.reserve(static_cast<size_t>(Events.size()));
    for (QComboBox* box : Events) {
        int64_t code = 0;
        // The codes are read before the items are replaced, because the boxes share one model and
        // the new list reaches them all at once.
        codes.push_back(GetComboObject(box, code) ? code : 0);
        blockers.emplace_back(box);
    }
    if (Events.isEmpty()) return;
    AssignItems(Events[0], Items);
    blockers.clear();
    for (qsizetype i = 0; i < Events.size(); ++i)
        Events[i]->setCurrentIndex(IndexOfObjectOr(Events[i], codes[static_cast<size_t>(i)], 0));
}
