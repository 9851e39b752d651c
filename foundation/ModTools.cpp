/*
 * Moves values between a form's widgets and a name=value list, and supplies helpers for item
 * objects, tab pages, overwrite typing, changed-packet ids and text lines. A load or a save asks
 * DataControls for the widgets, which filters a per-form cached list by tag and parent. The
 * widget's object name is then the key in the value list, and its kind, decided by KindOf, selects
 * the conversion. Tag flags choose between variants, such as storing an item's index or its
 * object. FoundationOptions changes several steps, so a load and a save agree only under the same
 * options.
 */
#include "ModTools.h"

#include "CommonTools.h"
#include "FoundationOptions.h"
#include "Misc.h"
#include "ModConsts.h"
#include "platform/CalcEdit.h"
#include "platform/Components.h"
#include "platform/Convert.h"
#include "platform/EditText.h"
#include "platform/ExitHandler.h"
#include "platform/IPAddressEdit.h"
#include "platform/MaskEdit.h"
#include "platform/ObjectTable.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/StaticText.h"
#include "platform/Tag.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>

#include <cmath>

// MarkPacketChanged keeps these ids distinct and in the order of their first marking.
std::vector<uint32_t> ChangedPackets;

namespace {

// The kinds of data control, in the order their rules are tried.
enum class TControlKind {
    None,
    CheckBox,
    Edit,
    StaticText,
    ComboBox,
    SpinEdit,
    IPAddressEdit,
    RadioGroup,
    MaskEdit,
    CalcEdit
};

TControlKind KindOf(const QWidget* w) {
    if (qobject_cast<const QCheckBox*>(w)) return TControlKind::CheckBox;
    // The special edits are no plain edits, though they are line edits here.
    if (qobject_cast<const TMaskEdit*>(w)) return TControlKind::MaskEdit;
    if (qobject_cast<const TIPAddressEdit*>(w)) return TControlKind::IPAddressEdit;
    const bool textAndCalc = !FoundationOptions.NoTextOrCalcControls;
    // With NoTextOrCalcControls set, a calc edit must return None here; falling through to the
    // QLineEdit test would load and save it as plain text.
    if (qobject_cast<const TCalcEdit*>(w))
        return textAndCalc ? TControlKind::CalcEdit : TControlKind::None;
    if (qobject_cast<const QLineEdit*>(w)) return TControlKind::Edit;
    if (qobject_cast<const TStaticText*>(w))
        return textAndCalc ? TControlKind::StaticText : TControlKind::None;
    if (qobject_cast<const QComboBox*>(w)) return TControlKind::ComboBox;
    if (qobject_cast<const TSpinEdit*>(w)) return TControlKind::SpinEdit;
    if (qobject_cast<const TRadioGroup*>(w)) return TControlKind::RadioGroup;
    return TControlKind::None;
}

struct TDataControl {
    // Not owned. The pointer is good only while the form's components stay as they were when the
    // set was built.
    QWidget* Widget;
    TControlKind Kind;
    QString Name;
    int32_t Tag = 0; // as a walk finds it
};

// Every data control of a form with its kind and name, found again only after the form's
// components changed: the walks of a load and a save take them from here.
struct TDataControlSet {
    uint64_t Stamp = 0;
    // Part of the cache key beside Stamp, because KindOf gives other kinds when the option
    // changes.
    bool TextAndCalc = false;
    QList<TDataControl> Controls;
};

TObjectTable<TDataControlSet>& DataControlSets() {
    static TObjectTable<TDataControlSet> sets;
    return sets;
}

// Returns a reference into the cached set, rebuilding it first when the component stamp or the
// text-and-calc option differs from the stored one. The reference must not be kept across a later
// call for the same form, which may replace the set.
const QList<TDataControl>& AllDataControls(QWidget* form) {
    const uint64_t stamp = FormComponentsStamp(form);
    const bool textAndCalc = !FoundationOptions.NoTextOrCalcControls;
    const TDataControlSet* set = DataControlSets().Find(form);
    if (!set || set->Stamp != stamp || set->TextAndCalc != textAndCalc) {
        TDataControlSet fresh{stamp, textAndCalc, {}};
        for (QWidget* w : FormComponents(form))
            if (const TControlKind kind = KindOf(w); kind != TControlKind::None)
                fresh.Controls.append({w, kind, w->objectName()});
        DataControlSets().Set(form, std::move(fresh));
        set = DataControlSets().Find(form);
    }
    return set->Controls;
}

// The data controls of a walk: in component order, without self-handled ones and, with a
// Parent, only those inside it.
QList<TDataControl> DataControls(QWidget* form, QWidget* parent) {
    // The result is a separate list, so an exit handler that causes the cached set to be rebuilt
    // does not disturb the loop running over it.
    QList<TDataControl> controls;
    for (const TDataControl& c : AllDataControls(form)) {
        // Tags are read afresh on each walk because LoadControls itself rewrites them and the
        // cache key does not cover them.
        const int32_t tag = GetTag(c.Widget);
        if (tag & tfSelfHandled) continue;
        if (parent && !IsInside(c.Widget, parent)) continue;
        controls.append(c);
        controls.back().Tag = tag;
    }
    return controls;
}

// A stored item index as the control takes it (a value beyond int selects nothing).
// The item index a loaded value selects among Count items: -1 (nothing selected) as stored; a
// value of no item keeps the current index, the factory value a load starts from.
int LoadedIndex(int64_t v, int Count, int Current) {
    // With Count 3 and Current 1, a stored 2 gives 2, -1 gives -1, and 3 or -2 gives 1. The
    // comparison is made in 64 bits, before the cast could cut a large value down to a valid
    // index.
    return v >= -1 && v < Count ? static_cast<int>(v) : Current;
}

// A radio group takes its last item for an index beyond it; a negative index other than -1,
// or one beyond any index, keeps the current item.
int LoadedItem(int64_t v, int Current) {
    // A stored 7 goes on to the group even if it has three items, while 4294967296 keeps Current
    // instead of being cut to 0.
    return v >= -1 && v <= INT32_MAX ? static_cast<int>(v) : Current;
}

// Gives the number a save writes for a choice. With nothing selected an index is written as -1 but
// an object as 0, so in object mode the list cannot tell an empty selection from an item whose
// object is 0.
int64_t ChoiceValue(int index, bool byObject, int64_t object) {
    if (!byObject) return index;
    return index < 0 ? 0 : object;
}

} // namespace

