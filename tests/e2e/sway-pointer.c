/* sway-pointer COMMAND... : a person's pointer on a wlroots compositor's Wayland session (sway),
 * through wlroots' virtual pointer protocol, so that the compositor routes it as it routes a real
 * mouse: it focuses the window clicked, and the window under the pointer gets the press, native
 * Wayland or XWayland alike. A headless sway has no pointer of its own.
 *
 *   move X Y W H    the pointer to X,Y on a layout of W by H logical pixels
 *   press BUTTON    a button down (Linux input codes: 272 left, 273 right)
 *   release BUTTON  that button up
 *   sleep MS        a pause, as between a person's moves
 *
 * Each command reaches the compositor before the next is sent. The header and the code of the
 * protocol come from wayland-scanner (tests/e2e/sessions/sway.sh builds it). */
#include "wayland-input-tool.h"
#include "wlr-virtual-pointer-client-protocol.h"

static struct zwlr_virtual_pointer_v1* pointer;

static uint32_t NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

static int Numbers(const char* command) {
    if (strcmp(command, "move") == 0) return 4;
    if (strcmp(command, "press") == 0 || strcmp(command, "release") == 0) return 1;
    return -1;
}

static void Send(struct Tool* tool, const char* command, const long* v) {
    (void)tool;
    if (strcmp(command, "move") == 0) {
        zwlr_virtual_pointer_v1_motion_absolute(pointer, NowMs(), (uint32_t)v[0], (uint32_t)v[1], (uint32_t)v[2],
                                                (uint32_t)v[3]);
    } else {
        zwlr_virtual_pointer_v1_button(pointer, NowMs(), (uint32_t)v[0],
                                       command[0] == 'p' ? WL_POINTER_BUTTON_STATE_PRESSED
                                                         : WL_POINTER_BUTTON_STATE_RELEASED);
    }
    zwlr_virtual_pointer_v1_frame(pointer);
}

int main(int argc, char** argv) {
    struct Tool tool = {"sway-pointer", &zwlr_virtual_pointer_manager_v1_interface, 1, NULL, 0, Numbers, Send};
    struct wl_display* display = ToolConnect(&tool);
    if (!display) return 1;
    pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(tool.global, NULL);
    return ToolRun(&tool, display, argc, argv);
}
