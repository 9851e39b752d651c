#include "LibEngine.h"

#include "foundation/CommonTools.h"
#include "foundation/FoundationOptions.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "platform/RadioGroup.h"

#include <QComboBox>
#include <QSignalBlocker>

void SetLibraryEngineOptions(uint32_t Interface) {
    FoundationOptions.Int32ListValues = true;
    FoundationOptions.NoTextOrCalcControls = true;
    FoundationOptions.RadioGroupItemObjects = Interface == 6;
    FoundationOptions.CursorScreenOnly = true;
    // Loaded edit values keep no control characters, as in the programs.
    FoundationOptions.EditValuesRaw = false;
    FoundationOptions.HexTextSigned = true;
    FoundationOptions.DecimalTextKeepsFirst = true;
    FoundationOptions.ComboPrintsText = true;
    FoundationOptions.TableTitlesLinesAhead = 1;
}

void AddValueByte(QStringList& List, const QString& Name, uint8_t Value) {
    AddValueInt(List, Name, Value);
}

QString GetFieldDefaultText(const QString& Name, const QString& Default) {
    return GetValueStr(DefaultValues, Name, Default);
}

int IndexOfObjectDef(const QComboBox* Items, int64_t Value, int Default) {
    return IndexOfObjectOr(Items, Value, Default);
}

int IndexOfObjectDef(const TRadioGroup* Items, int64_t Value, int Default) {
    return IndexOfObjectOr(Items, Value, Default);
}

int IndexOfObjectDef(const TObjectStrings& Items, int64_t Value, int Default) {
    for (qsizetype i = 0; i < Items.size(); ++i)
        if (Items[i].Object == Value) return static_cast<int>(i);
    return Default;
}

TObjectStrings& IndexedItems() {
    static TObjectStrings items;
    return items;
}

void SetIndexedItems(const QString& Text) {
    TObjectStrings& items = IndexedItems();
    items.clear();
    const QStringList lines = TextLines(Text);
    for (qsizetype i = 0; i < lines.size(); ++i)
        items.append({lines[i], i});
}

namespace {

bool IsItem(const QComboBox* Combo, int Index, const TObjectString& Item) {
    return ComboObject(Combo, Index) == Item.Object && Combo->itemText(Index) == Item.Text;
}

int FindItem(const QComboBox* Combo, int From, const TObjectString& Item) {
    for (int i = From; i < Combo->count(); ++i)
        if (IsItem(Combo, i, Item)) return i;
    return -1;
}

} // namespace

void AssignItems(QComboBox* Combo, const TObjectStrings& Items) {
    const QSignalBlocker block(Combo);
    // The forms assign their lists again on every load and change: only what differs changes.
    // The items before at are those of the list.
    int at = 0;
    for (const TObjectString& item : Items) {
        if (at < Combo->count() && !IsItem(Combo, at, item)) {
            const int found = FindItem(Combo, at + 1, item);
            if (found < 0)
                Combo->insertItem(at, item.Text, QVariant::fromValue<qlonglong>(item.Object));
            else
                for (int i = at; i < found; ++i)
                    Combo->removeItem(at);
        } else if (at == Combo->count()) {
            AddComboItem(Combo, item.Text, item.Object);
        }
        ++at;
    }
    while (Combo->count() > at)
        Combo->removeItem(at);
    Combo->setCurrentIndex(Items.isEmpty() ? -1 : 0);
}

QString ToSmsText(const QString& Text) {
    QString result = PolishToPlain(Text);
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        const bool kept = (u >= u' ' && u <= u'Z') || u == u'_' || (u >= u'a' && u <= u'z');
        if (!kept) c = QLatin1Char(' ');
    }
    return result;
}

void OverwriteKeyPress(QLineEdit* Sender, QChar& Key, const QString& Allowed) {
    OverwriteKeyPress(Sender, Key, Allowed, true);
}

void InstallOverwriteKeys(QLineEdit* Edit, const QString& Allowed) {
    InstallOverwriteKeys(Edit, Allowed, true);
}
