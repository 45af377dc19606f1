// Uses the desktop's boolean and TRUE with graphics.h alone, and nothing
// else that tells it from a classic program.
#include <graphics.h>
#include <stdio.h>

int main()
{
    boolean done = TRUE;
    printf("done %d size %d\n", done, (int)sizeof done);
    return 0;
}
