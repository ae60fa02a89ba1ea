#pragma once
// The program's current printer as the printer settings dialog and the print job use it: which printer,
// and per printer the paper size and the number of copies that were set on it during this run. The
// installed printers and the papers they take come from the platform's printer list.
#include <QString>

#include <cstdint>

namespace vantrel::drawing {

class PrinterChoice {
public:
    static QString current();
    // Makes the installed printer of that name current; false (nothing changed) when it is not installed.
    static bool setCurrent(const QString &name);
    // The current printer's paper size; 0 without a current printer.
    static int paperSize();
    static int paperSizeOf(const QString &printer);
    // false when the printer does not take the paper (nothing changed).
    static bool setPaperSize(int paperCode);
    static int copies();
    // false when the printer refuses a copies setting.
    static bool setCopies(int copies);
    // For tests: a printer that refuses any copies setting.
    static void setRefusesCopies(const QString &printer, bool refuses);
    // Forgets everything set during the run (tests).
    static void reset();
};

// Whether the current printer takes the paper: tries the size and restores the previous one.
bool PrinterSupportsPaperSize(std::int16_t paperCode);
// Whether the current printer takes a copies setting: remembers the copies, sets 5, sets them back.
bool PrinterSupportsCopies();

} // namespace vantrel::drawing
