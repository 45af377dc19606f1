// Sales of four quarters as a 3-D bar chart with values and an axis,
// then the shares of five regions as a pie chart with a legend.
#include <graphics.h>
#include <conio.h>
#include <stdio.h>
#include <iostream.h>

// Values must stay within 0 to 250, the range the axis is labelled for.
int sales[4] = {120, 185, 150, 230};
char *quarters[4] = {"Q1", "Q2", "Q3", "Q4"};
int shares[5] = {35, 25, 20, 12, 8};
char *regions[5] = {"North", "South", "East", "West", "Export"};

void bars()
{
    int left = 100, base = 400, i;
    char text[16];
    setcolor(WHITE);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 3);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(getmaxx() / 2, 10, "Sales by quarter");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    line(left - 10, base, 560, base);
    line(left - 10, base, left - 10, 80);
    settextjustify(RIGHT_TEXT, CENTER_TEXT);
    for (i = 0; i <= 250; i += 50) {
        sprintf(text, "%d", i);
        // Multiplying before dividing keeps the scale of 1.25 pixels per unit in whole numbers: 50
        // gives 62 and 250 gives 312, so the top mark is at y = 88.
        line(left - 14, base - i * 5 / 4, left - 10, base - i * 5 / 4);
        outtextxy(left - 18, base - i * 5 / 4, text);
    }
    settextjustify(CENTER_TEXT, TOP_TEXT);
    for (i = 0; i < 4; i++) {
        int x = left + 20 + i * 110;
        // Must use the same scale as the axis marks, or bars and labels disagree: 230 gives 287,
        // so the bar starts at y = 113.
        int top = base - sales[i] * 5 / 4;
        setfillstyle(i == 3 ? SOLID_FILL : LTSLASH_FILL, i + 9);
        bar3d(x, top, x + 60, base, 15, 1);
        outtextxy(x + 30, base + 8, quarters[i]);
        sprintf(text, "%d", sales[i]);
        // The 24 pixels leave room for the top face of the bar, which is 15 deep.
        outtextxy(x + 30, top - 24, text);
    }
}

void pie()
{
    int cx = 220, cy = 250, r = 150, start = 0, i;
    char text[24];
    setcolor(WHITE);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(getmaxx() / 2, 10, "Share by region");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, CENTER_TEXT);
    for (i = 0; i < 5; i++) {
        // Angles are cut to whole degrees: the shares give 126, 90, 72, 43 and 28, which add up to
        // 359. The last slice is therefore ended at 360, or a gap of one degree would stay open.
        int end = start + shares[i] * 360 / 100;
        if (i == 4)
            end = 360;
        setfillstyle(SOLID_FILL, i + 1);
        pieslice(cx, cy, start, end, r);
        setfillstyle(SOLID_FILL, i + 1);
        bar(430, 120 + i * 40, 460, 140 + i * 40);
        rectangle(430, 120 + i * 40, 460, 140 + i * 40);
        sprintf(text, "%s %d%%", regions[i], shares[i]);
        outtextxy(472, 130 + i * 40, text);
        start = end;
    }
}

void main()
{
    int gd = VGA, gm = VGAHI;
    initgraph(&gd, &gm, "");
    bars();
    getch();
    cleardevice();
    pie();
    getch();
    closegraph();
    cout << "Charts shown." << endl;
}
