// The QX391 report number lists: the 200-entry phone pool, each entry carrying the key of the
// report list it belongs to, shown as the read-only numbers edits beside their buttons.
#include "standalone/qx391/QX391Form.h"

#include "foundation/CommonTools.h"
#include "foundation/MAFTools.h"
#include "foundation/Misc.h"
#include "platform/Tag.h"
#include "standalone/common/NumberLists.h"
#include "standalone/common/ReportRules.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

QString Nm(const char* Family, int N) {
    return QLatin1String(Family) + QString::number(N);
}

} // namespace

// ---- the pool in a configuration list -------------------------------------------------------

namespace {

constexpr TPhonePoolVariant QX391Phones = {200, 0xFF, 13, 19};

} // namespace

void TFDevice::LoadPhoneBook(const QStringList& List) {
    LoadListPhones(PhoneBook, List, QX391Phones);
}

void TFDevice::SavePhoneBook(QStringList& List) const {
    // Only used entries are saved; a free one as 0 with empty texts.
    SaveListPhones(PhoneBook, List);
}

// ---- the lists ------------------------------------------------------------------------------

int TFDevice::ListKey(const QLineEdit* NumbersEdit) {
    return GetTag(NumbersEdit) & 0xFF;
}

void TFDevice::MarkPhoneEventChanged(int N) {
    (void)N;
    if (IsUpdating()) return;
    SetModified(true);
    SetConfigValid(false);
}

void TFDevice::SetNumbersGlyph(QPushButton* Button, bool Several) {
    Button->setProperty("Glyph", Several ? 1 : 0);
    Button->setText(Several ? QStringLiteral("..+") : QStringLiteral("..."));
}

void TFDevice::RefreshNumberList(QLineEdit* NumbersEdit, QLineEdit* CodeEdit, QCheckBox* Check,
                                 QPushButton* Button) {
    const int key = ListKey(NumbersEdit);
    QStringList numbers;
    for (const TPhoneEntry& e : PhoneBook)
        if (e.ListKey == key) numbers << e.Number;
    if (Check) Check->setChecked(!numbers.isEmpty() || (CodeEdit && !CodeEdit->text().isEmpty()));
    NumbersEdit->setText(numbers.join(QStringLiteral(", ")));
    SetNumbersGlyph(Button, numbers.size() > 1);
}

void TFDevice::EditEventNumbers(QLineEdit* NumbersEdit, bool UsedValue, QPushButton* Button) {
    const int key = ListKey(NumbersEdit);
    int capacity = static_cast<int>(PhoneBook.size());
    int mine = 0;
    TObjectStrings items;
    for (const TPhoneEntry& e : PhoneBook) {
        if (e.ListKey == 0) continue;
        const QString text = ((e.Number + QLatin1Char('=')).left(14) + e.Name).left(33);
        qsizetype at = -1;
        for (qsizetype i = 0; i < items.size() && at < 0; ++i)
            if (items[i].Text == text) at = i;
        if (at < 0) {
            items.append({text, 0});
            at = items.size() - 1;
        }
        // A number listed for another list is selected as well when this list has it.
        if (e.ListKey == key) {
            items[at].Object = 1;
            ++mine;
        } else {
            --capacity;
        }
    }
    if (mine == 0 && capacity <= 0) {
        ShowError(QStringLiteral("Osiągnięto maksymalną liczbę numerów telefonów."));
        return;
    }
    if (!StandaloneNumbers::EditNumberList(items, capacity,
                                           StandaloneNumbers::TNumberListKind::QX391))
        return;
    QStringList text;
    qsizetype next = 0;
    for (int n = 1; n <= static_cast<int>(PhoneBook.size()); ++n) {
        TPhoneEntry& e = PhoneBook[n - 1];
        if (e.ListKey != key && e.ListKey != 0) continue;
        if (next < items.size()) {
            const QString& line = items[next++].Text;
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            e.ListKey = key;
            e.Number = (eq < 0 ? line : line.left(eq)).left(13);
            e.Name = (eq < 0 ? QString() : line.mid(eq + 1)).left(19);
            e.Used = UsedValue;
            text << e.Number;
            MarkPhoneEventChanged(n);
        } else if (e.ListKey == key) {
            e.ListKey = 0;
            e.Used = false;
            MarkPhoneEventChanged(n);
        }
    }
    NumbersEdit->setText(text.join(QStringLiteral(", ")));
    SetNumbersGlyph(Button, text.size() > 1);
}

