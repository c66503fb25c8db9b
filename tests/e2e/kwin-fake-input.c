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
#include "fake-input-client-protocol.h"
#include "wayland-input-tool.h"

static int Numbers(const char* command) {
    if (strcmp(command, "move") == 0) return 2;
    if (strcmp(command, "press") == 0 || strcmp(command, "release") == 0) return 1;
    if (strcmp(command, "keydown") == 0 || strcmp(command, "keyup") == 0) return 1;
    return -1;
}

static void Send(struct Tool* tool, const char* command, const long* v) {
    struct org_kde_kwin_fake_input* fakeInput = tool->global;
    if (strcmp(command, "move") == 0) {
        org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput, wl_fixed_from_int(v[0]), wl_fixed_from_int(v[1]));
    } else if (strcmp(command, "press") == 0 || strcmp(command, "release") == 0) {
        org_kde_kwin_fake_input_button(fakeInput, (uint32_t)v[0],
                                       command[0] == 'p' ? WL_POINTER_BUTTON_STATE_PRESSED
                                                         : WL_POINTER_BUTTON_STATE_RELEASED);
    } else {
        org_kde_kwin_fake_input_keyboard_key(fakeInput, (uint32_t)v[0],
                                             strcmp(command, "keydown") == 0 ? WL_KEYBOARD_KEY_STATE_PRESSED
                                                                             : WL_KEYBOARD_KEY_STATE_RELEASED);
    }
}

int main(int argc, char** argv) {
    struct Tool tool = {"kwin-fake-input", &org_kde_kwin_fake_input_interface, 4, NULL, 0, Numbers, Send};
    struct wl_display* display = ToolConnect(&tool);
    if (!display) return 1;
    if (tool.boundVersion < 4) {
        fprintf(stderr, "kwin-fake-input: the compositor's fake input is version %u, keys need 4\n", tool.boundVersion);
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(tool.global, "pauzaro-e2e", "end-to-end tests");
    return ToolRun(&tool, display, argc, argv);
}
