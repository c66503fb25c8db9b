// Which library object stands behind a platform handle or timer id, so that events
// coming back through the seam reach their object.
#pragma once

#include <cstdint>

namespace cl {

class TControl;
class TTimer;
class TPopupMenu;

namespace handle_table {
void Add(std::uintptr_t handle, TControl* control);
void Remove(std::uintptr_t handle);
TControl* FindControl(std::uintptr_t handle);

void AddTimer(unsigned id, TTimer* timer);
void RemoveTimer(unsigned id);
TTimer* FindTimer(unsigned id);

void AddMenu(std::uintptr_t handle, TPopupMenu* menu);
void RemoveMenu(std::uintptr_t handle);
TPopupMenu* FindMenu(std::uintptr_t handle);
}  // namespace handle_table

}  // namespace cl
