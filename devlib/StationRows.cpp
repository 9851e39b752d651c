#include "StationRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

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
