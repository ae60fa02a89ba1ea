#include "core/globals.h"

// The start procedure sets language and unit system from the settings; until then English and SI.
std::int16_t gLanguage = 2;
std::int16_t gUnitSystem = 1;
QString gFilePath;
QString gUserName;
QString gPrinter;
std::int16_t gPaperSize = 0;
bool gSuppressChanged = false;
