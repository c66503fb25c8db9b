// A session manager of the smallest kind, for the log-out scenario: it speaks XSMP as the
// desktops' session managers do (xfce4-session, ksmserver, gnome-session, mate-session).
// It prints "SESSION_MANAGER=<address>" on stdout, then on stderr one line per thing a
// client does, with the milliseconds since its start. On SIGUSR1 it logs out: it asks the
// registered client to save itself for a shutdown (any interaction allowed), then tells
// it to die once it has saved, and waits for it to close the connection.
//
// Exit status: 0 once the client has gone, 1 when the session manager cannot start, 2
// when the client is still there LIMIT seconds after the request (argument 1; 10).
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

// Milliseconds are counted on the monotonic clock, so a change of the wall clock distorts neither
// the log nor the limit.
static long started;
static long Now(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000 + now.tv_nsec / 1000000 - started;
}
#define SAY(...)                                        \
    do {                                                \
        fprintf(stderr, "%ld ms: ", Now());             \
        fprintf(stderr, __VA_ARGS__);                   \
        fputc('\n', stderr);                            \
    } while (0)

static SmsConn client;
// Written by the signal handler and read by the loop in main, hence volatile sig_atomic_t.
static volatile sig_atomic_t logOutAsked;
static int saved, gone;

// Gives the client a fresh ID even when it names a previous one. Returning 1 accepts the
// registration; 0 would tell SMlib that the previous ID is not valid.
static Status RegisterClient(SmsConn connection, SmPointer data, char* previousId) {
    (void)data;
    SmsRegisterClientReply(connection, SmsGenerateClientID(connection));
    SAY("client registered");
    free(previousId);
    return 1;
}

static void InteractRequest(SmsConn connection, SmPointer data, int dialogType) {
    (void)data;
    SAY("client asks to interact (dialog type %d)", dialogType);
    // Permission is given at once: a client that asked to interact has to wait for this message
    // before it shows its dialog, and its save waits with it.
    SmsInteract(connection);
}

// The cancel flag is only logged. The phase stays as it is, so main still sends the die message
// once the save is reported.
static void InteractDone(SmsConn connection, SmPointer data, Bool cancelShutdown) {
    (void)connection, (void)data;
    SAY("client done interacting, cancels the shutdown: %d", cancelShutdown);
}

static void SaveYourselfRequest(SmsConn connection, SmPointer data, int saveType, Bool shutdown, int interactStyle,
                                Bool fast, Bool global) {
    (void)connection, (void)data, (void)saveType, (void)shutdown, (void)interactStyle, (void)fast, (void)global;
}

// Phase 2 is for clients that must save after the others have finished; with a single client
// tracked there is nothing to wait for.
static void SaveYourselfPhase2Request(SmsConn connection, SmPointer data) {
    (void)data;
    SmsSaveYourselfPhase2(connection);
}

// A failed save counts as well: success is logged, and saved lets main move on to SmsDie either
// way.
static void SaveYourselfDone(SmsConn connection, SmPointer data, Bool success) {
    (void)connection, (void)data;
    SAY("client saved, success: %d", success);
    saved = 1;
}

static void CloseConnection(SmsConn connection, SmPointer data, int count, char** reasons) {
    (void)data;
    SAY("client closed its connection");
    SmFreeReasons(count, reasons);
    SmsCleanUp(connection);
    gone = 1;
}

static void SetProperties(SmsConn connection, SmPointer data, int count, SmProp** properties) {
    (void)connection, (void)data;
    for (int i = 0; i < count; ++i) {
        if (!strcmp(properties[i]->name, SmRestartStyleHint) && properties[i]->num_vals == 1)
            SAY("client's restart style hint: %d", *(unsigned char*)properties[i]->vals[0].value);
        SmFreeProperty(properties[i]);
    }
    free(properties);
}

static void DeleteProperties(SmsConn connection, SmPointer data, int count, char** names) {
    (void)connection, (void)data;
    for (int i = 0; i < count; ++i) free(names[i]);
    free(names);
}

// SetProperties keeps nothing, so the answer is an empty list; it must still be sent, as the
// client waits for a reply.
static void GetProperties(SmsConn connection, SmPointer data) {
    (void)data;
    SmsReturnProperties(connection, 0, NULL);
}

