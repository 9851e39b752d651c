#pragma once
// Editor helpers: the transfer between a form's data controls and a configuration list, the
// combo-box item values, the overtype key handler, the jump to an invalid control and the
// list of changed packets. (The value codecs: ModCodecs.h.)
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QChar;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QWidget;
class TRadioGroup;

// Control Tag flags.
constexpr int32_t tfSelfHandled = 0x04000000; // the form handles the control itself
constexpr int32_t tfItemObject = 0x08000000;  // combo / radio group stores the item's object
constexpr int32_t tfTagValue = 0x10000000;    // check box stores the Tag's low 24 bits
constexpr int32_t tfAddressMask = 0x00FFFFFF;

// Applies List to the data controls of Form (only those inside Parent when given).
// A value that is no number raises EConvertError; the controls before it stay loaded.
void LoadControls(QWidget* Form, const QStringList& List, QWidget* Parent = nullptr);
// Raises the EConvertError that LoadControls would raise for List, before any control changes;
// returns when every value it would read as a number is one.
void CheckControlNumbers(QWidget* Form, const QStringList& List, QWidget* Parent = nullptr);
// Writes the data controls of Form (or of those inside Parent) to List, cleared first
// unless Append.
void SaveControls(QWidget* Form, QStringList& List, QWidget* Parent = nullptr, bool Append = false);
// A single-line edit of its own kind: not a mask, IP-address or calculator edit, nor the edit
// inside a spin edit or combo box.
bool IsPlainEdit(const QWidget* Control);
// Parent is the control's parent or, further up, a parent of it.
bool IsInside(const QWidget* Control, const QWidget* Parent);
// The control and every parent below its form are visible (a tab page counts as visible).
bool IsControlShown(const QWidget* Control);
// The tab widget of which Page is a page, or null.
QTabWidget* TabWidgetOfPage(const QWidget* Page);
// Where a walk up a form's parents stops: a window, or the widget of an MDI child.
bool IsFormBoundary(const QWidget* Widget);

// Item objects of combo boxes (the item's user data) and radio groups.
int64_t ComboObject(const QComboBox* Combo, int Index);
void AddComboItem(QComboBox* Combo, const QString& Text, int64_t Object);
bool GetComboObject(const QComboBox* Combo, int64_t& Value);
// Selects the first item whose object is Value without running the combo's change handlers.
bool SelectComboObject(QComboBox* Combo, int64_t Value);
void DeleteObjectItem(QComboBox* Combo, int64_t Value);
int IndexOfObjectOr(const QComboBox* Combo, int64_t Value, int Default);
int IndexOfObjectOr(const TRadioGroup* Group, int64_t Value, int Default);

// Every character below 32 replaced by a blank.
QString ControlCharsToSpaces(const QString& Text);

// Key handler of fixed-length code edits (overtype). Allowed empty: every character from 32
// up. Key 8 is backspace. Key is left as it is.
void OverwriteKeyPress(QLineEdit* Sender, QChar& Key, const QString& Allowed, bool UpperCase);
// The place the next typed character goes to: where a selection starts, else the cursor (Qt
// puts the cursor at a selection's end).
int OverwriteCaret(const QLineEdit* Edit);
// Routes the edit's typed keys through OverwriteKeyPress; the edit adds nothing of its own.
void InstallOverwriteKeys(QLineEdit* Edit, const QString& Allowed, bool UpperCase);

// When Failed and not Quiet: shows the control's tab page, focuses it, shows Message in the
// error box. Returns Failed.
bool ShowInvalidControl(bool Failed, QWidget* Control, const QString& Message, bool Quiet = false);

// Packet ids in the order first marked, each once.
extern std::vector<uint32_t> ChangedPackets;
void MarkPacketChanged(uint32_t Id);
void ClearChangedPackets();

// The lines of a text broken by CR, LF or CR LF (a final break adds no empty line).
QStringList TextLines(const QString& Text);
// n = 0: empty; n > 0: the first n lines; n < 0: all lines but the last -n; joined by CR.
QString FirstLines(const QString& Text, int Count);

// Component index of A minus that of B.
int CompareByComponentIndex(const QWidget* A, const QWidget* B);
// Row of a control within a family of numbered controls starting at First.
int ComponentOffset(const QWidget* Component, const QWidget* First);

// The value of Name in the factory-values list (ModConsts), or Default.
QString GetDefaultValue(const QString& Name, const QString& Default);