QTabWidget* TabWidgetOfPage(const QWidget* Page) {
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent. A page of a free-standing stack gives null, because the last cast fails.
    const QWidget* stack = Page ? Page->parentWidget() : nullptr;
    if (!stack || !qobject_cast<const QStackedWidget*>(stack)) return nullptr;
    return qobject_cast<QTabWidget*>(stack->parentWidget());
}

// A form shown as an MDI child is not a window itself, so it is recognised by its subwindow
// parent. Widget must not be null.
bool IsFormBoundary(const QWidget* Widget) {
    return Widget->isWindow() || qobject_cast<const QMdiSubWindow*>(Widget->parentWidget());
}

void LoadControls(QWidget* Form, const QStringList& List, QWidget* Parent) {
    const TListNameIndex names(List);
    for (const TDataControl& c : DataControls(Form, Parent)) {
        QWidget* const w = c.Widget;
        const QString& name = c.Name;
        const bool byObject = c.Tag & tfItemObject;
        switch (c.Kind) {
        case TControlKind::CheckBox: {
            auto* box = static_cast<QCheckBox*>(w);
            const int32_t tag = c.Tag;
            if (tag & tfTagValue) {
                const int64_t v = GetValueInt(List, name, tag & tfAddressMask);
                // The loaded number replaces only the address bits; the flags in the top eight
                // bits survive, and the box's check state is not touched.
                SetTag(w, static_cast<int32_t>((static_cast<uint32_t>(tag) & 0xFF000000u) |
                                               (static_cast<uint32_t>(v) & tfAddressMask)));
            } else {
                box->setChecked(GetValueBool(List, name, box->isChecked()));
            }
            break;
        }
        case TControlKind::Edit: {
            auto* edit = static_cast<QLineEdit*>(w);
            const QString v = GetValueStr(List, name, edit->text());
            const QString text = FoundationOptions.EditValuesRaw ? v : ControlCharsToSpaces(v);
            SetEditText(edit, text);
            // Called after the text is set, so the exit handler works on the loaded value. The
            // mask edit below has the reverse order, and its handler sees the text from before the
            // load.
            CallOnExit(w);
            break;
        }
        case TControlKind::StaticText: {
            auto* label = static_cast<TStaticText*>(w);
            label->setText(GetValueStr(List, name, label->text()));
            break;
        }
        case TControlKind::ComboBox: {
            auto* combo = static_cast<QComboBox*>(w);
            const int64_t v = GetValueInt(List, name, combo->currentIndex());
            // An object that no item carries selects item 0, whereas an index out of range keeps
            // the current item. Signals are not blocked here, so handlers of the combo's index
            // change can run during a load.
            combo->setCurrentIndex(byObject
                                       ? IndexOfObjectOr(combo, v, 0)
                                       : LoadedIndex(v, combo->count(), combo->currentIndex()));
            break;
        }
        case TControlKind::SpinEdit: {
            auto* spin = static_cast<TSpinEdit*>(w);
            // The fallback has to be a whole number, so the current value is cut toward zero: 2.7
            // is passed as 2. A save goes through RoundHalfEven instead.
            const double current = std::trunc(spin->Value());
            spin->SetValue(
                static_cast<double>(GetValueInt(List, name, static_cast<int64_t>(current))));
            break;
        }
        case TControlKind::IPAddressEdit: {
            auto* ip = static_cast<TIPAddressEdit*>(w);
            ip->SetAddress(static_cast<uint32_t>(GetValueInt(List, name, ip->Address())));
            break;
        }
        case TControlKind::RadioGroup: {
            auto* group = static_cast<TRadioGroup*>(w);
            const int64_t v = GetValueInt(List, name, group->ItemIndex());
            // Objects count for a radio group only when the option allows it as well as the tag.
            // SaveControls makes the same test, and the two must stay alike or an index would be
            // read back as an object.
            const bool groupByObject = byObject && FoundationOptions.RadioGroupItemObjects;
            group->SetItemIndex(groupByObject ? IndexOfObjectOr(group, v, 0)
                                              : LoadedItem(v, group->ItemIndex()));
            break;
        }
        case TControlKind::MaskEdit: {
            auto* edit = static_cast<TMaskEdit*>(w);
            CallOnExit(w);
            edit->SetEditText(GetValueStr(List, name, edit->EditText()));
            break;
        }
        case TControlKind::CalcEdit: {
            auto* calc = static_cast<TCalcEdit*>(w);
            calc->SetValue(GetValueFloat(List, name, calc->Value()));
            CallOnExit(w);
            break;
        }
        case TControlKind::None:
            break;
        }
    }
}

