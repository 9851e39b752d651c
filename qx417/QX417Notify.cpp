// Notification rows: the decoding of the notification kinds, the enabling of a row, and the
// phone-number list of a row in the phone book.
#include "QX417Form.h"

#include "QX417Defs.h"
#include "foundation/LSBNum.h"
#include "foundation/ModTools.h"
#include "platform/Components.h"
#include "platform/Tag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int NumberLength = 13;
constexpr int DescriptionLength = 19;

// Returns a reference into the entry, so flags set or cleared through it change the phone book
// itself. Any number besides 0 and 1 selects RightsSet; the callers use 2 for it.
TFlagCollection& SetOf(TPhoneEntry& Entry, int Set) {
    switch (Set) {
    case 0:
        return Entry.MonitoringSet;
    case 1:
        return Entry.UserSet;
    default:
        return Entry.RightsSet;
    }
}

// The low byte of the tag is the row's flag number inside the sets, 0 to 255. Higher tag bits
// carry other data such as tfSelfHandled, so the mask is needed.
int ListIndex(const QWidget* PhonesEdit) {
    return GetTag(PhonesEdit) & 0xFF;
}

// The set a phone-list edit belongs to, by its name.
int SetOfEdit(const QString& Name) {
    // Prefixes are compared case-sensitively, so edEvSBCLn and edEvSBCln both need an entry. A
    // name that fits neither table, such as one starting with edSBNWyA_, falls through to the
    // monitoring set 0.
    static const char* const userKeys[] = {"edSBClnNum", "edEvSBCLn", "edEvSBCln"};
    static const char* const rightKeys[] = {"edWyNum",
                                            "edSBNumZdalny",
                                            "edSBNumNasluch",
                                            "edSBNumDownloading",
                                            "edSBNumRetransmSMS",
                                            "edSBNumOdsylanieSMS"};
    for (const char* k : userKeys)
        if (Name.startsWith(QLatin1String(k))) return 1;
    for (const char* k : rightKeys)
        if (Name.startsWith(QLatin1String(k))) return 2;
    return 0;
}

// The parts of a row by the key of its phone-list edit: its button, direction box and code
// edit (family keys end in "_"; the rows of single controls have no box).
struct TRowParts {
    const char* Edit;
    const char* Button;
    const char* Box;
    const char* Code;
};
// No key is the beginning of another, so the order of the rows does not matter and
// RefreshListPhones can stop at the first match. A new key has to keep this.
const TRowParts RowParts[] = {
    {"edSBNumA_", "bbWeA_", "cbWeA_", "edSBLongWeA_"},
    {"edSBNumP_", "bbWeP_", "cbWeP_", "edSBLongWeP_"},
    {"edSBClnNumA_", "bbClnWeA_", "cbClnWeA_", nullptr},
    {"edSBClnNumP_", "bbClnWeP_", "cbClnWeP_", nullptr},
    {"edSBNWyA_", "bbWyA_", "cbWyA_", "edSBLongWyA_"},
    {"edSBNWyP_", "bbWyP_", "cbWyP_", "edSBLongWyP_"},
    {"edSBClnNumWyA_", "bbClnWyA_", "cbClnWyA_", nullptr},
    {"edSBClnNumWyP_", "bbClnWyP_", "cbClnWyP_", nullptr},
    {"edWyNum_", "bbWyNum_", nullptr, nullptr},
    {"edEvSBMon_", "bbEvMon_", nullptr, nullptr},
    {"edEvSBCLn_", "bbEvCln_", nullptr, nullptr},
    {"edSBNumDownloading", "bbDownloading", nullptr, nullptr},
};

QIcon GlyphIcon(int Picture) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // Picture 1 draws a green bar at x = 2; picture 2 adds a dark green one at x = 7, overlapping
    // the first. For 0 the loop draws nothing, and the bar below stays hollow because the painter
    // starts without a brush.
    for (int m = 0; m < Picture; ++m) {
        painter.setBrush(m ? Qt::darkGreen : Qt::green);
        painter.drawRect(2 + 5 * m, 2, 6, 11);
    }
    if (Picture == 0) painter.drawRect(4, 2, 6, 11);
    return QIcon(pixmap);
}

} // namespace

// The low three bits and the bits of 0x18 are read independently. Low value 1 is Clip alone, 2 and
// 3 are Clip with Sms, 4 is Sms alone, and 0 or 5 to 7 give neither. For example 10 is 8 + 2, so
// all three flags come out true, while 8 gives Gprs alone.
void TFDevice::DecodeMonitoringKind(int Value, bool& Gprs, bool& Clip, bool& Sms) {
    const int low = Value & 7;
    Gprs = (Value & 0x18) != 0;
    Clip = low >= 1 && low <= 3;
    Sms = low >= 2 && low <= 4;
}

