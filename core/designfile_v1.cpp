// Design text files of the predecessor version (V1): their key lines are converted into items by the V1
// conversion of the design database. Until that conversion is part of the program, a V1 file cannot be
// read, and LoadFile says so instead of answering with an empty design.
#include "core/document.h"

bool CDoc::LoadV1Lines(const std::vector<KeyValue> &pairs)
{
    (void)pairs;
    return false;
}
