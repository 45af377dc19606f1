// Old C++: the variables of a for statement live on after the loop. A
// search that reads its index after the loop, a pair of variables, a
// pointer, and the same name in a loop of another function.
#include <iostream.h>

int find(const int *values, int count, int wanted)
{
    for (int i = 0; i < count; i++)
        if (values[i] == wanted)
            break;
    return i == count ? -1 : i;
}

void main()
{
    int values[6] = {4, 8, 15, 16, 23, 42};
    cout << "found " << find(values, 6, 16) << " missing " << find(values, 6, 5) << endl;
    for (int low = 0, high = 5; low < high; low++, high--)
        ;
    cout << "met " << low << " " << high << endl;
    for (const int *p = values; *p < 20; p++)
        ;
    cout << "first past 20 " << *p << endl;
    for (int i = 0; i < 3; i++)
        ;
    cout << "after " << i << endl;
}
