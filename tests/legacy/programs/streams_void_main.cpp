// An old C++ program: iostream.h, iomanip.h, conio.h, max and min beside
// the standard library's, and a main that returns nothing.
#include <iostream.h>
#include <iomanip.h>
#include <conio.h>
#include <algorithm>
#include <vector>
using namespace std;

class Counter {
    int n;
public:
    Counter() : n(0) {}
    void add(int v) { n += v; }
    int total() const { return n; }
};

void main()
{
    int a, b;
    char *title = "streams";
    cin >> a >> b;
    cout << title << ": " << setw(5) << max(a, b) << setw(5) << min(a, b) << endl;
    cout << std::max(a, b) << " " << max(2, 2.5) << " " << min('a', 'b') << endl;
    vector<int> v;
    v.push_back(a);
    v.push_back(b);
    cout << *max_element(v.begin(), v.end()) << endl;
    Counter c;
    for (int i = 0; i < 4; i++)
        c.add(random(3) < 3);
    cout << "random(3) counted " << c.total() << ", random() " << (random() >= 0) << endl;
    cout << hex << 255 << dec << endl;
    clrscr();
    cout << "done" << endl;
}
