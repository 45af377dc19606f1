/* void main that leaves early by a bare return, as old programs do when
 * their input is wrong: the exit status must still be 0. */
#include <stdio.h>

void main()
{
    int n = 0;
    if (scanf("%d", &n) != 1 || n < 0) {
        printf("bad input\n");
        return;
    }
    printf("%d squared is %d\n", n, n * n);
}
