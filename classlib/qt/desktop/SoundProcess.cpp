// The sound process: one playbin, driven by the program's lines on the socket.
#include "desktop/SoundProcess.h"

#include <glib-unix.h>
#include <gst/gst.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../emulated/Sound.h"

namespace cl::backend::qt {

namespace {

using emulated::SoundFailure;

std::string Code(SoundFailure failure) { return std::to_string(static_cast<int>(failure)); }

constexpr unsigned kPlayFlagAudio = 0x2, kPlayFlagSoftVolume = 0x10;
constexpr GstClockTime kOpenTimeout = 10 * GST_SECOND;

struct Sound {
    GstElement* pipeline = nullptr;
    GMainLoop* loop = nullptr;
    int socket = -1;
};

void Say(int socket, const std::string& line) {
    const std::string text = line + "\n";
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t written = ::send(socket, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (written <= 0) return;
        done += static_cast<std::size_t>(written);
    }
}

SoundFailure FailureOf(GstMessage* message) {
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    SoundFailure failure = SoundFailure::Unplayable;
    if (error && error->domain == GST_RESOURCE_ERROR) {
        const bool reading = error->code == GST_RESOURCE_ERROR_NOT_FOUND || error->code == GST_RESOURCE_ERROR_OPEN_READ ||
                             error->code == GST_RESOURCE_ERROR_READ;
        failure = reading ? SoundFailure::FileNotFound : SoundFailure::NoSoundOutput;
    }
    if (error) g_error_free(error);
    return failure;
}

// Opens and prerolls the file.
SoundFailure Open(Sound& sound, const std::string& uri, std::uint32_t startMs) {
    sound.pipeline = gst_element_factory_make("playbin", nullptr);
    if (!sound.pipeline) return SoundFailure::NoPlayer;
    g_object_set(sound.pipeline, "uri", uri.c_str(), "flags", kPlayFlagAudio | kPlayFlagSoftVolume, nullptr);
    GstBus* bus = gst_element_get_bus(sound.pipeline);
    SoundFailure failure = SoundFailure::None;
    if (gst_element_set_state(sound.pipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        failure = SoundFailure::Unplayable;
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, kOpenTimeout, static_cast<GstMessageType>(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR));
    if (!message && failure == SoundFailure::None) failure = SoundFailure::Unplayable;
    else if (message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) failure = FailureOf(message);
    if (message) gst_message_unref(message);
    gst_object_unref(bus);
    if (failure == SoundFailure::None && startMs > 0) {
        gst_element_seek_simple(sound.pipeline, GST_FORMAT_TIME,
                                static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                static_cast<gint64>(startMs) * GST_MSECOND);
        gst_element_get_state(sound.pipeline, nullptr, nullptr, kOpenTimeout);
    }
    return failure;
}

std::uint32_t Milliseconds(gint64 time) { return time > 0 ? static_cast<std::uint32_t>(time / GST_MSECOND) : 0; }

gboolean OnBus(GstBus*, GstMessage* message, gpointer data) {
    auto* sound = static_cast<Sound*>(data);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) Say(sound->socket, "D");
    else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) Say(sound->socket, "F");
    else return G_SOURCE_CONTINUE;
    g_main_loop_quit(sound->loop);
    return G_SOURCE_REMOVE;
}

gboolean OnCommand(gint socket, GIOCondition condition, gpointer data) {
    auto* sound = static_cast<Sound*>(data);
    char command = 0;
    if (!(condition & G_IO_IN) || ::read(socket, &command, 1) != 1) {  // the program closed it
        g_main_loop_quit(sound->loop);
        return G_SOURCE_REMOVE;
    }
    if (command == 'P') {
        gst_element_set_state(sound->pipeline, GST_STATE_PLAYING);
    } else if (command == 'Q') {
        gint64 position = 0;
        gst_element_query_position(sound->pipeline, GST_FORMAT_TIME, &position);
        Say(socket, "Q " + std::to_string(Milliseconds(position)));
    }
    return G_SOURCE_CONTINUE;
}

// Ends with _exit: a process that is no program of ours beyond this.
[[noreturn]] void RunSoundProcess(const std::string& uri, std::uint32_t startMs, int socket) {
    if (!gst_init_check(nullptr, nullptr, nullptr)) {
        Say(socket, "E " + Code(SoundFailure::NoPlayer));
        _exit(0);
    }
    Sound sound;
    sound.socket = socket;
    if (const SoundFailure failure = Open(sound, uri, startMs); failure != SoundFailure::None) {
        Say(socket, "E " + Code(failure));
        _exit(0);
    }
    gint64 duration = 0;
    gst_element_query_duration(sound.pipeline, GST_FORMAT_TIME, &duration);
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    sound.loop = g_main_loop_new(context, FALSE);
    GstBus* bus = gst_element_get_bus(sound.pipeline);
    gst_bus_add_watch(bus, OnBus, &sound);  // on the thread's default context, ours
    gst_object_unref(bus);
    GSource* commands = g_unix_fd_source_new(socket, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR));
    g_source_set_callback(commands, G_SOURCE_FUNC(OnCommand), &sound, nullptr);
    g_source_attach(commands, context);
    Say(socket, "R " + std::to_string(Milliseconds(duration)));
    g_main_loop_run(sound.loop);
    gst_element_set_state(sound.pipeline, GST_STATE_NULL);
    _exit(0);
}

// The program may end without a word (killed, crashed): the kernel then ends its sound
// process too, even one that is stopped or hangs. A program that ended before this
// process could ask has closed its end of the socket already.
void EndWithTheProgram() {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    pollfd program{kSoundProcessSocket, POLLIN, 0};
    if (::poll(&program, 1, 0) == 1 && (program.revents & (POLLHUP | POLLERR))) _exit(0);
}

// The executable's arguments as it was started, read before main has them.
std::vector<std::string> Arguments() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find('\0', at);
        arguments.push_back(all.substr(at, end - at));
        at = end == std::string::npos ? all.size() : end + 1;
    }
    return arguments;
}

// Started as the sound process, the executable plays and ends here, before main, so that
// no part of the program (Qt above all) is ever set up in it; every executable that
// holds the Qt backend, its tests included, can be one.
bool RunAsSoundProcessWhenAsked() {
    const std::vector<std::string> arguments = Arguments();
    if (arguments.size() != 4 || arguments[1] != kSoundProcessArgument) return false;
    EndWithTheProgram();
    RunSoundProcess(arguments[2], static_cast<std::uint32_t>(std::strtoul(arguments[3].c_str(), nullptr, 10)),
                    kSoundProcessSocket);
}

[[maybe_unused]] const bool runsAsSoundProcess = RunAsSoundProcessWhenAsked();

}  // namespace

}  // namespace cl::backend::qt
