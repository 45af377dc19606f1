/* Every font at a few sizes, vertical text, the justifications around a
 * marked point, and a stretched font with setusercharsize. */
#include <graphics.h>
#include <conio.h>
#include <stdio.h>

/* Shows stroked and default fonts in a column, then vertical text, then a grid of justified words
   and two enlarged samples. The table is indexed by font number, so its order must follow the
   library's constants. Text settings are global and carry over from one call to the next. */
char *names[] = {"Default", "Triplex", "Small", "Sans serif", "Gothic", "Script",
                 "Simplex", "Triplex script", "Complex", "European", "Bold"};

void mark(int x, int y)
{
    setcolor(LIGHTRED);
    line(x - 4, y, x + 4, y);
    line(x, y - 4, x, y + 4);
}

void main()
{
    int gd = EGA, gm = EGAHI, font, y = 4, h, v;
    char text[40];

    initgraph(&gd, &gm, "");
    for (font = DEFAULT_FONT; font <= BOLD_FONT; font++) {
        setcolor(font + 1 > 15 ? 15 : font + 1);
        settextstyle(font, HORIZ_DIR, font == SMALL_FONT ? 5 : 2);
        sprintf(text, "%d %s", font, names[font]);
        outtextxy(10, y, text);
        /* Measured with the style just set, so each row leaves room for its own font. */
        y += textheight(text) + 10;
    }
    setcolor(WHITE);
    settextstyle(TRIPLEX_FONT, VERT_DIR, 3);
    outtextxy(600, 20, "Vertical");
    settextstyle(DEFAULT_FONT, VERT_DIR, 1);
    outtextxy(560, 20, "reads upward");
    getch();

    cleardevice();
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 2);
    for (v = 0; v < 3; v++)
        for (h = 0; h < 3; h++) {
            int x = 110 + h * 210, yy = 60 + v * 80;
            setcolor(YELLOW);
            /* Vertical constants run bottom, centre, top, so 2 - v starts with top in the first
               row. */
            settextjustify(h, 2 - v);
            outtextxy(x, yy, "Just");
            mark(x, yy);
        }
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(LIGHTCYAN);
    settextstyle(GOTHIC_FONT, HORIZ_DIR, 4);
    outtextxy(10, 250, "Gothic 4");
    /* Triple width, normal height; used through USER_CHAR_SIZE below. */
    setusercharsize(3, 1, 1, 1);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    setcolor(LIGHTGREEN);
    outtextxy(300, 260, "Wide");
    /* Measured while the wide font is still selected, before the default font returns. */
    sprintf(text, "textwidth(\"Wide\") = %d", textwidth("Wide"));
    setcolor(WHITE);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(10, 330, text);
    getch();
    closegraph();
}
