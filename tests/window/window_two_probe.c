/* A program with two windows for the window test of several windows:
 * opens "first" (200 x 100) and "second" (160 x 120), draws in each,
 * prints "ready", then reads one key from the second window and one from
 * the first, printing "second KEY" and "first KEY", and ends.
 *
 * With the argument "handlers" the windows' mouse handlers change the
 * windows instead: a left press in "second" closes it (the current
 * window) while the program waits in delay, and one in "first" opens
 * "third" while the program polls the mouse. It prints "ready", then
 * "now first" and "now third" as the thread moves on, "let go" once the
 * left button is no longer held while it polls "first", and ends after
 * "third KEY" for a key typed into the third window. */
#include <graphics.h>
#include <windows.h>
#include <stdio.h>
#include <string.h>

static void say(const char *line)
{
    printf("%s\n", line);
    fflush(stdout);
}

static void close_current(int x, int y)
{
    (void)x;
    (void)y;
    closegraph(CURRENT_WINDOW);
    say("closed in handler");
}

static void open_third(int x, int y)
{
    (void)x;
    (void)y;
    if (initwindow(120, 90, "third", 600, 10) < 1)
        say("third did not open");
    setfillstyle(SOLID_FILL, GREEN);
    bar(0, 0, 119, 89);
    say("opened in handler");
}

static int run_handlers(int first, int second)
{
    int key;
    int let_go = 0;
    setcurrentwindow(first);
    registermousehandler(WM_LBUTTONDOWN, open_third);
    setcurrentwindow(second);
    registermousehandler(WM_LBUTTONDOWN, close_current);
    say("ready");
    while (getcurrentwindow() == second)
        delay(50);
    if (getcurrentwindow() == first && getmaxx() == 199)
        say("now first");
    while (getcurrentwindow() == first) {
        mousex();
        ismouseclick(WM_RBUTTONDOWN);
        if (!let_go && (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0) {
            let_go = 1;
            say("let go");
        }
    }
    if (getmaxx() == 119)
        say("now third");
    key = getch();
    printf("third %c\n", key);
    fflush(stdout);
    closegraph();
    return 0;
}

int main(int argc, char **argv)
{
    int first = initwindow(200, 100, "first", 10, 10);
    int second = initwindow(160, 120, "second", 300, 10);
    int key;
    if (first < 1 || second < 1 || first == second)
        return 2;
    setcurrentwindow(first);
    setfillstyle(SOLID_FILL, RED);
    bar(10, 10, 120, 60);
    setcurrentwindow(second);
    setcolor(YELLOW);
    circle(80, 60, 40);
    setcurrentwindow(first);
    setcolor(WHITE);
    outtextxy(4, 80, "first");
    if (argc > 1 && strcmp(argv[1], "handlers") == 0)
        return run_handlers(first, second);
    printf("ready\n");
    fflush(stdout);
    setcurrentwindow(second);
    key = getch();
    printf("second %c\n", key);
    setcurrentwindow(first);
    key = getch();
    printf("first %c\n", key);
    fflush(stdout);
    closegraph();
    return 0;
}