// At most one flag comes out true. Sms stands before the last flag here, unlike in
// DecodeMonitoringKind, and UpdateNotificationRow passes its clip variable last, so user kind 2
// arrives there as clip without sms.
void TFDevice::DecodeUserKind(int Value, bool& Gprs, bool& Sms, bool& ClipSms) {
    Gprs = false;
    Sms = Value == 1;
    ClipSms = Value == 2;
}

// Tests isHidden() instead of isVisible(), so a combo on a tab page that is not in front still
// counts. A missing or hidden combo, or one without a value, reads as 0, for which both decoders
// leave every flag false.
int TFDevice::GetKind(QComboBox* Combo) const {
    int64_t value = 0;
    if (!Combo || Combo->isHidden() || !GetComboObject(Combo, value)) return 0;
    return static_cast<int>(value);
}

// The steps build on each other: the kind decides whether the box is usable, then the box gates
// the code edit and the phone list. Any of the four control pointers may be null. With the box
// ticked, monitoring kind 1 opens the phone list but not the code edit; kind 8 opens the code edit
// and empties the phone list.
void TFDevice::UpdateNotificationRow(bool User, int Kind, QLineEdit* PhonesEdit,
                                     QPushButton* Button, QLineEdit* CodeEdit, QCheckBox* Box) {
    // 1.
    bool gprs = false, clip = false, sms = false;
    if (User)
        DecodeUserKind(Kind, gprs, sms, clip);
    else
        DecodeMonitoringKind(Kind, gprs, clip, sms);
    // 2.
    if (Box) {
        Box->setEnabled(gprs || clip || sms);
        if (!(gprs || clip || sms)) Box->setChecked(false); // not isEnabled(): the form may be off
    }
    // A row without a box counts as ticked, so its kind alone decides. The state is read after the
    // step above, which may just have unticked the box.
    const bool checked = !Box || Box->isChecked();
    // 3.
    if (!User && CodeEdit) {
        const bool on = (gprs || sms) && checked;
        CodeEdit->setEnabled(on);
        CodeEdit->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
        QPalette palette = CodeEdit->palette();
        palette.setColor(QPalette::Base, on ? palette.color(QPalette::Window).lighter(120)
                                            : palette.color(QPalette::Button));
        if (on) palette.setColor(QPalette::Base, Qt::white);
        CodeEdit->setPalette(palette);
        // Has to follow setEnabled(), because the result depends on the enabled state: an empty
        // edit that is on gets its default, one that is off loses its text.
        FillDefaultIfEnabled(CodeEdit);
    }
    // 4, 5.
    const bool phones = (User ? (Kind == 1 || Kind == 2) : (clip || sms)) && checked;
    if (Button) Button->setEnabled(phones);
    if (PhonesEdit) PhonesEdit->setEnabled(phones);
    // Switching a row off removes its flags from the phone book, not just the displayed number, so
    // ticking the box again starts from an empty list.
    if (!phones && PhonesEdit) ClearListPhones(User ? 1 : 0, PhonesEdit, Button);
    // 6.
    if (PhonesEdit) MarkListPhonesChanged(ListIndex(PhonesEdit));
}

// The dialog works on a copy of the phone book, and the entries are written back after it is
// accepted; any other result leaves them as they were. PhonesEdit must not be null, while Panel
// and Button may be.
void TFDevice::EditListPhones(int Set, QLineEdit* PhonesEdit, QWidget* Panel, QPushButton* Button) {
    // 1, 2.
    const int index = ListIndex(PhonesEdit);
    TObjectStrings lines;
    for (TPhoneEntry& entry : PhoneBook) {
        const TFlagCollection& set = SetOf(entry, Set);
        int64_t flags = 0;
        // Bit 0 marks a number used by this row, bit 1 one for which AnyOtherSet() reports another
        // use. Bit 0 is also how the choice is read back afterwards.
        if (set.IsSet(index)) flags |= 1;
        if (set.AnyOtherSet(index)) flags |= 2;
        lines.append({entry.Number + QLatin1Char('=') + entry.Description, flags});
    }
    // 3, 4.
    const QString familyKey = FamilyKey(PhonesEdit->objectName());
    const bool family = Families.Exists(familyKey);
    const int result = EditNumberList(lines, PhoneBookSize, family);
    if (result != NumberListOK && result != NumberListMultiple) return;
    // 5.
    for (int e = 0; e < PhoneBookSize && e < lines.size(); ++e) {
        const QString& line = lines[e].Text;
        const int eq = line.indexOf(QLatin1Char('='));
        // The split is at the first '=', so a description may contain one itself: "123=A=B"
        // becomes 123 and "A=B". A line without '=' is all number. The parts are cut to 13 and 19
        // characters.
        PhoneBook[e].Number = (eq < 0 ? line : line.left(eq)).left(NumberLength);
        PhoneBook[e].Description = (eq < 0 ? QString() : line.mid(eq + 1)).left(DescriptionLength);
    }
    // 6.
    auto apply = [&](int Index) {
        for (int e = 0; e < PhoneBookSize && e < lines.size(); ++e) {
            TFlagCollection& set = SetOf(PhoneBook[e], Set);
            const bool wanted = lines[e].Object & 1;
            if (wanted == set.IsSet(Index)) continue;
            if (wanted)
                set.SetFlag(Index);
            else
                set.ClearFlag(Index);
            PhoneBook[e].Changed = true;
            SetModified(true);
        }
    };
    if (result == NumberListOK) {
        apply(index);
    } else {
        const int count = family ? Families.Count(familyKey) : 0;
        for (int i = 0; i < count; ++i) {
            QWidget* edit = MemberOf(PhonesEdit, i);
            QWidget* button = Button ? MemberOf(Button, i) : nullptr;
            if (Panel && !IsInside(edit, Panel)) continue;
            // UpdateNotificationRow switches the button and the phone edit together, so a disabled
            // button means the row takes no numbers now and must not receive flags from its
            // family.
            if (button && !button->isEnabled()) continue;
            apply(ListIndex(edit));
        }
    }
    // 7.
    RefreshListPhones();
}