// Reads the numbers a load would read, with the same getters, and discards the results. No control
// is touched, so a value that a getter rejects shows up before LoadControls has changed half the
// form. Kinds read as text have no number to convert and are passed over.
void CheckControlNumbers(QWidget* Form, const QStringList& List, QWidget* Parent) {
    const TListNameIndex names(List);
    for (const TDataControl& c : DataControls(Form, Parent)) {
        switch (c.Kind) {
        case TControlKind::CheckBox:
            if (c.Tag & tfTagValue)
                GetValueInt(List, c.Name, 0);
            else
                GetValueBool(List, c.Name, false);
            break;
        case TControlKind::ComboBox:
        case TControlKind::SpinEdit:
        case TControlKind::IPAddressEdit:
        case TControlKind::RadioGroup:
            GetValueInt(List, c.Name, 0);
            break;
        case TControlKind::CalcEdit:
            GetValueFloat(List, c.Name, 0);
            break;
        case TControlKind::Edit:
        case TControlKind::StaticText:
        case TControlKind::MaskEdit:
        case TControlKind::None:
            break;
        }
    }
}

void SaveControls(QWidget* Form, QStringList& List, QWidget* Parent, bool Append) {
    // The old lines go before the walk starts, so an exception from an exit handler leaves a
    // partly filled list.
    if (!Append) List.clear();
    for (const TDataControl& c : DataControls(Form, Parent)) {
        QWidget* const w = c.Widget;
        const QString& name = c.Name;
        const bool byObject = c.Tag & tfItemObject;
        switch (c.Kind) {
        case TControlKind::CheckBox:
            // Mirrors the load: such a box stores the address bits of its tag, as read when the
            // walk began, and not its check state.
            if (c.Tag & tfTagValue)
                AddValueInt(List, name, c.Tag & tfAddressMask);
            else
                AddValueBool(List, name, static_cast<QCheckBox*>(w)->isChecked());
            break;
        case TControlKind::Edit:
            // The handler runs first, so any correction it makes to the text is what gets saved.
            // For mask and calc edits the value is read before the handler runs, so its changes
            // miss the saved line.
            CallOnExit(w);
            AddValueStr(List, name, static_cast<QLineEdit*>(w)->text());
            break;
        case TControlKind::StaticText:
            // Static texts are loaded from a list but not written back.
            break;
        case TControlKind::ComboBox: {
            auto* combo = static_cast<QComboBox*>(w);
            const int i = combo->currentIndex();
            AddValueInt(List, name, ChoiceValue(i, byObject, ComboObject(combo, i)));
            break;
        }
        case TControlKind::SpinEdit:
            CallOnExit(w);
            AddValueInt(List, name, RoundHalfEven(static_cast<TSpinEdit*>(w)->Value()));
            break;
        case TControlKind::IPAddressEdit:
            AddValueInt(List, name, static_cast<TIPAddressEdit*>(w)->Address());
            break;
        case TControlKind::RadioGroup: {
            auto* group = static_cast<TRadioGroup*>(w);
            const int i = group->ItemIndex();
            const bool groupByObject = byObject && FoundationOptions.RadioGroupItemObjects;
            AddValueInt(List, name, ChoiceValue(i, groupByObject, group->ItemObject(i)));
            break;
        }
        case TControlKind::MaskEdit:
            AddValueStr(List, name, static_cast<TMaskEdit*>(w)->EditText());
            CallOnExit(w);
            break;
        case TControlKind::CalcEdit:
            AddValueFloat(List, name, static_cast<TCalcEdit*>(w)->Value());
            CallOnExit(w);
            break;
        case TControlKind::None:
            break;
        }
    }
}

