/* A menu driven by the arrow keys: Up and Down move the bar, Enter
 * draws the chosen figure in the panel, Quit or Escape ends. */
#include <graphics.h>
#include <conio.h>

/* Runs a keyboard menu: the loop reads a key, changes the chosen index or acts on it, and redraws
   the bars. Figures go into a clipped panel to the right, so the menu stays untouched. The last
   item must be Quit, as Enter tests for the last index. */
#define ITEMS 4
char *items[ITEMS] = {"Circle", "Rectangle", "Ellipse", "Quit"};

void draw_menu(int chosen)
{
    int i;
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    for (i = 0; i < ITEMS; i++) {
        int top = 60 + i * 40;
        setfillstyle(SOLID_FILL, i == chosen ? BLUE : LIGHTGRAY);
        bar(30, top, 210, top + 30);
        setcolor(i == chosen ? WHITE : BLACK);
        outtextxy(40, top + 7, items[i]);
    }
}

void draw_figure(int which)
{
    /* Coordinates up to the reset below count from the panel's corner. */
    setviewport(260, 60, 610, 400, 1);
    clearviewport();
    setcolor(YELLOW);
    rectangle(0, 0, 350, 340);
    setfillstyle(SOLID_FILL, which + 9);
    switch (which) {
    case 0: fillellipse(175, 170, 120, 120); break;
    case 1: bar3d(60, 80, 290, 260, 20, 1); break;
    case 2: fillellipse(175, 170, 150, 70); break;
    }
    /* draw_menu uses whole-screen coordinates, so the full viewport must return. */
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
}

void main()
{
    int gd = VGA, gm = VGAHI, chosen = 0, key, done = 0;
    initgraph(&gd, &gm, "");
    setcolor(WHITE);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(30, 20, "Arrows move, Enter chooses, Esc quits");
    draw_menu(chosen);
    while (!done) {
        key = getch();
        /* Arrow keys arrive as a zero followed by a scan code: 72 is Up, 80 is Down. Adding ITEMS
           - 1 wraps Up from 0 to 3 without a negative remainder. */
        if (key == 0) {
            key = getch();
            if (key == 72)
                chosen = (chosen + ITEMS - 1) % ITEMS;
            else if (key == 80)
                chosen = (chosen + 1) % ITEMS;
            draw_menu(chosen);
        } else if (key == 13) {
            if (chosen == ITEMS - 1)
                done = 1;
            else
                draw_figure(chosen);
        } else if (key == 27 || key == -1) {
            done = 1;
        }
    }
    closegraph();
}
