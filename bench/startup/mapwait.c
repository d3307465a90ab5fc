/* Starts a program and prints the milliseconds from its exec to the first window it maps on the
 * X display, then ends it.
 *
 * With -w title it waits for the map of the window with that title instead (a program may map
 * another window of its own first). With -a ms it then asks the window, over and over, to answer a
 * _NET_WM_PING (a window manager's question whether the program still responds, answered by the
 * program's event loop), for ms milliseconds after the map and for as long as a question is still
 * open then, and prints on the same line the longest time it kept one waiting: the longest a key
 * press at any moment after the map would have waited, the start's work after it (the tables' load)
 * included.
 *
 * Usage: mapwait [-w title] [-a ms] program [arguments...] */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static pid_t child;

static int ended(const char* program) {
    int status;
    if (waitpid(child, &status, WNOHANG) == child) {
        fprintf(stderr, "mapwait: %s ended before it was measured\n", program);
        return 1;
    }
    return 0;
}

/* Waits for the display's connection to have something, or for up to ms. */
static void wait_for(Display* dpy, double ms) {
    if (XPending(dpy)) return;
    const int fd = ConnectionNumber(dpy);
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    if (ms < 0) ms = 0;
    struct timeval tv = {(time_t)(ms / 1000), (suseconds_t)((long)ms % 1000 * 1000)};
    select(fd + 1, &set, NULL, NULL, &tv);
}

static void end_child(void) {
    kill(child, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(child, NULL, WNOHANG) == child) return;
        usleep(100000);
    }
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
}

static void ping(Display* dpy, Window window, Atom protocols, Atom ping_atom, unsigned long n) {
    XEvent ev;
    memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = protocols;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)ping_atom;
    ev.xclient.data.l[1] = (long)n; /* the question's number, in place of a server time */
    ev.xclient.data.l[2] = (long)window;
    XSendEvent(dpy, window, False, NoEventMask, &ev);
    XFlush(dpy);
}

int main(int argc, char** argv) {
    double answer_ms = -1;
    const char* title = NULL;
    int first = 1;
    while (argc > first + 1 && argv[first][0] == '-') {
        if (strcmp(argv[first], "-a") == 0) {
            answer_ms = atof(argv[first + 1]);
        } else if (strcmp(argv[first], "-w") == 0) {
            title = argv[first + 1];
        } else {
            break;
        }
        first += 2;
    }
    if (argc <= first || argv[first][0] == '-') {
        fprintf(stderr, "usage: mapwait [-w title] [-a ms] program [arguments...]\n");
        return 2;
    }
    const char* program = argv[first];
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "mapwait: no X display\n");
        return 2;
    }
    const Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
    const Atom ping_atom = XInternAtom(dpy, "_NET_WM_PING", False);
    /* The answer goes to the root window, as to a window manager: Qt sends it to those who follow
     * the root window's own structure. */
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask | StructureNotifyMask);
    XSync(dpy, False);
    const double start = now_ms();
    child = fork();
    if (child == 0) {
        execvp(program, argv + first);
        _exit(127);
    }
    double mapped = -1;
    Window window = None;
    while (mapped < 0 && now_ms() - start < 30000) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == MapNotify && !ev.xmap.override_redirect) {
                const double at = now_ms();
                if (title) {
                    char* name = NULL;
                    const int named =
                        XFetchName(dpy, ev.xmap.window, &name) && name && strcmp(name, title) == 0;
                    if (name) XFree(name);
                    if (!named) continue;
                }
                mapped = at;
                window = ev.xmap.window;
                break;
            }
        }
        if (mapped >= 0) break;
        wait_for(dpy, 100);
        if (ended(program)) return 1;
    }
    if (mapped < 0) {
        end_child();
        fprintf(stderr, "mapwait: no window within 30 s\n");
        return 1;
    }

    double longest = 0;
    if (answer_ms >= 0) {
        /* One question at a time, the next a few milliseconds after the last answer, so that the
         * questions cost the program next to nothing. */
        const double spacing = 5;
        unsigned long asked = 1;
        double sent = now_ms();
        int open = 1;
        ping(dpy, window, protocols, ping_atom, asked);
        for (;;) {
            const double t = now_ms();
            if (open && t - sent > 10000) {
                end_child();
                fprintf(stderr, "mapwait: %s did not answer within 10 s\n", program);
                return 1;
            }
            if (!open && t - mapped >= answer_ms) break;
            if (!open && t - sent >= spacing) {
                sent = t;
                open = 1;
                ping(dpy, window, protocols, ping_atom, ++asked);
            }
            wait_for(dpy, open ? 100 : spacing - (t - sent));
            while (XPending(dpy)) {
                XEvent ev;
                XNextEvent(dpy, &ev);
                if (ev.type == ClientMessage && ev.xclient.message_type == protocols &&
                    (Atom)ev.xclient.data.l[0] == ping_atom &&
                    (unsigned long)ev.xclient.data.l[1] == asked && open) {
                    const double waited = now_ms() - sent;
                    if (waited > longest) longest = waited;
                    open = 0;
                }
            }
            if (ended(program)) return 1;
        }
    }
    end_child();
    if (answer_ms >= 0)
        printf("%.2f %.2f\n", mapped - start, longest);
    else
        printf("%.2f\n", mapped - start);
    return 0;
}