void TFDevice::ClearEventNumbers(QLineEdit* NumbersEdit, QPushButton* Button) {
    const int key = ListKey(NumbersEdit);
    for (int n = 1; n <= static_cast<int>(PhoneBook.size()); ++n) {
        TPhoneEntry& e = PhoneBook[n - 1];
        if (e.ListKey != key) continue;
        e.Number.clear();
        e.Used = false;
        e.ListKey = 0;
        MarkPhoneEventChanged(n);
    }
    NumbersEdit->clear();
    SetNumbersGlyph(Button, false);
}

void TFDevice::SetListEntriesUsed(int Key, bool Used) {
    for (int n = 1; n <= static_cast<int>(PhoneBook.size()); ++n) {
        TPhoneEntry& e = PhoneBook[n - 1];
        if (e.ListKey != Key || e.Used == Used) continue;
        e.Used = Used;
        MarkPhoneEventChanged(n);
    }
}

void TFDevice::ApplyReportCheck(QCheckBox* Check, QPushButton* Button, QLineEdit* NumbersEdit,
                                QLineEdit* CodeEdit) {
    CodeEdit->setEnabled(Check->isChecked());
    ApplyDefaultText(CodeEdit);
    Button->setEnabled(Check->isChecked());
    NumbersEdit->setEnabled(Check->isChecked());
    if (!Check->isChecked()) ClearEventNumbers(NumbersEdit, Button);
    SetListEntriesUsed(ListKey(NumbersEdit), Button->isEnabled());
}

// ---- the buttons ----------------------------------------------------------------------------

void TFDevice::ConnectNumberButtons() {
    const auto bind = [this](const QString& ButtonName, const QString& EditName,
                             std::function<bool()> UsedValue) {
        QPushButton* button = Button(ButtonName);
        QLineEdit* edit = Edit(EditName);
        connect(button, &QPushButton::clicked, this,
                [this, button, edit, UsedValue] { EditEventNumbers(edit, UsedValue(), button); });
    };
    for (int n = 1; n <= DeviceCounts.Inputs; ++n) {
        QCheckBox* alarm = Check(Nm("cbWeA", n));
        QPushButton* restore = Button(Nm("bbWeP", n));
        bind(Nm("bbWeA", n), Nm("edSBNumA", n), [alarm] { return alarm->isChecked(); });
        bind(Nm("bbWeP", n), Nm("edSBNumP", n), [restore] { return restore->isEnabled(); });
    }
    for (int n = 1; n <= DeviceCounts.Outputs; ++n) {
        QCheckBox* on = Check(Nm("cbWyA", n));
        QCheckBox* off = Check(Nm("cbWyP", n));
        bind(Nm("bbWyA", n), Nm("edSBNWyA", n), [on] { return on->isChecked(); });
        bind(Nm("bbWyP", n), Nm("edSBNWyP", n), [off] { return off->isChecked(); });
        bind(Nm("bbWyNum", n), Nm("edWyNum", n), [] { return true; });
    }
    const struct {
        const char *Button, *Numbers, *Check, *Code;
    } power[] = {{"bbAV", "edSBNumVA", "cbAV", "edSBKodLong4"},
                 {"bbPV", "edSBNumVP", "cbPV", "edSBKodLong5"},
                 {"bbA230", "edSBNum230A", "cbA230", "edSBKodLong2"},
                 {"bbP230", "edSBNum230P", "cbP230", "edSBKodLong3"}};
    for (const auto& p : power) {
        QPushButton* button = Button(QLatin1String(p.Button));
        bind(QLatin1String(p.Button), QLatin1String(p.Numbers),
             [button] { return button->isEnabled(); });
        QCheckBox* check = Check(QLatin1String(p.Check));
        QLineEdit* numbers = Edit(QLatin1String(p.Numbers));
        QLineEdit* code = Edit(QLatin1String(p.Code));
        connect(check, &QCheckBox::clicked, this, [this, check, button, numbers, code] {
            ApplyReportCheck(check, button, numbers, code);
            OnControlChange(check);
        });
    }
    bind(QStringLiteral("bbTest"), QStringLiteral("edSBNumTest"), [] { return true; });
}
