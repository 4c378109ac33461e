// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QMap>

// How a registry keeps its items: by value unless specialised. The action registry keeps
// its actions weakly (HbActionManager.h), so that one dying with its owner reads as null.
template <typename T>
struct HbManagerStorage
{
    using type = T;
};

// A registry of items by integer id; a later insert under an id replaces the earlier item.
// It owns nothing: the items' owners keep them alive. HbManager<QAction *> is the action
// registry.
template <typename T>
class HbManager
{
public:
    HbManager() = default;
    virtual ~HbManager() = default;
    HbManager(const HbManager &) = delete;
    HbManager &operator=(const HbManager &) = delete;

    // One registry per item type, created empty on first use and kept until exit.
    static HbManager<T> *instance()
    {
        static HbManager<T> *manager = new HbManager<T>();
        return manager;
    }

    void insert(int id, const T &item) { m_items.insert(id, item); }
    // The item, or a default-constructed one (null for pointers) when the id is unknown.
    T item(int id) const { return m_items.value(id); }
    bool contains(int id) const { return m_items.contains(id); }
    // Registered ids in ascending order.
    QList<int> ids() const { return m_items.keys(); }

private:
    QMap<int, typename HbManagerStorage<T>::type> m_items;
};
