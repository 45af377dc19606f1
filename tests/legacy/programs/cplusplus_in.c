/* C++ in a file named .c, as the old IDEs compiled it when asked. */
#include <iostream.h>

struct Point {
    int x, y;
    Point(int a, int b) : x(a), y(b) {}
    int sum() const { return x + y; }
};

void main()
{
    Point p(2, 3);
    cout << "sum " << p.sum() << endl;
}
