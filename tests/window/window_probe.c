/* A small interactive program for the window tests: draws a picture, then
 * reports every key that getch gives ("key N"). After the key m it reports
 * the mouse ("mouse X Y BUTTONS"), after c the clicks waiting ("click KIND
 * X Y" for each, then the last move, "moved X Y"), after k the key state of
 * the left arrow asked twice ("keystate A B"); after w it waits in delay
 * for a minute ("waiting", then "waited"), and q ends it. Each left press
 * also calls a handler ("handler X Y"); after h a right press closes
 * graphics in its handler ("closed in handler"), and the program ends at
 * the end of input that getch then meets; after d a left press draws a
 * white square there in its handler ("drawn X Y") while getch waits.
 * Usage: window_probe DRIVER MODE */
#include <graphics.h>
#include <stdio.h>
#include <stdlib.h>

#include "desktop_queries.h"
#include "mouse_state.h"

static void left_press(int x, int y)
{
    printf("handler %d %d\n", x, y);
    fflush(stdout);
}

static void close_in_handler(int x, int y)
{
    (void)x;
    (void)y;
    closegraph();
    printf("closed in handler\n");
    fflush(stdout);
}

static void draw_at_press(int x, int y)
{
    setfillstyle(SOLID_FILL, WHITE);
    bar(x, y, x + 19, y + 19);
    printf("drawn %d %d\n", x, y);
    fflush(stdout);
}

static void report_clicks(void)
{
    int kind, x, y, moved_x = -1, moved_y = -1;
    for (kind = WM_LBUTTONDOWN; kind <= WM_MBUTTONDBLCLK; ++kind) {
        while (ismouseclick(kind)) {
            getmouseclick(kind, x, y);
            printf("click %d %d %d\n", kind, x, y);
        }
    }
    while (ismouseclick(WM_MOUSEMOVE))
        getmouseclick(WM_MOUSEMOVE, moved_x, moved_y);
    printf("moved %d %d\n", moved_x, moved_y);
}

int main(int argc, char **argv)
{
    int driver = argc > 2 ? atoi(argv[1]) : VGA;
    int mode = argc > 2 ? atoi(argv[2]) : VGAHI;
    int after_zero = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk)
        return 2;
    setfillstyle(SOLID_FILL, LIGHTBLUE);
    bar(0, 0, getmaxx(), getmaxy());
    setfillstyle(HATCH_FILL, YELLOW);
    fillellipse(getmaxx() / 2, getmaxy() / 2, getmaxx() / 3, getmaxy() / 3);
    outtextxy(10, 10, "window probe");
    registermousehandler(WM_LBUTTONDOWN, left_press);
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        int key = getch();
        printf("key %d\n", key);
        fflush(stdout);
        /* The code after a 0 is a scan code, not a command. */
        if (after_zero) {
            after_zero = 0;
            continue;
        }
        after_zero = key == 0;
        if (key == 'q' || key == -1)
            break;
        if (key == 'h')
            registermousehandler(WM_RBUTTONDOWN, close_in_handler);
        if (key == 'd')
            registermousehandler(WM_LBUTTONDOWN, draw_at_press);
        if (key == 'm') {
            int x = -1, y = -1, buttons = -1;
            if (plotshow_mouse_state(&x, &y, &buttons))
                printf("mouse %d %d %d\n", x, y, buttons);
            else
                printf("no mouse\n");
        }
        if (key == 'c')
            report_clicks();
        if (key == 'k') {
            int first = plotshow_key_state(0x25);
            printf("keystate %d %d\n", first, plotshow_key_state(0x25));
        }
        if (key == 'w') {
            printf("waiting\n");
            fflush(stdout);
            delay(60000);
            printf("waited\n");
        }
        fflush(stdout);
    }
    closegraph();
    return 0;
}
