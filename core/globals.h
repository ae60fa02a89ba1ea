#pragma once
// Program-wide state that every part of the program reads. The document (gDoc), the catalogue (gDB) and
// the settings store (gRegistry) are declared beside their classes.
#include <QString>

#include <cstdint>

// User-interface language: 1 German, 2 English, 3 French, 4 Italian, 5 Finnish, 6 Spanish, 7 Swedish, 8 Dutch.
extern std::int16_t gLanguage;
// 1 SI units, 2 US units.
extern std::int16_t gUnitSystem;
// Full path of the design text file the current document was opened from or last saved to; empty for none.
extern QString gFilePath;
// User name printed in the drawing's title block.
extern QString gUserName;
// Name of the printer used for drawings; empty when no printer is installed.
extern QString gPrinter;
// Paper size for drawings as a printer paper code: 9 A4, 8 A3, 1 Letter, 5 Legal; 0 when none is chosen.
extern std::int16_t gPaperSize;
// While true, storing a document item does not mark the document changed.
extern bool gSuppressChanged;
