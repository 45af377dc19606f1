// A sales chart on a 1280 x 720 window: monthly bars for two years side
// by side, a line of the running average over them, a grid, axis labels
// and a legend, all in RGB colours on a light background. The window opens
// centred on the desktop, whose size it prints at the end.
#include <graphics.h>
#include <windows.h>
#include <stdio.h>

namespace {

const int months = 12;
const int this_year[months] = {42, 55, 61, 58, 70, 84, 91, 88, 76, 69, 73, 95};
const int last_year[months] = {38, 41, 50, 57, 62, 66, 80, 79, 71, 60, 64, 82};
const char* const names[months] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const int left = 120, right = 1220, top = 110, bottom = 620, top_value = 100;

// Maps 0 to the bottom edge and 100 to the top one; larger values would leave the plot.
// Multiplying first keeps the precision: 42 gives 21420 / 100 = 214, so y = 406.
int value_y(int value) { return bottom - value * (bottom - top) / top_value; }

void grid()
{
    setcolor(COLOR(210, 214, 222));
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    for (int v = 0; v <= top_value; v += 20)
        line(left, value_y(v), right, value_y(v));
    // Back to solid before the axes and ticks, which would otherwise come out dotted like the
    // grid.
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(COLOR(60, 60, 70));
    line(left, top - 10, left, bottom);
    line(left, bottom, right + 10, bottom);
    settextjustify(RIGHT_TEXT, CENTER_TEXT);
    for (int v = 0; v <= top_value; v += 20) {
        char text[8];
        sprintf(text, "%d", v);
        outtextxy(left - 10, value_y(v), text);
        line(left - 5, value_y(v), left, value_y(v));
    }
}

void bars()
{
    // 1100 / 12 is cut to 91, so the twelve slots take 1092 pixels and 8 stay free at the right.
    const int slot = (right - left) / months;
    settextjustify(CENTER_TEXT, TOP_TEXT);
    for (int m = 0; m < months; ++m) {
        const int x = left + m * slot + 14;
        setfillstyle(SOLID_FILL, COLOR(170, 180, 200));
        // Ending at bottom - 1 keeps the bar off the axis line that grid has already drawn.
        bar(x, value_y(last_year[m]), x + 30, bottom - 1);
        setfillstyle(SOLID_FILL, COLOR(30, 110, 200));
        bar(x + 34, value_y(this_year[m]), x + 64, bottom - 1);
        setcolor(COLOR(60, 60, 70));
        // The pair spans x to x + 64, so x + 32 is its middle.
        outtextxy(x + 32, bottom + 10, names[m]);
    }
}

void average_line()
{
    const int slot = (right - left) / months;
    int sum = 0, px = 0, py = 0;
    setcolor(COLOR(220, 60, 40));
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    for (int m = 0; m < months; ++m) {
        sum += this_year[m];
        const int x = left + m * slot + slot / 2;
        // The average is cut to a whole number: 42 for January, then 97 / 2 = 48 and 158 / 3 = 52.
        const int y = value_y(sum / (m + 1));
        // January has no earlier point to join, and px and py are still 0.
        if (m > 0)
            line(px, py, x, y);
        setfillstyle(SOLID_FILL, COLOR(220, 60, 40));
        fillellipse(x, y, 5, 5);
        px = x;
        py = y;
    }
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

void legend()
{
    // These colours repeat the ones in bars and average_line; change them together, or the legend
    // no longer matches.
    const struct {
        int r, g, b;
        const char* text;
    } keys[3] = {{170, 180, 200, "last year"}, {30, 110, 200, "this year"}, {220, 60, 40, "running average"}};
    settextjustify(LEFT_TEXT, CENTER_TEXT);
    for (int i = 0; i < 3; ++i) {
        const int x = 760 + i * 150;
        setfillstyle(SOLID_FILL, COLOR(keys[i].r, keys[i].g, keys[i].b));
        bar(x, 62, x + 18, 78);
        setcolor(COLOR(60, 60, 70));
        outtextxy(x + 26, 70, keys[i].text);
    }
}

} // namespace

int main()
{
    // Centred on the desktop, as such programs open their window.
    const int desktop_width = getmaxwidth(), desktop_height = getmaxheight();
    // On a 1920 x 1080 desktop this places the window at (320,180).
    initwindow(1280, 720, "Sales", (desktop_width - 1280) / 2, (desktop_height - 720) / 2);
    // Has to come before cleardevice, which fills the window with the background colour.
    setbkcolor(COLOR(248, 248, 244));
    cleardevice();
    setcolor(COLOR(30, 30, 40));
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    outtextxy(left, 40, "Sales by month, thousands");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    grid();
    bars();
    average_line();
    legend();
    settextjustify(LEFT_TEXT, TOP_TEXT);
    char size[48];
    sprintf(size, "%d x %d", getmaxx() + 1, getmaxy() + 1);
    setcolor(COLOR(140, 140, 150));
    outtextxy(1140, 690, size);
    Sleep(100);
    getch();
    // Read while the window is still open, since getmaxx and getmaxy need graphics mode.
    const int width = getmaxx() + 1, height = getmaxy() + 1;
    closegraph();
    printf("desktop %d x %d, by the system metrics %d x %d; window %d x %d\n", desktop_width, desktop_height,
           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), width, height);
    return 0;
}
