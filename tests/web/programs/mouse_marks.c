/* Window dialect: a 400 x 300 window; each left click is taken with
   getmouseclick and marked with a white dot and its position printed; a
   right click reaches a handler that prints it. Escape (as the desktop's
   key state) or three left clicks end the program. */
#include <graphics.h>
#include <stdio.h>

static volatile int right_clicks = 0;

static void on_right(int x, int y)
{
    printf("right %d %d\n", x, y);
    right_clicks++;
}

int main(void)
{
    int clicks = 0, x, y;
    initwindow(400, 300, "mouse marks");
    setbkcolor(COLOR(0, 0, 96));
    cleardevice();
    registermousehandler(WM_RBUTTONDOWN, on_right);
    while (clicks < 3) {
        if (GetAsyncKeyState(VK_ESCAPE) & 0x8000) {
            printf("escape\n");
            break;
        }
        if (ismouseclick(WM_LBUTTONDOWN)) {
            getmouseclick(WM_LBUTTONDOWN, x, y);
            putpixel(x, y, COLOR(255, 255, 255));
            printf("left %d %d\n", x, y);
            clicks++;
        }
        delay(10);
    }
    printf("done after %d left and %d right clicks\n", clicks, right_clicks);
    return clicks;
}
