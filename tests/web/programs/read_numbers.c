/* Old style: a prompt, scanf of two numbers typed into the console, their
   sum printed and drawn as a bar; void main. */
#include <graphics.h>
#include <stdio.h>
#include <conio.h>

void main()
{
    int a, b, driver = DETECT, mode;
    printf("Two numbers: ");
    if (scanf("%d %d", &a, &b) != 2) {
        printf("not two numbers\n");
        return;
    }
    printf("sum %d\n", a + b);
    initgraph(&driver, &mode, "");
    setfillstyle(SOLID_FILL, LIGHTGREEN);
    bar(0, 0, a + b, 20);
    getch();
    closegraph();
}
