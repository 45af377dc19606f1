// iostream.h: the standard streams under their old global names.
#ifndef PLOTSHOW_IOSTREAM_H
#define PLOTSHOW_IOSTREAM_H

#include <iostream>
#include <istream>
#include <ostream>

using std::cerr;
using std::cin;
using std::clog;
using std::cout;
using std::dec;
using std::endl;
using std::ends;
using std::flush;
using std::hex;
using std::ios;
using std::iostream;
using std::istream;
using std::oct;
using std::ostream;
using std::streambuf;
using std::streamoff;
using std::streampos;
using std::streamsize;
using std::ws;

#endif // PLOTSHOW_IOSTREAM_H
