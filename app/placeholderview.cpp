/*
 * Puts a frameless child window into the main window's client area, with a table that has one row
 * per document item. UpdateData writes a pushed text into its row, and shownItem reads it back.
 * The size and position setters take twips and do nothing once the window is gone. Unload destroys
 * the window, and the destructor calls it too, so it has to work twice.
 */
#include "app/placeholderview.h"

#include "core/document.h"
#include "core/globals.h"
#include "platform/twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vantrel::forms {

namespace {
int px(const QWidget *w, int twips) { return platform::twipsToPixels(w, twips); }
}

PlaceholderDesignWindow::PlaceholderDesignWindow(QMdiArea &clientArea)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("frmView1"));
    auto *layout = new QVBoxLayout(content);
    auto *heading = new QLabel(QStringLiteral("<b>Placeholder design window</b>"));
    auto *note = new QLabel(QStringLiteral(
        "This is a placeholder: the design window with its four pages is not part of this build yet. "
        "It lists the design's items as the program shows them, in the current units."));
    note->setWordWrap(true);
    m_items = new QTableWidget(CDoc::kItemCount, 2);
    m_items->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Value")});
    m_items->verticalHeader()->hide();
    m_items->horizontalHeader()->setStretchLastSection(true);
    m_items->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Item numbers start at 1 and rows at 0, so item 1 is in row 0. Each value cell gets an empty
    // entry now, because UpdateData and shownItem use item() without testing for null.
    for (int id = 1; id <= CDoc::kItemCount; ++id) {
        m_items->setItem(id - 1, 0, new QTableWidgetItem(QString::number(id)));
        m_items->setItem(id - 1, 1, new QTableWidgetItem);
    }
    layout->addWidget(heading);
    layout->addWidget(note);
    layout->addWidget(m_items);
    // The area owns the subwindow, and the subwindow owns the content with its table.
    m_window = clientArea.addSubWindow(content, Qt::FramelessWindowHint);
    m_window->setWindowTitle(QStringLiteral("Placeholder design window"));
}

PlaceholderDesignWindow::~PlaceholderDesignWindow() { Unload(); }

void PlaceholderDesignWindow::UpdateData(std::int32_t lID, const QString &data)
{
    // Numbers outside the table are ignored, as are updates that arrive after Unload.
    if (lID >= 1 && lID <= CDoc::kItemCount && m_items)
        m_items->item(lID - 1, 1)->setText(data);
}

QString PlaceholderDesignWindow::shownItem(int id) const
{
    return m_items && id >= 1 && id <= CDoc::kItemCount ? m_items->item(id - 1, 1)->text() : QString();
}

void PlaceholderDesignWindow::SetDynvaneControlOpt1UnitName(const QString &unitName)
{
    if (m_window)
        m_window->widget()->setToolTip(QStringLiteral("Force unit: %1").arg(unitName));
}

void PlaceholderDesignWindow::SetHeight(int twips)
{
    // Height and width arrive in separate calls, so each keeps the other dimension as it is.
    if (m_window)
        m_window->resize(m_window->width(), px(m_window, twips));
}

void PlaceholderDesignWindow::SetWidth(int twips)
{
    if (m_window)
        m_window->resize(px(m_window, twips), m_window->height());
}

void PlaceholderDesignWindow::SetLeft(int twips)
{
    if (m_window)
        m_window->move(px(m_window, twips), m_window->y());
}

void PlaceholderDesignWindow::SetTop(int twips)
{
    if (m_window)
        m_window->move(m_window->x(), px(m_window, twips));
}

void PlaceholderDesignWindow::Show()
{
    if (m_window)
        m_window->show();
}

void PlaceholderDesignWindow::Unload()
{
    if (m_window) {
        m_window->close();
        // Deletes at once, without relying on close() to do so. m_window then clears itself, but
        // m_items is a plain pointer into the deleted window and must be reset by hand.
        delete m_window.data();
    }
    m_items = nullptr;
}

} // namespace vantrel::forms
