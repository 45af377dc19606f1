// Double-buffered animation: every frame is drawn on the hidden page and
// shown with swapbuffers, so nothing flickers. Three balls bounce in a
// box until a key comes, Escape is held, or 400 frames have played.
#include <graphics.h>
#include <windows.h>
#include <conio.h>
#include <stdio.h>

struct Ball {
    int x, y, dx, dy, r;
    int colour;
};

static void draw_frame(const Ball* balls, int count, int frame)
{
    setbkcolor(COLOR(12, 16, 40));
    cleardevice();
    setcolor(COLOR(120, 140, 220));
    rectangle(20, 40, getmaxx() - 20, getmaxy() - 20);
    for (int i = 0; i < count; ++i) {
        setcolor(balls[i].colour);
        setfillstyle(SOLID_FILL, balls[i].colour);
        fillellipse(balls[i].x, balls[i].y, balls[i].r, balls[i].r);
    }
    char text[64];
    sprintf(text, "frame %d  page %d shown %d", frame, getactivepage(), getvisualpage());
    setcolor(COLOR(240, 240, 240));
    outtextxy(24, 16, text);
}

static void move(Ball& b)
{
    b.x += b.dx;
    b.y += b.dy;
    if (b.x - b.r < 21 || b.x + b.r > getmaxx() - 21) {
        b.dx = -b.dx;
        b.x += 2 * b.dx;
    }
    if (b.y - b.r < 41 || b.y + b.r > getmaxy() - 21) {
        b.dy = -b.dy;
        b.y += 2 * b.dy;
    }
}

int main()
{
    Ball balls[3] = {
        {100, 100, 7, 5, 24, COLOR(230, 60, 60)},
        {300, 250, -6, 4, 32, COLOR(60, 200, 90)},
        {500, 150, 5, -7, 18, COLOR(250, 210, 40)},
    };
    initwindow(640, 400, "Bouncing", 0, 0, true);
    int frame = 0;
    while (!kbhit() && frame < 400) {
        if (GetAsyncKeyState(VK_ESCAPE) & 0x8000)
            break;
        for (Ball& b : balls)
            move(b);
        ++frame;
        draw_frame(balls, 3, frame);
        swapbuffers();
        if (frame == 10)
            getch(); // a look at the tenth frame
        Sleep(25);
    }
    if (kbhit())
        getch();
    draw_frame(balls, 3, frame);
    setcolor(COLOR(255, 255, 255));
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 4);
    outtextxy(230, 180, "The end");
    swapbuffers();
    getch();
    closegraph();
    return 0;
}
