/* A small paint program: a palette of eight RGB colours down the left, a
 * canvas beside it. A left click on the palette picks a colour, a left
 * click on the canvas starts a stroke, moves draw it, a release ends it;
 * a right click clears the canvas; Escape ends. When no click has come
 * for five seconds or so, or Escape comes first, it paints its own
 * demonstration strokes from a list, the way a shop window program shows
 * what it does. */
#include <graphics.h>
#include <conio.h>
#include <stdio.h>

#define SWATCHES 8
#define CANVAS_LEFT 90
#define WAIT_POLLS 500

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

/* The demonstration: each stroke a colour and a list of points. */
struct stroke { int colour; int points; int xy[12]; };
static const struct stroke demo[] = {
    { 0, 5, { 130, 80, 200, 60, 280, 90, 360, 70, 440, 100 } },
    { 2, 4, { 140, 200, 220, 300, 300, 200, 380, 300 } },
    { 4, 6, { 460, 150, 520, 130, 560, 180, 540, 240, 480, 250, 450, 200 } },
    { 6, 3, { 150, 380, 350, 340, 550, 400 } },
};

static void play_demo(void)
{
    int s, p;
    for (s = 0; s < (int)(sizeof demo / sizeof demo[0]); s++) {
        current = demo[s].colour;
        draw_palette();
        for (p = 1; p < demo[s].points; p++) {
            brush_line(demo[s].xy[2 * p - 2], demo[s].xy[2 * p - 1], demo[s].xy[2 * p], demo[s].xy[2 * p + 1]);
            Sleep(15);
        }
    }
    status("demonstration: no clicks came");
}

int main(void)
{
    int polls, x, y, down = 0, last_x = 0, last_y = 0;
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

    for (polls = 0; polls < WAIT_POLLS || clicks_seen > 0; polls++) {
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
        if (ismouseclick(WM_MOUSEMOVE)) {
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
    if (clicks_seen == 0)
        play_demo();
    getch();
    closegraph();
    return 0;
}
