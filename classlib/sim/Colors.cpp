// System colours, looked up whenever a window paints.
#include <stdexcept>

#include "World.h"

namespace sim::detail {

namespace {
std::uint32_t Resolve(std::uint32_t color) {
    // A plain colour passes through unchanged, so the table is consulted for system colours alone.
    if (!cl::backend::IsSystemColor(color)) return color;
    const int index = cl::backend::SystemColorIndex(color);
    auto found = TheWorld().systemColors.find(index);
    if (found == TheWorld().systemColors.end())
        throw std::logic_error("sim: no system colour " + std::to_string(index));
    return found->second;
}
}  // namespace

void Paint(Window& window) {
    // Windows of other kinds record 0, but the text colour is resolved for every kind.
    window.paintedColor = window.kind == WindowKind::Form ? Resolve(window.color) : 0;
    window.paintedTextColor = Resolve(window.font.color);
}

}  // namespace sim::detail

namespace sim {

using namespace detail;

void SetSystemColor(int index, std::uint32_t rgb) { TheWorld().systemColors[index] = rgb; }

// Painted colours are stored results: after SetSystemColor the windows keep the old ones until
// they are painted again here.
void SendSystemColorsChanged() {
    for (auto& [handle, window] : TheWorld().windows) Paint(window);
}

}  // namespace sim
