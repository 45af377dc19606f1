// iomanip.h: the standard manipulators under their old global names.
#ifndef PLOTSHOW_IOMANIP_H
#define PLOTSHOW_IOMANIP_H

#include <iomanip>

#include <iostream.h>

using std::resetiosflags;
using std::setbase;
using std::setfill;
using std::setiosflags;
using std::setprecision;
using std::setw;

#endif // PLOTSHOW_IOMANIP_H
