#pragma once
// The installed printers as the forms see them: names, the default printer, and paper sizes by their Windows
// codes (1 Letter, 5 Legal, 8 A3, 9 A4 ...). The running program asks CUPS through QPrinterInfo; tests install
// a FakePrinterSystem that has no printer or the printers they describe.
#include <QList>
#include <QPageSize>
#include <QString>
#include <memory>
#include <optional>

namespace vantrel::platform {

enum WindowsPaperSize : int {
    paperLetter = 1,
    paperLegal = 5,
    paperExecutive = 7,
    paperA3 = 8,
    paperA4 = 9,
    paperA5 = 11,
    paperUser = 256, // a size that has no Windows code of its own
};

// The Windows code of a Qt page size (paperUser when there is none), and back (Custom when unknown).
int paperCodeOf(QPageSize::PageSizeId id);
QPageSize::PageSizeId pageSizeOf(int paperCode);

struct PrinterDescription {
    QString name;
    int paperSize = 0;        // the printer's current paper as a Windows code
    QList<int> paperSizes;    // every paper it accepts
};

class IPrinterSystem {
public:
    virtual ~IPrinterSystem() = default;
    virtual QList<PrinterDescription> printers() const = 0;
    virtual QString defaultPrinterName() const = 0;
};

std::shared_ptr<IPrinterSystem> setPrinterSystem(std::shared_ptr<IPrinterSystem> system);
std::shared_ptr<IPrinterSystem> printerSystem();

bool hasPrinters();
// The printer of that name; none when it is not installed.
std::optional<PrinterDescription> findPrinter(const QString &name);
// The default printer; the first installed one when the system names none; nothing without printers.
std::optional<PrinterDescription> defaultPrinter();
// Whether the printer takes the paper; false for a printer that is not installed.
bool printerSupportsPaperSize(const QString &printer, int paperCode);

// The paper for drawings on a printer: its own paper when it is A3, A4, Letter or Legal; otherwise the last
// of A4, Letter, Legal and A3 that it accepts (so A3 wins); otherwise its own paper.
int chooseDrawingPaperSize(const PrinterDescription &printer);

class QtPrinterSystem : public IPrinterSystem {
public:
    QList<PrinterDescription> printers() const override;
    QString defaultPrinterName() const override;
};

class FakePrinterSystem : public IPrinterSystem {
public:
    static std::shared_ptr<FakePrinterSystem> none();
    // Printers in order; the first is the default unless defaultName says otherwise.
    static std::shared_ptr<FakePrinterSystem> with(QList<PrinterDescription> printers);
    QList<PrinterDescription> printers() const override { return m_printers; }
    QString defaultPrinterName() const override { return m_default; }
    QList<PrinterDescription> m_printers;
    QString m_default;
};

// Installs a printer system for the lifetime of the object and puts the previous one back.
class ScopedPrinterSystem {
public:
    explicit ScopedPrinterSystem(std::shared_ptr<IPrinterSystem> system) : m_previous(setPrinterSystem(std::move(system))) {}
    ~ScopedPrinterSystem() { setPrinterSystem(m_previous); }
private:
    std::shared_ptr<IPrinterSystem> m_previous;
};

} // namespace vantrel::platform
