// A clock face in RGB colours: a filled dial with fillellipse, the twelve
// hour sectors shaded in turn, tick marks and hands for a fixed time. The
// seconds hand then ticks on for fifteen seconds, a sector showing the
// seconds gone by.
#include <graphics.h>
#include <math.h>
#include <stdio.h>

namespace {

const int cx = 200, cy = 200, radius = 160;
const double pi = 3.14159265358979;

// A point at a fraction of the radius, turned clockwise from twelve.
void at(double turn, double fraction, int& x, int& y)
{
    const double a = turn * 2 * pi;
    x = cx + static_cast<int>(floor(sin(a) * radius * fraction + 0.5));
    y = cy - static_cast<int>(floor(cos(a) * radius * fraction + 0.5));
}

void hand(double turn, double length, int thickness, int colour)
{
    int x, y;
    at(turn, length, x, y);
    setcolor(colour);
    setlinestyle(SOLID_LINE, 0, thickness);
    line(cx, cy, x, y);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

void dial(int hours, int minutes, int seconds, int seconds_gone)
{
    setfillstyle(SOLID_FILL, COLOR(24, 28, 40));
    bar(0, 0, getmaxx(), getmaxy());
    setcolor(COLOR(180, 150, 60));
    setfillstyle(SOLID_FILL, COLOR(250, 246, 230));
    fillellipse(cx, cy, radius + 8, radius + 8);
    // Hour sectors, every other one shaded; angles counter-clockwise from three.
    for (int h = 0; h < 12; h += 2) {
        setcolor(COLOR(236, 226, 200));
        setfillstyle(SOLID_FILL, COLOR(236, 226, 200));
        const int start = (30 - 30 * h + 720) % 360;
        sector(cx, cy, start, start + 30, radius, radius);
    }
    if (seconds_gone > 0) {
        setcolor(COLOR(120, 200, 230));
        setfillstyle(SOLID_FILL, COLOR(170, 220, 240));
        // From the second the run began at, clockwise to the hand.
        const int began = (90 - 6 * (seconds - seconds_gone) + 720) % 360;
        sector(cx, cy, began - 6 * seconds_gone, began, radius * 3 / 4, radius * 3 / 4);
    }
    for (int tick = 0; tick < 60; ++tick) {
        int x0, y0, x1, y1;
        at(tick / 60.0, tick % 5 == 0 ? 0.86 : 0.94, x0, y0);
        at(tick / 60.0, 1.0, x1, y1);
        setcolor(tick % 5 == 0 ? COLOR(40, 40, 60) : COLOR(150, 150, 160));
        setlinestyle(SOLID_LINE, 0, tick % 5 == 0 ? THICK_WIDTH : NORM_WIDTH);
        line(x0, y0, x1, y1);
    }
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    hand((hours % 12 + minutes / 60.0) / 12.0, 0.5, THICK_WIDTH, COLOR(40, 40, 60));
    hand((minutes + seconds / 60.0) / 60.0, 0.78, THICK_WIDTH, COLOR(40, 40, 60));
    hand(seconds / 60.0, 0.9, NORM_WIDTH, COLOR(210, 40, 40));
    setcolor(COLOR(210, 40, 40));
    setfillstyle(SOLID_FILL, COLOR(210, 40, 40));
    fillellipse(cx, cy, 6, 6);
    char text[16];
    sprintf(text, "%02d:%02d:%02d", hours, minutes, seconds);
    setcolor(COLOR(240, 240, 240));
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(cx, 380, text);
    settextjustify(LEFT_TEXT, TOP_TEXT);
}

} // namespace

int main()
{
    initwindow(400, 400, "Clock");
    int hours = 10, minutes = 9, seconds = 50;
    dial(hours, minutes, seconds, 0);
    getch();
    for (int gone = 1; gone <= 15; ++gone) {
        Sleep(1000);
        if (++seconds == 60) {
            seconds = 0;
            ++minutes;
        }
        dial(hours, minutes, seconds, gone);
    }
    getch();
    closegraph();
    return 0;
}
