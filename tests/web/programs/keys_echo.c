/* Prints the code of every key getch gives, on one line, until q. */
#include <graphics.h>
#include <stdio.h>
#include <conio.h>

int main(void)
{
    int driver = VGA, mode = VGAHI, key;
    initgraph(&driver, &mode, "");
    outtextxy(10, 10, "Keys are printed; q ends");
    do {
        key = getch();
        printf("%d ", key);
        fflush(stdout);
    } while (key != 'q');
    printf("\n");
    closegraph();
    return 0;
}
