/* kwin-fake-input COMMAND... : a person's pointer and keyboard on KWin's Wayland session, through
 * KWin's own fake input protocol (org_kde_kwin_fake_input, plasma-wayland-protocols), so that the
 * compositor routes them as it routes a real device's: to the window under the pointer or with
 * the keyboard, native Wayland or XWayland alike.
 *
 *   move X Y        the pointer to X,Y on the screen (logical pixels)
 *   press BUTTON    a button down (Linux input codes: 272 left, 273 right)
 *   release BUTTON  that button up
 *   keydown KEY     a key down (Linux input codes: 28 Return, 14 BackSpace)
 *   keyup KEY       that key up
 *   sleep MS        a pause, as between a person's two clicks
 *
 * Each command reaches the compositor before the next is sent. The header and the code of the
 * protocol come from wayland-scanner (tests/e2e/sessions/kde-wayland.sh builds it). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#include "fake-input-client-protocol.h"

static struct org_kde_kwin_fake_input* fakeInput;
static uint32_t fakeInputVersion;

static void Global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0) {
        fakeInputVersion = version < 4 ? version : 4;
        fakeInput = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, fakeInputVersion);
    }
}

static void GlobalRemove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}

static const struct wl_registry_listener registryListener = {Global, GlobalRemove};

static int Number(const char* text, long* value) {
    char* end;
    *value = strtol(text, &end, 10);
    return text[0] != '\0' && *end == '\0';
}

static void Pause(long ms) {
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&t, NULL);
}

/* The numbers COMMAND needs into VALUES; 0, with a message, when they are missing or not numbers. */
static int Arguments(char** argv, int argc, int at, int count, long* values) {
    if (at + count >= argc) {
        fprintf(stderr, "kwin-fake-input: %s needs %d number(s)\n", argv[at], count);
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        if (!Number(argv[at + 1 + i], &values[i])) {
            fprintf(stderr, "kwin-fake-input: %s: '%s' is not a number\n", argv[at], argv[at + 1 + i]);
            return 0;
        }
    }
    return 1;
}

int main(int argc, char** argv) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "kwin-fake-input: no Wayland display (WAYLAND_DISPLAY=%s)\n",
                getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, NULL);
    wl_display_roundtrip(display);
    if (!fakeInput) {
        fprintf(stderr, "kwin-fake-input: the compositor offers no org_kde_kwin_fake_input\n");
        return 1;
    }
    if (fakeInputVersion < 4) {
        fprintf(stderr, "kwin-fake-input: the compositor's fake input is version %u, keys need 4\n", fakeInputVersion);
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fakeInput, "pauzaro-e2e", "end-to-end tests");

    for (int i = 1; i < argc;) {
        const char* command = argv[i];
        long v[2];
        int count = strcmp(command, "move") == 0 ? 2 : 1;
        if (!Arguments(argv, argc, i, count, v)) return 2;
        if (strcmp(command, "move") == 0) {
            org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput, wl_fixed_from_int(v[0]), wl_fixed_from_int(v[1]));
        } else if (strcmp(command, "press") == 0 || strcmp(command, "release") == 0) {
            org_kde_kwin_fake_input_button(fakeInput, (uint32_t)v[0],
                                           command[0] == 'p' ? WL_POINTER_BUTTON_STATE_PRESSED
                                                             : WL_POINTER_BUTTON_STATE_RELEASED);
        } else if (strcmp(command, "keydown") == 0 || strcmp(command, "keyup") == 0) {
            org_kde_kwin_fake_input_keyboard_key(fakeInput, (uint32_t)v[0],
                                                 strcmp(command, "keydown") == 0 ? WL_KEYBOARD_KEY_STATE_PRESSED
                                                                                 : WL_KEYBOARD_KEY_STATE_RELEASED);
        } else if (strcmp(command, "sleep") == 0) {
            Pause(v[0]);
        } else {
            fprintf(stderr, "kwin-fake-input: unknown command '%s'\n", command);
            return 2;
        }
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "kwin-fake-input: the compositor closed the connection at '%s'\n", command);
            return 1;
        }
        i += 1 + count;
    }
    wl_display_disconnect(display);
    return 0;
}
