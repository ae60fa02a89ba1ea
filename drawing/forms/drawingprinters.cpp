/*
 * Keeps the current printer and, by printer name, the paper size and copies set during the run,
 * all in one State shared by the static functions. A setter that can be refused returns false and
 * changes nothing. The two PrinterSupports functions build on this: they try a setting through the
 * setter and then put the earlier value back.
 */
#include "drawing/forms/drawingprinters.h"

#include "platform/printers.h"

#include <QHash>
#include <QSet>

namespace vantrel::drawing {

namespace {
struct State {
    QString current;
    QHash<QString, int> paper;
    QHash<QString, int> copies;
    QSet<QString> refusesCopies;
};
State &state()
{
    static State s;
    return s;
}
} // namespace

QString PrinterChoice::current() { return state().current; }

bool PrinterChoice::setCurrent(const QString &name)
{
    if (!vantrel::platform::findPrinter(name))
        return false;
    state().current = name;
    return true;
}

int PrinterChoice::paperSizeOf(const QString &printer)
{
    // A size set in this run wins over the platform's own; a printer that is not found gives 0.
    if (state().paper.contains(printer))
        return state().paper.value(printer);
    const auto p = vantrel::platform::findPrinter(printer);
    return p ? p->paperSize : 0;
}

int PrinterChoice::paperSize() { return paperSizeOf(state().current); }

bool PrinterChoice::setPaperSize(int paperCode)
{
    if (!vantrel::platform::printerSupportsPaperSize(state().current, paperCode))
        return false;
    state().paper[state().current] = paperCode;
    return true;
}

// Until copies are set on the current printer, the answer is 1.
int PrinterChoice::copies() { return state().copies.value(state().current, 1); }

bool PrinterChoice::setCopies(int copies)
{
    if (state().current.isEmpty() || state().refusesCopies.contains(state().current))
        return false;
    state().copies[state().current] = copies;
    return true;
}

void PrinterChoice::setRefusesCopies(const QString &printer, bool refuses)
{
    if (refuses)
        state().refusesCopies.insert(printer);
    else
        state().refusesCopies.remove(printer);
}

void PrinterChoice::reset() { state() = State{}; }

bool PrinterSupportsPaperSize(std::int16_t paperCode)
{
    State &s = state();
    // Tells a stored size from none. Writing back the 0 read for a missing entry would hide the
    // platform's paper size from paperSizeOf.
    const bool had = s.paper.contains(s.current);
    const int previous = s.paper.value(s.current);
    const bool ok = PrinterChoice::setPaperSize(paperCode);
    if (had)
        s.paper[s.current] = previous;
    else
        s.paper.remove(s.current);
    return ok;
}

bool PrinterSupportsCopies()
{
    const int previous = PrinterChoice::copies();
    // If 5 is refused nothing was stored, so skipping the second call loses nothing.
    return PrinterChoice::setCopies(5) && PrinterChoice::setCopies(previous);
}

} // namespace vantrel::drawing