// False for null and for mask, IP address and calc edits, which KindOf sorts out before it reaches
// plain line edits.
bool IsPlainEdit(const QWidget* Control) {
    if (!Control || KindOf(Control) != TControlKind::Edit) return false;
    // The edit inside a spin edit or an editable combo box belongs to that control.
    const QWidget* owner = Control->parentWidget();
    return !qobject_cast<const QAbstractSpinBox*>(owner) && !qobject_cast<const QComboBox*>(owner);
}

bool IsInside(const QWidget* Control, const QWidget* Parent) {
    if (!Control || !Parent) return false;
    // The climb starts at the parent, so a control is not inside itself.
    for (const QWidget* p = Control->parentWidget(); p; p = p->parentWidget())
        if (p == Parent) return true;
    return false;
}

// Tells whether the control or a container below the form has been hidden. Tab pages are skipped
// because the stack hides the unselected ones, so a control on a background tab still counts as
// shown. The form's own state is not tested, and null gives false.
bool IsControlShown(const QWidget* Control) {
    for (const QWidget* w = Control; w && !IsFormBoundary(w); w = w->parentWidget())
        if (!TabWidgetOfPage(w) && w->isHidden()) return false;
    return Control != nullptr;
}

// Gives 0 for a null combo, an index out of range and an item without numeric data, so 0 alone
// does not prove that an item exists.
int64_t ComboObject(const QComboBox* Combo, int Index) {
    if (!Combo || Index < 0 || Index >= Combo->count()) return 0;
    return Combo->itemData(Index).toLongLong();
}

