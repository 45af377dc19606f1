// void main that leaves early by a bare return, read with cin: the exit
// status must still be 0.
#include <iostream.h>

void main(int argc, char *argv[])
{
    int n = 0;
    if (!(cin >> n) || n < 0) {
        cout << "bad input" << endl;
        return;
    }
    cout << n << " squared is " << n * n << " (" << argc << " " << argv[0][0] << ")" << endl;
}
