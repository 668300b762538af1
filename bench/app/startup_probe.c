/* Starts a program on the X display in $DISPLAY and reports how long it took
 * from just before exec until its first top-level window was mapped, and its
 * resident memory a while after that; then kills it.
 *
 *   startup_probe SETTLE_MS PROGRAM [ARGS...]
 *
 * Prints one line: "<map_ms> <rss_kib> <ready_ms>", where ready_ms is when the
 * program began to catch SIGTERM (the player does so once every window is
 * created and "Ready" shows; -1 when that did not happen within the settle
 * time). The display must be otherwise idle
 * (a private Xvfb), since any window mapped on it counts. Exit 1 when no
 * window appeared within 30 s. */
#define _GNU_SOURCE
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static long rss_kib(pid_t pid) {
    char path[64], line[256];
    long kib = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* status = fopen(path, "r");
    if (!status) return -1;
    while (fgets(line, sizeof line, status))
        if (strncmp(line, "VmRSS:", 6) == 0) kib = strtol(line + 6, NULL, 10);
    fclose(status);
    return kib;
}

static int catches_sigterm(pid_t pid) {
    char path[64], line[256];
    int caught = 0;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* status = fopen(path, "r");
    if (!status) return 0;
    while (fgets(line, sizeof line, status))
        if (strncmp(line, "SigCgt:", 7) == 0)
            caught = (strtoull(line + 7, NULL, 16) >> (SIGTERM - 1)) & 1;
    fclose(status);
    return caught;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s SETTLE_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int settle_ms = atoi(argv[1]);
    xcb_connection_t* x = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(x)) {
        fprintf(stderr, "no X display\n");
        return 2;
    }
    /* Watch the root window for its children being mapped before the program
     * exists, so that no map can be missed. */
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), NULL));

    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    double mapped = -1;
    struct pollfd fd = {.fd = xcb_get_file_descriptor(x), .events = POLLIN};
    while (mapped < 0 && now_ms() - start < 30000) {
        xcb_generic_event_t* event;
        while ((event = xcb_poll_for_event(x)) != NULL) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && mapped < 0) mapped = now_ms();
            free(event);
        }
        if (mapped < 0) poll(&fd, 1, 5);
    }
    long rss = -1;
    double ready = -1;
    if (mapped >= 0) {
        while (now_ms() - mapped < settle_ms) {
            if (ready < 0 && catches_sigterm(pid)) ready = now_ms() - start;
            usleep(ready < 0 ? 500 : 10000);
        }
        rss = rss_kib(pid);
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    xcb_disconnect(x);
    if (mapped < 0) return 1;
    printf("%.1f %ld %.1f\n", mapped - start, rss, ready);
    return 0;
}
