/*
 * Maps names to lists of untyped pointers, with iteration in name order and letter case ignored in
 * lookups. Operations that need an existing list go through ListOf, which throws before anything
 * is changed. Exists asks the map directly, so a missing name is an ordinary answer there.
 */
#include "TNamedLists.h"

#include "platform/Errors.h"

namespace {
[[noreturn]] void NotFound(const QString& name) {
    throw ERangeError(
        (QStringLiteral("TNamedLists: Name \"") + name + QStringLiteral("\" not found"))
            .toStdString());
}
} // namespace

const QList<void*>& TNamedLists::ListOf(const QString& Name) const {
    const auto it = lists_.find(Name);
    if (it == lists_.end()) NotFound(Name);
    return it->second;
}

QList<void*>& TNamedLists::ListOf(const QString& Name) {
    // Borrows the const lookup so both overloads throw alike; dropping const is valid because this
    // object is non-const here.
    return const_cast<QList<void*>&>(static_cast<const TNamedLists*>(this)->ListOf(Name));
}

void TNamedLists::AddList(const QString& Name, const QList<void*>& Items) {
    // emplace leaves an existing entry alone and reports false: with "Ax" present, adding "AX"
    // throws and the first list keeps its items.
    if (!lists_.emplace(Name, Items).second)
        throw EStringListError("String list does not allow duplicates");
}

void TNamedLists::DeleteList(const QString& Name) {
    // Called for its throw alone, since erase would silently accept a missing name.
    ListOf(Name);
    lists_.erase(Name);
}

void* TNamedLists::GetItem(const QString& Name, int Index) const {
    const QList<void*>& list = ListOf(Name);
    if (Index < 0 || Index >= list.size())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(Index).toStdString());
    return list[Index];
}

bool TNamedLists::Exists(const QString& Name) const {
    return lists_.count(Name) != 0;
}

int TNamedLists::Count(const QString& Name) const {
    return static_cast<int>(ListOf(Name).size());
}

void TNamedLists::AddItem(const QString& Name, void* Item) {
    ListOf(Name).append(Item);
}

int TNamedLists::IndexOfItem(const QString& Name, void* Item) const {
    return static_cast<int>(ListOf(Name).indexOf(Item));
}

QStringList TNamedLists::Names() const {
    QStringList names;
    for (const auto& [name, list] : lists_)
        names.append(name);
    return names;
}
