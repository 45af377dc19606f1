/* What a window manager or another program does to a window, for the window
 * tests: "close ID" asks the window to close as a window manager's close
 * button does (the WM_DELETE_WINDOW message); "cover ID" lays another
 * window over it for a moment and takes it away, so the window must redraw
 * what was covered. Usage: window_manager_actions close|cover WINDOW-ID */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int close_window(Display *display, Window window)
{
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    if (XSendEvent(display, window, False, NoEventMask, &event) == 0)
        return 1;
    XSync(display, False);
    return 0;
}

static int cover_window(Display *display, Window window)
{
    XWindowAttributes where;
    Window child;
    int x = 0, y = 0;
    XSetWindowAttributes look;
    Window cover;
    if (XGetWindowAttributes(display, window, &where) == 0)
        return 1;
    XTranslateCoordinates(display, window, where.root, 0, 0, &x, &y, &child);
    look.override_redirect = True;
    look.background_pixel = WhitePixel(display, DefaultScreen(display));
    cover = XCreateWindow(display, where.root, x, y, (unsigned)where.width, (unsigned)where.height, 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &look);
    XMapRaised(display, cover);
    XSync(display, False);
    usleep(300000);
    XDestroyWindow(display, cover);
    XSync(display, False);
    return 0;
}

int main(int argc, char **argv)
{
    Display *display;
    Window window;
    int failed;
    if (argc != 3 || (strcmp(argv[1], "close") != 0 && strcmp(argv[1], "cover") != 0)) {
        fprintf(stderr, "usage: window_manager_actions close|cover WINDOW-ID\n");
        return 2;
    }
    display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "window_manager_actions: cannot open the display\n");
        return 2;
    }
    window = (Window)strtoul(argv[2], NULL, 0);
    failed = strcmp(argv[1], "close") == 0 ? close_window(display, window) : cover_window(display, window);
    XCloseDisplay(display);
    return failed;
}