void AddComboItem(QComboBox* Combo, const QString& Text, int64_t Object) {
    Combo->addItem(Text, QVariant::fromValue<qlonglong>(Object));
}

// The return value separates no selection from a selected object 0; on false, Value keeps what it
// held.
bool GetComboObject(const QComboBox* Combo, int64_t& Value) {
    const int i = Combo->currentIndex();
    if (i < 0) return false;
    Value = ComboObject(Combo, i);
    return true;
}

bool SelectComboObject(QComboBox* Combo, int64_t Value) {
    const int i = IndexOfObjectOr(Combo, Value, -1);
    if (i < 0) return false;
    // Keeps the combo's change handlers from running for a selection made by code. If the object
    // is not found, the selection stays as it was.
    const QSignalBlocker block(Combo);
    Combo->setCurrentIndex(i);
    return true;
}

// Removes only the first item with this object; later duplicates remain.
void DeleteObjectItem(QComboBox* Combo, int64_t Value) {
    const int i = IndexOfObjectOr(Combo, Value, -1);
    if (i >= 0) Combo->removeItem(i);
}

// The first match wins. Items added without an object read as 0, so a search for 0 can find them.
int IndexOfObjectOr(const QComboBox* Combo, int64_t Value, int Default) {
    for (int i = 0; i < Combo->count(); ++i)
        if (ComboObject(Combo, i) == Value) return i;
    return Default;
}

int IndexOfObjectOr(const TRadioGroup* Group, int64_t Value, int Default) {
    for (int i = 0; i < Group->Count(); ++i)
        if (Group->ItemObject(i) == Value) return i;
    return Default;
}

QString ControlCharsToSpaces(const QString& Text) {
    QString result = Text;
    // One space per character keeps the length, so a CR LF pair becomes two spaces.
    for (QChar& c : result)
        if (c.unicode() < 32) c = QLatin1Char(' ');
    return result;
}

int OverwriteCaret(const QLineEdit* Edit) {
    // With a selection the cursor may stand at either end, so the selection's start is taken as
    // the place to overwrite.
    return Edit->hasSelectedText() ? Edit->selectionStart() : Edit->cursorPosition();
}

// Types over the character at the caret without inserting, so the text keeps its length.
// Backspace, code 8, only steps left and deletes nothing.
void OverwriteKeyPress(QLineEdit* Sender, QChar& Key, const QString& Allowed, bool UpperCase) {
    const int caret = OverwriteCaret(Sender);
    if (Key.unicode() == 8) {
        if (caret > 0) Sender->setCursorPosition(caret - 1);
        return;
    }
    // The test comes before the change to upper case and is case-sensitive, so Allowed must also
    // list the small letters that may be typed. An empty Allowed admits every character from code
    // 32 up.
    const bool allowed = Allowed.isEmpty() ? Key.unicode() >= 32 : Allowed.contains(Key);
    if (!allowed) return;
    QString text = Sender->text();
    if (caret < text.size()) {
        text[caret] = UpperCase ? Key.toUpper() : Key;
        Sender->setText(text);
    }
    // setText moves the cursor to the end, so the position is set again from the caret read at the
    // start. After the last place it wraps: with a maximum length of 4, typing at 3 goes to 0.
    Sender->setCursorPosition(caret == Sender->maxLength() - 1 ? 0 : caret + 1);
}

