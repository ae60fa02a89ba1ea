/*
 * Shared helpers of the tool windows: they create named controls from twip coordinates, set up the
 * dialog, give number boxes their keys and colours, and print a window's picture. The make
 * functions convert through twipsRect, so callers stay in twips. For a printout the caller runs
 * paintWhite, takes the image, hands the saved list to restoreBackgrounds and passes the image to
 * printWindowImage.
 */
#include "tools/forms/toolsupport.h"

#include "core/globals.h"
#include "core/msgbox.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "platform/fonts.h"
#include "platform/keys.h"
#include "platform/twips.h"
#include "platform/vbwidgets.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

namespace vantrel::tools::forms {

using vantrel::platform::setControlName;
using vantrel::platform::twipsToPixels;
using vantrel::platform::VbTextBox;

namespace {

const QColor kFocusColour(255, 255, 128);

// Lights a number box while it has the focus.
class FocusColour : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast is unchecked, so the filter may be installed on VbTextBox objects only, as
        // makeNumberBox does.
        auto *box = static_cast<VbTextBox *>(watched);
        if (event->type() == QEvent::FocusIn) {
            setBoxBackground(box, kFocusColour);
            // The caret stays where it is; the text is selected from it.
            box->setSelection(box->cursorPosition(), box->text().size());
        } else if (event->type() == QEvent::FocusOut) {
            setBoxBackground(box, Qt::white);
        }
        // False passes the event on, so the box still does its own focus handling.
        return false;
    }
};

} // namespace

// Converts each value on its own, at the scale of w. At 96 dpi a width of 1500 twips becomes 100
// pixels.
QRect twipsRect(const QWidget *w, int left, int top, int width, int height)
{
    return QRect(twipsToPixels(w, left), twipsToPixels(w, top), twipsToPixels(w, width), twipsToPixels(w, height));
}

QLabel *makeLabel(QWidget *parent, const QString &name, int index, const QString &caption, QRect twips)
{
    auto *l = new QLabel(caption, parent);
    setControlName(l, name, index);
    l->setGeometry(twipsRect(parent, twips.x(), twips.y(), twips.width(), twips.height()));
    return l;
}

QLabel *makeValueLabel(QWidget *parent, const QString &name, int index, QRect twips, bool rightAligned)
{
    QLabel *l = makeLabel(parent, name, index, QString(), twips);
    l->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #808080; border-right-color: #e0e0e0; "
                                    "border-bottom-color: #e0e0e0; }"));
    l->setAlignment((rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    l->setContentsMargins(3, 0, 3, 0);
    return l;
}

QGroupBox *makeGroup(QWidget *parent, const QString &name, const QString &caption, QRect twips)
{
    auto *g = new QGroupBox(caption, parent);
    setControlName(g, name);
    g->setGeometry(twipsRect(parent, twips.x(), twips.y(), twips.width(), twips.height()));
    return g;
}

VbTextBox *makeTextBox(QWidget *parent, const QString &name, int index, QRect twips)
{
    auto *b = new VbTextBox(parent);
    setControlName(b, name, index);
    b->setGeometry(twipsRect(parent, twips.x(), twips.y(), twips.width(), twips.height()));
    return b;
}

// Call it before the window is shown: changing the flags hides a visible Qt window, and modality
// takes effect at the next show.
void makeToolWindow(QDialog *dialog, int widthTwips, int heightTwips)
{
    dialog->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setModal(true);
    dialog->setFont(vantrel::platform::formFont());
    dialog->setFixedSize(twipsToPixels(dialog, widthTwips), twipsToPixels(dialog, heightTwips));
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame with its title bar is centred, and move also takes the frame's corner, so both use
    // the same measure.
    QRect r = window->frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    window->move(r.topLeft());
}

ClickFrame::ClickFrame(QWidget *parent) : QFrame(parent) {}

// The Tab moves the focus on, so the box being edited loses it and its lost-focus handler can run.
void ClickFrame::mousePressEvent(QMouseEvent *event)
{
    QFrame::mousePressEvent(event);
    if (passesFocusOn)
        vantrel::platform::sendTab(window());
}

void makeNumberBox(VbTextBox *box)
{
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The box is the filter's parent and deletes it.
    box->installEventFilter(new FocusColour(box));
    setBoxBackground(box, Qt::white);
    box->onKeyPress([box](int key) {
        // Enter acts as Tab and returns 0; for other keys the result is what FilterNumericKey
        // leaves in k.
        if (key == 13) {
            vantrel::platform::sendTab(box->window());
            return 0;
        }
        std::int16_t k = std::int16_t(key);
        FilterNumericKey(k);
        return int(k);
    });
}

void setBoxBackground(QWidget *box, const QColor &colour) { vantrel::platform::setBackColour(box, colour); }

// List each widget once: a second entry would save the white palette, and restoreBackgrounds,
// working in the same order, would end with it. The widgets must live until then.
std::vector<SavedBackground> paintWhite(const std::vector<QWidget *> &widgets)
{
    std::vector<SavedBackground> saved;
    for (QWidget *w : widgets) {
        saved.push_back({w, w->palette(), w->autoFillBackground()});
        QPalette p = w->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::Button, Qt::white);
        // The printout is white paper whatever the desktop: a dark desktop's light texts would vanish on it.
        p.setColor(QPalette::WindowText, Qt::black);
        p.setColor(QPalette::ButtonText, Qt::black);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
    return saved;
}

void restoreBackgrounds(const std::vector<SavedBackground> &saved)
{
    for (const SavedBackground &s : saved) {
        s.widget->setPalette(s.palette);
        s.widget->setAutoFillBackground(s.autoFill);
    }
}

bool printWindowImage(const QImage &image, const QString &jobName)
{
    if (gPrinter.isEmpty()) {
        MsgBox(GetText(714), vbOKOnly | vbExclamation);
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(gPrinter);
    printer.setDocName(jobName);
    // Declared after the printer, so it is destroyed first; a painter must not outlive its device.
    QPainter painter;
    if (!printer.isValid() || !painter.begin(&printer)) {
        MsgBox(GetText(715), vbOKOnly | vbExclamation);
        return false;
    }
    const QRect page = painter.viewport();
    QSize size = image.size();
    // Fits the image to the page without distortion. A 676 x 533 image on a 4800 x 6800 page is
    // limited by the width and becomes 4800 x 3784.
    size.scale(page.width(), page.height(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), image);
    // Ending the painter finishes the job, so a failure here is reported like one at the start.
    const bool ok = painter.end();
    if (!ok)
        MsgBox(GetText(715), vbOKOnly | vbExclamation);
    return ok;
}

} // namespace vantrel::tools::forms
