#pragma once
// Named lists of pointers, sorted by name (letter case ignored), no duplicate names. The
// collection owns the lists, not what their items point to.
#include <QList>
#include <QString>
#include <QStringList>

#include <map>

class TNamedLists {
public:
    TNamedLists() = default;
    TNamedLists(const TNamedLists&) = delete;
    TNamedLists& operator=(const TNamedLists&) = delete;

    // A name already present raises EStringListError.
    void AddList(const QString& Name, const QList<void*>& Items);
    // The operations below raise ERangeError 'TNamedLists: Name "<name>" not found' for a
    // name that is not present.
    void DeleteList(const QString& Name);
    void* GetItem(const QString& Name, int Index) const;
    bool Exists(const QString& Name) const;
    int Count(const QString& Name) const;
    void AddItem(const QString& Name, void* Item);
    int IndexOfItem(const QString& Name, void* Item) const;

    // The names in their sorted order.
    QStringList Names() const;
    int ListCount() const { return static_cast<int>(lists_.size()); }

private:
    struct NoCase {
        bool operator()(const QString& a, const QString& b) const {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        }
    };
    const QList<void*>& ListOf(const QString& Name) const;
    QList<void*>& ListOf(const QString& Name);

    std::map<QString, QList<void*>, NoCase> lists_;
};
