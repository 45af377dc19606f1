/* A small paint program: a palette of eight RGB colours down the left, a
 * canvas beside it. A left click on the palette picks a colour, a left
 * click on the canvas starts a stroke, moves draw it, a release ends it;
 * a right click clears the canvas; Escape ends. The status line counts
 * the presses a mouse handler saw. */
#include <graphics.h>
#include <conio.h>
#include <stdio.h>

#define SWATCHES 8
#define CANVAS_LEFT 90

static int swatch[SWATCHES];
static int current = 0;
static int clicks_seen = 0;

/* Counts every click the window reports, whatever handles it. */
static void count_click(int x, int y)
{
    (void)x;
    (void)y;
    clicks_seen++;
}

static void draw_palette(void)
{
    int i;
    setfillstyle(SOLID_FILL, COLOR(40, 40, 48));
    bar(0, 0, CANVAS_LEFT - 11, getmaxy());
    for (i = 0; i < SWATCHES; i++) {
        setfillstyle(SOLID_FILL, swatch[i]);
        bar(10, 10 + i * 50, 70, 50 + i * 50);
        setcolor(i == current ? COLOR(255, 255, 255) : COLOR(90, 90, 100));
        rectangle(8, 8 + i * 50, 72, 52 + i * 50);
    }
}

static void clear_canvas(void)
{
    setfillstyle(SOLID_FILL, COLOR(250, 248, 240));
    bar(CANVAS_LEFT, 0, getmaxx(), getmaxy() - 20);
}

static void status(const char *text)
{
    setfillstyle(SOLID_FILL, COLOR(30, 30, 30));
    bar(CANVAS_LEFT, getmaxy() - 19, getmaxx(), getmaxy());
    setcolor(COLOR(200, 200, 120));
    outtextxy(CANVAS_LEFT + 6, getmaxy() - 14, text);
}

/* A brush of five pixels across, so strokes show. */
static void brush_line(int x0, int y0, int x1, int y1)
{
    setcolor(swatch[current]);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    line(x0, y0, x1, y1);
    setfillstyle(SOLID_FILL, swatch[current]);
    fillellipse(x1, y1, 2, 2);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

int main(void)
{
    int x, y, down = 0, last_x = 0, last_y = 0;
    char text[40];
    const int rgb[SWATCHES][3] = {
        { 200, 30, 30 }, { 240, 140, 20 }, { 230, 210, 30 }, { 40, 170, 60 },
        { 30, 150, 200 }, { 40, 60, 190 }, { 140, 50, 170 }, { 20, 20, 20 },
    };

    for (x = 0; x < SWATCHES; x++)
        swatch[x] = COLOR(rgb[x][0], rgb[x][1], rgb[x][2]);
    initwindow(640, 480, "Paint");
    registermousehandler(WM_LBUTTONDOWN, count_click);
    registermousehandler(WM_RBUTTONDOWN, count_click);
    clear_canvas();
    draw_palette();
    status("click a colour, then paint");
    getch();

    for (;;) {
        if (ismouseclick(WM_LBUTTONDOWN)) {
            getmouseclick(WM_LBUTTONDOWN, x, y);
            if (x < CANVAS_LEFT - 10) {
                if ((y - 10) / 50 < SWATCHES)
                    current = (y - 10) / 50;
                draw_palette();
            } else {
                down = 1;
                last_x = x;
                last_y = y;
            }
        }
        while (ismouseclick(WM_MOUSEMOVE)) {
            getmouseclick(WM_MOUSEMOVE, x, y);
            if (down && x >= CANVAS_LEFT) {
                brush_line(last_x, last_y, x, y);
                last_x = x;
                last_y = y;
            }
        }
        if (ismouseclick(WM_LBUTTONUP)) {
            clearmouseclick(WM_LBUTTONUP);
            down = 0;
        }
        if (ismouseclick(WM_RBUTTONDOWN)) {
            clearmouseclick(WM_RBUTTONDOWN);
            clear_canvas();
        }
        if (kbhit() && getch() == 27)
            break;
        Sleep(10);
    }
    sprintf(text, "%d presses seen", clicks_seen);
    status(text);
    getch();
    closegraph();
    return 0;
}
