#pragma once
// Values kept by object in a table of this module: an object's entry goes when it is
// destroyed. Cheaper than a dynamic property, whose every read walks the meta-object's
// properties.
#include <QObject>

#include <unordered_map>

template <typename T> class TObjectTable {
public:
    TObjectTable() = default;
    TObjectTable(const TObjectTable&) = delete;
    TObjectTable& operator=(const TObjectTable&) = delete;
    // A module unloaded before its last objects: their removal finds no table.
    ~TObjectTable() { Gone() = true; }

    // The object's value, or nullptr.
    const T* Find(const QObject* Object) const {
        if (!Object || Gone()) return nullptr;
        const auto it = entries_.find(Object);
        return it != entries_.end() && it->second.Present ? &it->second.Value : nullptr;
    }

    void Set(QObject* Object, T Value) {
        if (!Object || Gone()) return;
        const auto [it, added] = entries_.try_emplace(Object);
        it->second = {std::move(Value), true};
        if (added)
            QObject::connect(Object, &QObject::destroyed, [this, Object] {
                if (!Gone()) entries_.erase(Object);
            });
    }

    // The object's entry stays (with its watch of the object's end), without its value.
    void Remove(const QObject* Object) {
        if (!Object || Gone()) return;
        const auto it = entries_.find(Object);
        if (it != entries_.end()) it->second = {T(), false};
    }

private:
    struct TEntry {
        T Value{};
        bool Present = false;
    };
    static bool& Gone() {
        static bool gone = false;
        return gone;
    }
    std::unordered_map<const QObject*, TEntry> entries_;
};
