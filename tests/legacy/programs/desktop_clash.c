/* Opens a window as the desktop dialect does, but defines TRUE and FALSE
 * itself, as classic programs did: the desktop's TRUE would clash. */
#include <graphics.h>
#include <stdio.h>

enum { FALSE, TRUE };

int main(void)
{
    initwindow(64, 48);
    printf("window %d x %d, true %d\n", getmaxx() + 1, getmaxy() + 1, TRUE);
    closegraph();
    return 0;
}
