// An old C++ program's own size, data and byte beside "using namespace std"
// and the standard headers that today declare std::size, std::data and
// std::byte, and a member function named max beside the legacy max(a, b).
#include <iostream>
#include <string>
#include <vector>
#include <cstddef>
using namespace std;

typedef unsigned char byte;
int size = 3;
int data[3] = {4, 5, 6};

struct Range {
    int top;
    int max() const { return top; }
};

int main()
{
    vector<int> v(data, data + size);
    byte b = 255;
    const Range range = {9};
    cout << "size " << size << " data " << data[2] << " byte " << int(b) << " vector " << v.size() << "\n";
    cout << "max " << max(2, 3) << " " << max(2, 3.5) << " " << range.max() << "\n";
    return 0;
}
