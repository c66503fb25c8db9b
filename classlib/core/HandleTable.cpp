#include "HandleTable.h"

#include <unordered_map>

namespace cl::handle_table {
namespace {
template <class Key, class T>
std::unordered_map<Key, T*>& Table() {
    static std::unordered_map<Key, T*> table;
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
