#pragma once
// The event names of the standalone programs (index = event code; leading tabs indent them by
// level) and the texts the event descriptions are made of.
#include <QString>
#include <QStringList>

#include <cstdint>

// The 69 lines.
const QStringList& EventNames();
// The name of Code; code 0, the empty codes 50 to 60 and codes past the list give line 0
// followed by the code in parentheses.
void EventName(int Code, QString& Text);
// "20yy-mm-dd hh:nn:ss" from six BCD bytes.
void EventTimeText(const uint8_t* Bytes, QString& Text);
