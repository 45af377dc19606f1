/* An old console program: conio, dos, the library's extras and a main
 * that returns nothing. Its last call returns non-zero, so the exit status
 * shows whether falling off main gives 0. */
#include <stdio.h>
#include <conio.h>
#include <dos.h>

int x1 = 1, y1 = 2, index = 3; /* names that today's C library uses too */

int getline(char line[], int limit)
{
    int c, n = 0;
    while (n < limit - 1 && (c = getchar()) != EOF && c != '\n')
        line[n++] = c;
    line[n] = '\0';
    return n;
}

void main()
{
    union REGS r;
    char text[40], line[20];
    int i, in_range = 1;
    long libc = random();

    clrscr();
    r.x.ax = 0xABCD;
    printf("al=%X ah=%X\n", r.h.al, r.h.ah);
    r.x.ax = 0;
    int86(0x33, &r, &r);
    printf("mouse reset ax=%d\n", r.x.ax);
    srand(1);
    for (i = 0; i < 1000; i++) {
        int v = random(6);
        if (v < 0 || v > 5)
            in_range = 0;
    }
    printf("random(6) in range: %d, random() >= 0: %d\n", in_range, libc >= 0);
    randomize();
    printf("%s %s ", itoa(-42, text, 10), itoa(255, text + 10, 16));
    printf("%s %s\n", strupr(strcpy(line, "shout")), ultoa(5UL, text + 20, 2));
    printf("max %d min %d\n", max(3, 9), min(3, 9));
    printf("%d %d %d\n", x1, y1, index);
    printf("getline read %d\n", getline(line, sizeof line));
    printf("%s ", line);
    gets(line);
    printf("%s\n", line);
    gotoxy(10, 5);
    cputs("at");
    printf("cursor %d %d\n", wherex(), wherey());
    textcolor(YELLOW);
    textbackground(BLUE);
    cputs("coloured");
    normvideo();
    printf("\n");
    system("cls");
    printf("after cls %d %d\n", wherex(), wherey());
    system("pause");
    system("echo from the shell");
    delay(5);
    sleep(0);
    sound(440);
    nosound();
    printf("%d\n", later(4));
    printf("done\n");
}

int later(int n) { return n + 1; } /* called above without a declaration */
