// An old C++ program's own size, data and byte beside "using namespace std"
// and the standard headers that today declare std::size, std::data and
// std::byte.
#include <iostream>
#include <string>
#include <vector>
#include <cstddef>
using namespace std;

typedef unsigned char byte;
int size = 3;
int data[3] = {4, 5, 6};

int main()
{
    vector<int> v(data, data + size);
    byte b = 255;
    cout << "size " << size << " data " << data[2] << " byte " << int(b) << " vector " << v.size() << "\n";
    return 0;
}
