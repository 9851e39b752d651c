#pragma once
// The panel family's event records as text, and the codec pair of length-prefixed texts in a
// panel block.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace TolvFTools {

// Size of the panel codec's work buffer.
constexpr int PanelBlockSize = 4609;

// The event names, index = code (0 to 41), with their leading tabs and markers.
const QStringList& PanelEventNames();

// One event record (8 bytes: code, parameter, six time bytes) as one line of the event list.
QString DecodePanelEvent(const uint8_t* Record);
// The name of codes 1 to 41; any other code: the name of code 0 and the code in parentheses.
QString PanelEventName(int Code);
// The line or system event of an SMS code.
QString LineEventText(int Parameter);
// The GSM number and line of an SMS text, or a system event.
QString GsmLineText(int Parameter);
// The six time bytes as "20YY-MM-DD hh:mm:ss".
QString PanelEventDateTime(const uint8_t* Bytes);

// Writes the value of Name in List at Pos of Block (Capacity bytes) as a length byte and its
// Windows-1250 characters; returns the position after it. A text is cut to 255 characters
// and to what the block holds from Pos; at or past the block's end nothing is written.
int PutLengthText(uint8_t* Block, const QStringList& List, int Pos, const QString& Name,
                  int Capacity = PanelBlockSize);
// Appends "Name=text" with the length-prefixed text at Pos of Block. Received is how many
// bytes of the block arrived (at most the block's size): nothing beyond them is read, so a
// length byte that claims more gives what arrived.
void GetLengthText(const uint8_t* Block, QStringList& List, int Pos, const QString& Name,
                   int Received = PanelBlockSize);

} // namespace TolvFTools