// SMlib calls this when a client opens the session protocol. The mask bits say which callbacks are
// filled in, so a callback added or removed below needs its bit changed too.
static Status NewClient(SmsConn connection, SmPointer data, unsigned long* mask, SmsCallbacks* callbacks,
                        char** failureReason) {
    (void)data, (void)failureReason;
    client = connection;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = DeleteProperties;
    callbacks->get_properties.callback = GetProperties;
    return 1;
}

// Clients of the test run on this machine only: no authentication.
static Bool AnyHost(char* host) {
    (void)host;
    return True;
}

// Only sets a flag, since the SMlib and stdio calls of a log-out may not be made from a signal
// handler.
static void OnLogOut(int signal) {
    (void)signal;
    logOutAsked = 1;
}

int main(int argc, char** argv) {
    // Now subtracts started, so it must be zero for this first reading to give the base itself.
    started = 0;
    started = Now();
    const long limitMs = (argc > 1 ? atol(argv[1]) : 10) * 1000;
    char error[256];
    int listenCount = 0;
    IceListenObj* listens = NULL;
    if (!SmsInitialize("e2e", "1", NewClient, NULL, AnyHost, sizeof error, error) ||
        !IceListenForConnections(&listenCount, &listens, sizeof error, error)) {
        fprintf(stderr, "session manager: %s\n", error);
        return 1;
    }
    for (int i = 0; i < listenCount; ++i) IceSetHostBasedAuthProc(listens[i], AnyHost);
    printf("SESSION_MANAGER=%s\n", IceComposeNetworkIdList(listenCount, listens));
    // Stdout is fully buffered when it is a pipe, so without the flush a reader waiting for the
    // address would not see it.
    fflush(stdout);
    signal(SIGUSR1, OnLogOut);

    enum { kRunning, kSaving, kDying } phase = kRunning;
    long askedAt = 0;
    IceConn connections[16];
    int connectionCount = 0;
    for (;;) {
        // Listening sockets take the first slots and the connections held at this moment follow:
        // with 2 listeners, connection 0 is at ready[2].
        struct pollfd ready[32];
        int n = 0;
        for (int i = 0; i < listenCount; ++i) ready[n++] = (struct pollfd){IceGetListenConnectionNumber(listens[i]), POLLIN, 0};
        for (int i = 0; i < connectionCount; ++i) ready[n++] = (struct pollfd){IceConnectionNumber(connections[i]), POLLIN, 0};
        // The 50 ms timeout lets the loop look at the signal flag and the limit even when no
        // message comes.
        poll(ready, n, 50);
        for (int i = 0; i < listenCount; ++i) {
            if (!(ready[i].revents & POLLIN) || connectionCount == 16) continue;
            IceAcceptStatus status;
            IceConn accepted = IceAcceptConnection(listens[i], &status);
            if (accepted) connections[connectionCount++] = accepted;
        }
        for (int i = 0; i < connectionCount; ++i) {
            if (!(ready[listenCount + i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            if (IceProcessMessages(connections[i], NULL, NULL) == IceProcessMessagesIOError) {
                IceCloseConnection(connections[i]);
                // The last connection fills the gap and brings its poll result along, then the
                // index steps back to visit it. If connection 0 of three fails, connection 2 moves
                // to 0, the count becomes 2 and 0 is looked at again.
                connections[i] = connections[--connectionCount];
                ready[listenCount + i] = ready[listenCount + connectionCount];
                --i;
                if (phase != kRunning) gone = 1;
            }
        }
        // A signal that comes before any client has connected stays noted in the flag; the phase
        // test keeps the request from being sent twice.
        if (logOutAsked && client && phase == kRunning) {
            SAY("log-out: save yourself for a shutdown, any interaction allowed");
            SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleAny, False);
            phase = kSaving;
            // The limit runs from the request and is not restarted by the die message, so saving,
            // dialogs and exit share it.
            askedAt = Now();
        }
        if (phase == kSaving && saved) {
            SAY("die");
            SmsDie(client);
            phase = kDying;
        }
        if (phase != kRunning && gone) {
            SAY("client gone");
            return 0;
        }
        if (phase != kRunning && Now() - askedAt > limitMs) {
            SAY("client still there");
            return 2;
        }
    }
}
