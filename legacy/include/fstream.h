// fstream.h: the standard file streams under their old global names.
#ifndef PLOTSHOW_FSTREAM_H
#define PLOTSHOW_FSTREAM_H

#include <fstream>

#include <iostream.h>

using std::filebuf;
using std::fstream;
using std::ifstream;
using std::ofstream;

#endif // PLOTSHOW_FSTREAM_H
