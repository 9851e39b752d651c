#pragma once
// The receiver telephone rows of the GSM and panel editors: label, delete box, number and
// event box per row, of which the first ones are shown.
#include "foundation/ObjectStrings.h"

#include <QList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

struct TStationRows {
    QList<QLabel*> Labels;
    QList<QCheckBox*> Delete;
    QList<QLineEdit*> Numbers;
    QList<QComboBox*> Events;
};

// The last row whose number is not blank or whose event is not on its first item (1-based);
// 1 when no row is used.
int UsedStationRows(const TStationRows& Rows);
// Rows 1..Count shown; the others hidden, their numbers emptied and their events on the first
// item. The count, limited to the rows.
int ShowStationRows(const TStationRows& Rows, int Count);
// "Usuń zaznaczone" over the first Count rows: the checked rows go and the later ones close
// up in their order. Changed(row) runs for every row whose number or event was written (the
// later row first, 0-based). The new count.
int DeleteCheckedStationRows(const TStationRows& Rows, int Count,
                             const std::function<void(int Row)>& Changed);

// The event boxes of the rows share one item list (the first box's), built at the form's
// construction: a list assigned once serves every row.
void ShareStationEventItems(const QList<QComboBox*>& Events);
// Items into the shared list of the event boxes, silently; each box keeps its event where the
// list still holds it, or else takes the first item.
void AssignStationEvents(const QList<QComboBox*>& Events, const TObjectStrings& Items);
