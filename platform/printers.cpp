/*
 * Answers questions about printers through one shared, replaceable printer system, and translates
 * between Qt page sizes and Windows paper codes by a single table. The free functions ask the
 * current system anew at each call and keep no list, so a replacement takes effect at once. The
 * Qt-backed system fills in the descriptions that the paper functions read.
 */
#include "platform/printers.h"

#include <QPrinterInfo>
#include <utility>

namespace vantrel::platform {

namespace {
// Windows paper codes with a Qt page size of the same dimensions.
constexpr std::pair<int, QPageSize::PageSizeId> kPapers[] = {
    {1, QPageSize::Letter},   {3, QPageSize::Tabloid},  {4, QPageSize::Ledger},   {5, QPageSize::Legal},
    {6, QPageSize::Statement}, {7, QPageSize::Executive}, {8, QPageSize::A3},      {9, QPageSize::A4},
    {11, QPageSize::A5},      {12, QPageSize::JisB4},   {13, QPageSize::JisB5},   {14, QPageSize::Folio},
    {20, QPageSize::Comm10E}, {27, QPageSize::DLE},     {28, QPageSize::C5E},     {34, QPageSize::EnvelopeB5},
    {37, QPageSize::EnvelopeMonarch}, {66, QPageSize::A2},      {70, QPageSize::A6},
};

std::shared_ptr<IPrinterSystem> &current()
{
    static std::shared_ptr<IPrinterSystem> system = std::make_shared<QtPrinterSystem>();
    return system;
}
} // namespace

int paperCodeOf(QPageSize::PageSizeId id)
{
    for (const auto &[code, size] : kPapers)
        if (size == id)
            return code;
    return paperUser;
}

QPageSize::PageSizeId pageSizeOf(int paperCode)
{
    for (const auto &[code, size] : kPapers)
        if (code == paperCode)
            return size;
    // The table has no entry for paperUser, so a size without a code does not survive the round
    // trip: it becomes 256, then Custom.
    return QPageSize::Custom;
}

std::shared_ptr<IPrinterSystem> setPrinterSystem(std::shared_ptr<IPrinterSystem> system)
{
    // Copied before the assignment: ScopedPrinterSystem keeps this pointer to put the old system
    // back.
    auto previous = current();
    current() = std::move(system);
    return previous;
}

std::shared_ptr<IPrinterSystem> printerSystem() { return current(); }

bool hasPrinters() { return !current()->printers().isEmpty(); }

std::optional<PrinterDescription> findPrinter(const QString &name)
{
    for (const PrinterDescription &p : current()->printers())
        if (p.name == name)
            return p;
    return std::nullopt;
}

std::optional<PrinterDescription> defaultPrinter()
{
    const QList<PrinterDescription> all = current()->printers();
    if (all.isEmpty())
        return std::nullopt;
    // A default name that is empty or not among the installed printers finds nothing and falls
    // through to the first one.
    if (auto p = findPrinter(current()->defaultPrinterName()))
        return p;
    return all.first();
}

bool printerSupportsPaperSize(const QString &printer, int paperCode)
{
    const std::optional<PrinterDescription> p = findPrinter(printer);
    return p && p->paperSizes.contains(paperCode);
}

int chooseDrawingPaperSize(const PrinterDescription &printer)
{
    const int own = printer.paperSize;
    if (own == paperA3 || own == paperA4 || own == paperLetter || own == paperLegal)
        return own;
    int chosen = own;
    // No break, so a later match replaces an earlier one: a printer set to A5 (11) that accepts 9
    // and 1 goes from 11 to 9 and ends at 1, Letter.
    for (int code : {paperA4, paperLetter, paperLegal, paperA3})
        if (printer.paperSizes.contains(code))
            chosen = code;
    return chosen;
}

QList<PrinterDescription> QtPrinterSystem::printers() const
{
    QList<PrinterDescription> result;
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters()) {
        PrinterDescription p;
        p.name = info.printerName();
        p.paperSize = paperCodeOf(info.defaultPageSize().id());
        for (const QPageSize &size : info.supportedPageSizes()) {
            const int code = paperCodeOf(size.id());
            // Sizes without a code are left out, so paperSize may be paperUser while paperSizes
            // never holds it; printerSupportsPaperSize() then says no to 256.
            if (code != paperUser && !p.paperSizes.contains(code))
                p.paperSizes << code;
        }
        result << p;
    }
    return result;
}

QString QtPrinterSystem::defaultPrinterName() const { return QPrinterInfo::defaultPrinterName(); }

std::shared_ptr<FakePrinterSystem> FakePrinterSystem::none() { return std::make_shared<FakePrinterSystem>(); }

std::shared_ptr<FakePrinterSystem> FakePrinterSystem::with(QList<PrinterDescription> printers)
{
    auto s = std::make_shared<FakePrinterSystem>();
    s->m_printers = std::move(printers);
    // first() needs a non-empty list; without printers the default name stays empty.
    if (!s->m_printers.isEmpty())
        s->m_default = s->m_printers.first().name;
    return s;
}

} // namespace vantrel::platform
