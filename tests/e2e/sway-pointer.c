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
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#include "wlr-virtual-pointer-client-protocol.h"

static struct zwlr_virtual_pointer_manager_v1* manager;

static void Global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    (void)data, (void)version;
    if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
}

static void GlobalRemove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}

static const struct wl_registry_listener registryListener = {Global, GlobalRemove};

static uint32_t NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

/* The numbers COMMAND needs into VALUES; 0, with a message, when they are missing or not numbers. */
static int Arguments(char** argv, int argc, int at, int count, long* values) {
    if (at + count >= argc) {
        fprintf(stderr, "sway-pointer: %s needs %d number(s)\n", argv[at], count);
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        char* end;
        values[i] = strtol(argv[at + 1 + i], &end, 10);
        if (argv[at + 1 + i][0] == '\0' || *end != '\0' || values[i] < 0) {
            fprintf(stderr, "sway-pointer: %s: '%s' is not a number\n", argv[at], argv[at + 1 + i]);
            return 0;
        }
    }
    return 1;
}

int main(int argc, char** argv) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "sway-pointer: no Wayland display (WAYLAND_DISPLAY=%s)\n",
                getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, NULL);
    wl_display_roundtrip(display);
    if (!manager) {
        fprintf(stderr, "sway-pointer: the compositor offers no zwlr_virtual_pointer_manager_v1\n");
        return 1;
    }
    struct zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, NULL);

    for (int i = 1; i < argc;) {
        const char* command = argv[i];
        long v[4];
        const int count = strcmp(command, "move") == 0 ? 4 : 1;
        if (!Arguments(argv, argc, i, count, v)) return 2;
        if (strcmp(command, "move") == 0) {
            zwlr_virtual_pointer_v1_motion_absolute(pointer, NowMs(), (uint32_t)v[0], (uint32_t)v[1], (uint32_t)v[2],
                                                    (uint32_t)v[3]);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (strcmp(command, "press") == 0 || strcmp(command, "release") == 0) {
            zwlr_virtual_pointer_v1_button(pointer, NowMs(), (uint32_t)v[0],
                                           command[0] == 'p' ? WL_POINTER_BUTTON_STATE_PRESSED
                                                             : WL_POINTER_BUTTON_STATE_RELEASED);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (strcmp(command, "sleep") == 0) {
            const struct timespec t = {v[0] / 1000, (v[0] % 1000) * 1000000L};
            nanosleep(&t, NULL);
        } else {
            fprintf(stderr, "sway-pointer: unknown command '%s'\n", command);
            return 2;
        }
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "sway-pointer: the compositor closed the connection at '%s'\n", command);
            return 1;
        }
        i += 1 + count;
    }
    wl_display_disconnect(display);
    return 0;
}