namespace {

// Event filter that routes typing in one line edit to OverwriteKeyPress. The edit is its parent
// and destroys it. The context menu and drops are switched off because they would change the text
// without a key press.
class OverwriteKeys : public QObject {
public:
    OverwriteKeys(QLineEdit* edit, const QString& allowed, bool upperCase)
        : QObject(edit), allowed_(allowed), upperCase_(upperCase) {
        edit->installEventFilter(this);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setAcceptDrops(false);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        QChar c;
        if (key->key() == Qt::Key_Backspace)
            c = QChar(8);
        else if (key->key() == Qt::Key_Delete)
            return true;
        else if (!key->text().isEmpty())
            c = key->text().at(0);
        else
            return false; // caret movement and the like
        OverwriteKeyPress(static_cast<QLineEdit*>(watched), c, allowed_, upperCase_);
        // A key with text is consumed even when OverwriteKeyPress refuses it, otherwise the line
        // edit would insert the character itself.
        return true;
    }

private:
    QString allowed_;
    bool upperCase_;
};

} // namespace

void InstallOverwriteKeys(QLineEdit* Edit, const QString& Allowed, bool UpperCase) {
    new OverwriteKeys(Edit, Allowed, UpperCase);
}

// Returns Failed unchanged in every case, so a caller can use the call as its own test. Quiet
// suppresses the page change, the focus and the message alike.
bool ShowInvalidControl(bool Failed, QWidget* Control, const QString& Message, bool Quiet) {
    if (!Failed || Quiet || !Control) return Failed;
    for (QWidget* w = Control; w; w = w->parentWidget()) {
        // The nearest tab page is brought forward before the focus and the message, so the user
        // can see the control in question.
        if (QTabWidget* tabs = TabWidgetOfPage(w)) {
            tabs->setCurrentWidget(w);
            break;
        }
    }
    Control->setFocus();
    ShowError(Message);
    return Failed;
}

void MarkPacketChanged(uint32_t Id) {
    for (uint32_t p : ChangedPackets)
        if (p == Id) return;
    ChangedPackets.push_back(Id);
}

void ClearChangedPackets() {
    ChangedPackets.clear();
}

QStringList TextLines(const QString& Text) {
    QString normalized = Text;
    // CR LF pairs go first; replacing single CRs first would turn each pair into two breaks.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalized.split(QLatin1Char('\n'));
    // A final break ends the last line and does not open another: "a\r\n\r\nb\r\n" gives a, an
    // empty line and b. Splitting an empty text yields one empty string, which the next step
    // clears to no lines.
    if (!normalized.isEmpty() && normalized.endsWith(QLatin1Char('\n'))) lines.removeLast();
    if (normalized.isEmpty()) lines.clear();
    return lines;
}

QString FirstLines(const QString& Text, int Count) {
    const QStringList lines = TextLines(Text);
    const qsizetype n = lines.size();
    // A negative Count drops lines from the end: of three lines, -1 keeps two and -5 keeps none.
    const qsizetype keep =
        Count >= 0 ? std::min<qsizetype>(Count, n) : std::max<qsizetype>(0, n + Count);
    return lines.mid(0, keep).join(QLatin1Char('\r'));
}

int CompareByComponentIndex(const QWidget* A, const QWidget* B) {
    // Negative when A comes before B in component order, 0 for the same index. ComponentOffset
    // uses the same difference as a distance from First.
    return ComponentIndex(A) - ComponentIndex(B);
}

int ComponentOffset(const QWidget* Component, const QWidget* First) {
    return CompareByComponentIndex(Component, First);
}

// One option picks the list to search; Default is the fallback handed to the lookup.
QString GetDefaultValue(const QString& Name, const QString& Default) {
    return GetValueStr(FoundationOptions.DefaultValueFromFieldDefaults ? DefaultValues
                                                                       : FactoryValues,
                       Name, Default);
}
