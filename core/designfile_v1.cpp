// Design text files of the predecessor version (V1): their key lines are converted into items by the V1
// conversion of the design database, in file order, and the sensor choice is then checked once against the
// catalogue (its result does not matter for the file). An error of the conversion reaches LoadFile, which
// reports it.
#include "core/document.h"

bool CDoc::LoadV1Lines(const std::vector<KeyValue> &pairs)
{
    for (const auto &[key, value] : pairs)
        PutV1Value(key, value);
    CheckV1Selection();
    return true;
}
