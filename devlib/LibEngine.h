#pragma once
// What the device libraries' build of the configuration engine has beyond the foundation's
// (CommonTools, ModTools): the byte writer, the field defaults, the shared item list, the SMS
// text, the upper-casing overtype handler and the fallback access code. (Printing: LibReport.h;
// the block kinds: BlockFields.h.)
#include "foundation/ModConsts.h"
#include "foundation/ObjectStrings.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class QChar;
class QComboBox;
class QLineEdit;
class TRadioGroup;

// Turns on the library build's switches of the foundation routines (FoundationOptions):
// 32-bit list integers, no static-text or calculator controls, radio groups by item object
// under interface 6, the screen-only cursor, edit values without control characters, signed hex
// texts, decimal texts cut at their end, combo boxes printed by their text and table titles
// kept on a page down to its last line. The library calls it once at start.
void SetLibraryEngineOptions(uint32_t Interface = 4);

// Appends the decimal of an 8-bit unsigned value.
void AddValueByte(QStringList& List, const QString& Name, uint8_t Value);

// The value of Name in the field-defaults list (ModConsts DefaultValues), or Default.
QString GetFieldDefaultText(const QString& Name, const QString& Default);

// Index of the first item whose object equals Value, else Default.
int IndexOfObjectDef(const QComboBox* Items, int64_t Value, int Default);
int IndexOfObjectDef(const TRadioGroup* Items, int64_t Value, int Default);
int IndexOfObjectDef(const TObjectStrings& Items, int64_t Value, int Default);

// The shared item list: the items of the last SetIndexedItems, each with its original index
// as its object. The editors give it to the combo boxes whose items they filter.
TObjectStrings& IndexedItems();
// The shared item list := the lines of Text (broken by carriage returns), item i with object i.
void SetIndexedItems(const QString& Text);
// Combo's items := Items, with their objects; the first selected (none without items).
void AssignItems(QComboBox* Combo, const TObjectStrings& Items);

// Polish letters as their plain letters; every other character outside " " to "Z", "_" and
// "a" to "z" as a blank.
QString ToSmsText(const QString& Text);

// The overtype key handler of the foundation with upper-casing always on (the library build
// has no upper-case argument), and its installer.
void OverwriteKeyPress(QLineEdit* Sender, QChar& Key, const QString& Allowed);
void InstallOverwriteKeys(QLineEdit* Edit, const QString& Allowed);

// FallbackAccessCode, the access code of the transfers while no editor exists: ModConsts.h.