void TFDevice::ClearListPhones(int Set, QLineEdit* PhonesEdit, QPushButton* Button) {
    const int index = ListIndex(PhonesEdit);
    for (TPhoneEntry& entry : PhoneBook) {
        TFlagCollection& set = SetOf(entry, Set);
        if (!set.IsSet(index)) continue;
        set.ClearFlag(index);
        entry.Changed = true;
        SetModified(true);
    }
    PhonesEdit->clear();
    PhonesEdit->setToolTip(QString());
    SetPhoneButtonGlyph(Button, 0);
}

// Looks for the index in the monitoring and user sets alike, whichever kind of row called. The
// entry is marked even during an update lock, but the modified state and Complete are touched only
// outside one, so a load does not count as an edit here.
void TFDevice::MarkListPhonesChanged(int Index) {
    for (TPhoneEntry& entry : PhoneBook) {
        if (!entry.MonitoringSet.IsSet(Index) && !entry.UserSet.IsSet(Index)) continue;
        entry.Changed = true;
        if (!IsUpdateLocked()) {
            SetModified(true);
            Complete = false;
        }
    }
}

void TFDevice::SetPhoneButtonGlyph(QPushButton* Button, int Count) {
    if (!Button) return;
    const int picture = Count <= 0 ? 0 : Count == 1 ? 1 : 2;
    Button->setProperty("Glyph", picture);
    Button->setIcon(GlyphIcon(picture));
}

void TFDevice::FillDefaultIfEnabled(QLineEdit* Control) {
    if (!Control) return;
    if (Control->isEnabled() && !Control->isHidden()) {
        if (Control->text().isEmpty())
            Control->setText(GetDefaultValue(Control->objectName(), QString()));
    } else {
        Control->clear();
    }
}

void TFDevice::RefreshListPhones() {
    for (QWidget* w : FormComponents(this)) {
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (!edit || !edit->isReadOnly() || !(GetTag(edit) & tfSelfHandled)) continue;
        const QString name = edit->objectName();
        const int set = SetOfEdit(name);
        const int index = ListIndex(edit);
        QStringList numbers;
        for (TPhoneEntry& entry : PhoneBook)
            if (SetOf(entry, set).IsSet(index)) numbers.append(entry.Number);
        {
            // The text is derived from the phone book, so it is set without signals. The edit
            // shows the first number, or nothing for an empty list; the tooltip below holds them
            // all.
            const QSignalBlocker block(edit);
            edit->setText(numbers.value(0));
        }
        edit->setToolTip(numbers.join(QLatin1Char('\n')));
        for (const TRowParts& parts : RowParts) {
            const QString key = QLatin1String(parts.Edit);
            const bool family = key.endsWith(QLatin1Char('_'));
            if (family ? !name.startsWith(key) : name != key) continue;
            // What follows the key selects the row: edSBNWyA_2 leaves "2", which leads to bbWyA_2,
            // cbWyA_2 and edSBLongWyA_2. A key without the final "_" must equal the whole name and
            // leaves no suffix.
            const QString member = family ? name.mid(key.size()) : QString();
            SetPhoneButtonGlyph(
                qobject_cast<QPushButton*>(Control(QLatin1String(parts.Button) + member)),
                static_cast<int>(numbers.size()));
            if (!parts.Box) break;
            auto* box = qobject_cast<QCheckBox*>(Control(QLatin1String(parts.Box) + member));
            auto* code = parts.Code
                             ? qobject_cast<QLineEdit*>(Control(QLatin1String(parts.Code) + member))
                             : nullptr;
            // The box is deduced from the content: a number or a code text is enough to tick it,
            // so a row that has just a code stays on.
            if (box) box->setChecked(!numbers.isEmpty() || (code && !code->text().isEmpty()));
            break;
        }
    }
}
