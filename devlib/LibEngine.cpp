#include "LibEngine.h"

#include "foundation/CommonTools.h"
#include "foundation/FoundationOptions.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "platform/RadioGroup.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStandardItemModel>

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

// One step of turning a combo's items into a list: keep the next item, insert a new one
// before it, or remove a run of items.
struct TItemStep {
    enum { Keep, Insert, Remove } Kind;
    int Item;  // Insert: the index in the list
    int Count; // Remove: how many
};

bool SameItem(const TObjectString& A, const TObjectString& B) {
    return A.Object == B.Object && A.Text == B.Text;
}

// The steps from Current to Items: an item of the list is kept where it stands next, or later
// (the items before it removed), or else inserted.
QList<TItemStep> ItemSteps(const TObjectStrings& Current, const TObjectStrings& Items) {
    QList<TItemStep> steps;
    qsizetype at = 0;
    for (int i = 0; i < Items.size(); ++i) {
        if (at == Current.size()) {
            steps.append({TItemStep::Insert, i, 0});
            continue;
        }
        if (SameItem(Current[at], Items[i])) {
            steps.append({TItemStep::Keep, i, 0});
            ++at;
            continue;
        }
        qsizetype found = at + 1;
        while (found < Current.size() && !SameItem(Current[found], Items[i]))
            ++found;
        if (found == Current.size()) {
            steps.append({TItemStep::Insert, i, 0});
            continue;
        }
        steps.append({TItemStep::Remove, 0, static_cast<int>(found - at)});
        steps.append({TItemStep::Keep, i, 0});
        at = found + 1;
    }
    if (at < Current.size())
        steps.append({TItemStep::Remove, 0, static_cast<int>(Current.size() - at)});
    return steps;
}

TObjectStrings ComboItems(const QComboBox* Combo) {
    TObjectStrings items;
    items.reserve(Combo->count());
    for (int i = 0; i < Combo->count(); ++i)
        items.append({Combo->itemText(i), ComboObject(Combo, i)});
    return items;
}

} // namespace

void AssignItems(QComboBox* Combo, const TObjectStrings& Items) {
    const QSignalBlocker block(Combo);
    // The forms assign their lists again on every load and change: only what differs changes,
    // a run of new items in one insertion and a run of old ones in one removal.
    auto* model = qobject_cast<QStandardItemModel*>(Combo->model());
    const QList<TItemStep> steps = ItemSteps(ComboItems(Combo), Items);
    int at = 0;
    for (qsizetype s = 0; s < steps.size(); ++s) {
        const TItemStep& step = steps[s];
        if (step.Kind == TItemStep::Keep) {
            ++at;
        } else if (step.Kind == TItemStep::Remove) {
            Combo->model()->removeRows(at, step.Count, Combo->rootModelIndex());
        } else if (!model || Combo->rootModelIndex().isValid()) {
            const TObjectString& item = Items[step.Item];
            Combo->insertItem(at++, item.Text, QVariant::fromValue<qlonglong>(item.Object));
        } else {
            QList<QStandardItem*> run;
            for (; s < steps.size() && steps[s].Kind == TItemStep::Insert; ++s) {
                const TObjectString& item = Items[steps[s].Item];
                auto* row = new QStandardItem(item.Text);
                row->setData(QVariant::fromValue<qlonglong>(item.Object), Qt::UserRole);
                run.append(row);
            }
            --s;
            model->invisibleRootItem()->insertRows(at, run);
            at += static_cast<int>(run.size());
        }
    }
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
