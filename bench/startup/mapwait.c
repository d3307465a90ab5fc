/* Starts a program and prints the milliseconds from its exec to the first window it maps on the
 * X display, then ends it. Usage: mapwait program [arguments...] */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: mapwait program [arguments...]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "mapwait: no X display\n");
        return 2;
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);
    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const int fd = ConnectionNumber(dpy);
    double mapped = -1;
    while (mapped < 0 && now_ms() - start < 30000) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == MapNotify && !ev.xmap.override_redirect) {
                mapped = now_ms();
                break;
            }
        }
        if (mapped >= 0) break;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        struct timeval tv = {0, 100000};
        select(fd + 1, &set, NULL, NULL, &tv);
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "mapwait: %s ended before mapping a window\n", argv[1]);
            return 1;
        }
    }
    kill(child, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(child, NULL, WNOHANG) == child) break;
        usleep(100000);
        if (i == 49) {
            kill(child, SIGKILL);
            waitpid(child, NULL, 0);
        }
    }
    if (mapped < 0) {
        fprintf(stderr, "mapwait: no window within 30 s\n");
        return 1;
    }
    printf("%.2f\n", mapped - start);
    return 0;
}
