/* What the test sessions' small input clients share: a connection to the compositor with the
 * one global of its protocol bound, and the reading of their command lines, COMMAND NUMBER...
 * each command sent and in the compositor's hands before the next. "sleep MS", a pause as
 * between a person's moves, is every tool's. */
#ifndef WAYLAND_INPUT_TOOL_H
#define WAYLAND_INPUT_TOOL_H

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

enum { kMostNumbers = 4 };

struct Tool {
    const char* name;                     /* in its messages */
    const struct wl_interface* interface; /* the global it needs */
    uint32_t version;                     /* the highest version of it the tool speaks */
    void* global;                         /* bound once connected */
    uint32_t boundVersion;
    /* How many numbers COMMAND takes, at most kMostNumbers; -1 for a command it does not know. */
    int (*numbers)(const char* command);
    /* Sends COMMAND with its numbers. */
    void (*send)(struct Tool* tool, const char* command, const long* values);
};

static void ToolGlobal(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    struct Tool* tool = data;
    if (strcmp(interface, tool->interface->name) != 0) return;
    tool->boundVersion = version < tool->version ? version : tool->version;
    tool->global = wl_registry_bind(registry, name, tool->interface, tool->boundVersion);
}

static void ToolGlobalRemove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}

/* The compositor with the tool's global bound; NULL, with a message, when either is missing. */
static struct wl_display* ToolConnect(struct Tool* tool) {
    static const struct wl_registry_listener listener = {ToolGlobal, ToolGlobalRemove};
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "%s: no Wayland display (WAYLAND_DISPLAY=%s)\n", tool->name,
                getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "");
        return NULL;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, tool);
    wl_display_roundtrip(display);
    if (!tool->global) {
        fprintf(stderr, "%s: the compositor offers no %s\n", tool->name, tool->interface->name);
        wl_display_disconnect(display);
        return NULL;
    }
    return display;
}

/* The numbers of the command at AT into VALUES; 0, with a message, when they are missing or not numbers. */
static int ToolNumbers(const struct Tool* tool, char** argv, int argc, int at, int count, long* values) {
    if (at + count >= argc) {
        fprintf(stderr, "%s: %s needs %d number(s)\n", tool->name, argv[at], count);
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        const char* text = argv[at + 1 + i];
        char* end;
        values[i] = strtol(text, &end, 10);
        if (text[0] == '\0' || *end != '\0' || values[i] < 0) {
            fprintf(stderr, "%s: %s: '%s' is not a number\n", tool->name, argv[at], text);
            return 0;
        }
    }
    return 1;
}

/* Runs the command line's commands: 0 when the compositor took them all, 1 when it closed the
 * connection, 2 on a command wrongly given. */
static int ToolRun(struct Tool* tool, struct wl_display* display, int argc, char** argv) {
    for (int i = 1; i < argc;) {
        const char* command = argv[i];
        const int count = strcmp(command, "sleep") == 0 ? 1 : tool->numbers(command);
        long values[kMostNumbers];
        if (count < 0 || count > kMostNumbers) {
            fprintf(stderr, "%s: unknown command '%s'\n", tool->name, command);
            return 2;
        }
        if (!ToolNumbers(tool, argv, argc, i, count, values)) return 2;
        if (strcmp(command, "sleep") == 0) {
            const struct timespec pause = {values[0] / 1000, (values[0] % 1000) * 1000000L};
            nanosleep(&pause, NULL);
        } else {
            tool->send(tool, command, values);
        }
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "%s: the compositor closed the connection at '%s'\n", tool->name, command);
            return 1;
        }
        i += 1 + count;
    }
    wl_display_disconnect(display);
    return 0;
}

#endif
