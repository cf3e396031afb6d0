#ifndef RECORDLIST_H
#define RECORDLIST_H

#include "chunkedarray.h"
#include "zelnor3data.h"

// The records of one run, in arrival (or file) order. Chunks of 1024 records
// (about half a megabyte) keep every append cheap however long the run grows.
using RecordList = ChunkedArray<Zelnor3Data, 10>;

#endif // RECORDLIST_H
