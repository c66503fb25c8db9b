#include "HandleTable.h"

#include <map>

namespace cl::handle_table {
namespace {
// Ordered maps, as every table of the library: a few dozen entries each, and the tree's
// code is in the program already, where hash tables would bring their own along.
template <class Key, class T>
std::map<Key, T*>& Table() {
    static std::map<Key, T*> table;
    return table;
}
template <class Key, class T>
T* Find(Key key) {
    auto& table = Table<Key, T>();
    auto found = table.find(key);
    return found == table.end() ? nullptr : found->second;
}
}  // namespace

void Add(std::uintptr_t handle, TControl* control) { Table<std::uintptr_t, TControl>()[handle] = control; }
void Remove(std::uintptr_t handle) { Table<std::uintptr_t, TControl>().erase(handle); }
TControl* FindControl(std::uintptr_t handle) { return Find<std::uintptr_t, TControl>(handle); }

void AddTimer(unsigned id, TTimer* timer) { Table<unsigned, TTimer>()[id] = timer; }
void RemoveTimer(unsigned id) { Table<unsigned, TTimer>().erase(id); }
TTimer* FindTimer(unsigned id) { return Find<unsigned, TTimer>(id); }

void AddMenu(std::uintptr_t handle, TPopupMenu* menu) { Table<std::uintptr_t, TPopupMenu>()[handle] = menu; }
void RemoveMenu(std::uintptr_t handle) { Table<std::uintptr_t, TPopupMenu>().erase(handle); }
TPopupMenu* FindMenu(std::uintptr_t handle) { return Find<std::uintptr_t, TPopupMenu>(handle); }

}  // namespace cl::handle_table
