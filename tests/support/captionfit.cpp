/*
 * Finds captions that a window's controls have no room to show, and works out the contrast between
 * two colours. cutCaptions walks the window's child widgets and compares the text's measured size
 * with the room that the control's own style, or the label's own geometry, leaves for it. Text
 * that fits is then checked against the sibling controls beside it. Tab strips and item views are
 * judged entry by entry instead, and their findings go into the same list of messages.
 * contrastRatio stands apart and shares nothing with that walk.
 */
#include "tests/support/captionfit.h"

#include "platform/vbwidgets.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>

#include <cmath>

namespace vantrel::test {

namespace {

// The text as drawn: "&" marks the shortcut letter of a button or frame and is not drawn.
QString drawnText(const QString &caption)
{
    // A marker is dropped by stepping over it and taking the next character unseen, so "&&" yields
    // one "&": "Save && &Exit" becomes "Save & Exit". An "&" at the very end has nothing to mark
    // and is kept.
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

QSize textSize(const QFontMetrics &fm, const QString &text)
{
    // The widest line sets the width, and leading counts only between lines: three lines need 3
    // heights and 2 leadings. An empty text still splits into one line, so it measures 0 wide and
    // one line high.
    int width = 0;
    const QStringList lines = text.split(u'\n');
    for (const QString &line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    return QSize(width, int(lines.size()) * fm.height() + (int(lines.size()) - 1) * fm.leading());
}

QString nameOf(const QWidget *w)
{
    // A negative index means the control belongs to no indexed group, so only its object name is
    // shown; index 2 gives "name(2)".
    const int index = platform::controlIndex(w);
    return w->objectName() + (index >= 0 ? QStringLiteral("(%1)").arg(index) : QString());
}

QString tooSmall(const QSize &needed, const QSize &room)
{
    // Call this only when fits() has failed: the height message is what remains once the width is
    // ruled out. If both are short, only the width is reported.
    if (needed.width() > room.width())
        return QStringLiteral("needs %1 px wide, has %2").arg(needed.width()).arg(room.width());
    return QStringLiteral("needs %1 px high, has %2").arg(needed.height()).arg(room.height());
}

bool fits(const QSize &needed, const QSize &room)
{
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The columns of a list whose header text or cell text is wider than the room its style leaves.
void checkItemView(QAbstractItemView *view, const QString &name, QStringList &cut)
{
    // Stays null for views that are neither table nor tree; the title check is then skipped and
    // the viewport's width stands in for a column's.
    QHeaderView *header = nullptr;
    if (auto *table = qobject_cast<QTableView *>(view))
        header = table->horizontalHeader();
    else if (auto *tree = qobject_cast<QTreeView *>(view))
        header = tree->header();
    QAbstractItemModel *model = view->model();
    if (!model)
        return;
    const QModelIndex root = view->rootIndex();
    for (int column = 0; column < model->columnCount(root); ++column) {
        // A column hidden or set to zero width is not meant to be read, so it must not be reported
        // as cut.
        if (header && (header->isSectionHidden(column) || header->sectionSize(column) == 0))
            continue;
        if (header && header->isVisible()) {
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            // The margin is taken on both sides: a 50 px title with a margin of 4 needs 58, so a
            // 58 px section passes and a 57 px one is reported.
            const int needed = header->fontMetrics().horizontalAdvance(title) + 2 * margin;
            if (needed > header->sectionSize(column))
                cut << QStringLiteral("%1 column %2 title: needs %3 px, has %4: %5")
                           .arg(name).arg(column).arg(needed).arg(header->sectionSize(column)).arg(title);
        }
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex index = model->index(row, column, root);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QStyleOptionViewItem opt;
            opt.initFrom(view);
            opt.rect = view->visualRect(index);
            if (opt.rect.isEmpty()) {
                // A row scrolled out of sight has the same column width as the first one.
                opt.rect = QRect(0, 0, header ? header->sectionSize(column) : view->viewport()->width(),
                                 view->fontMetrics().height() + 4);
            }
            // The style leaves room for text only if the option holds a text and says so through
            // HasDisplay, so both are set before it is asked for the rectangle.
            opt.text = text;
            opt.features = QStyleOptionViewItem::HasDisplay;
            const QVariant font = index.data(Qt::FontRole);
            opt.font = font.isValid() ? font.value<QFont>() : view->font();
            // Changing the option's font does not update its metrics. Without this line a cell
            // with its own font would be measured in the view's font.
            opt.fontMetrics = QFontMetrics(opt.font);
            opt.displayAlignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
            const QRect room = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, view);
            const int needed = opt.fontMetrics.horizontalAdvance(text);
            if (needed > room.width()) {
                cut << QStringLiteral("%1 column %2 row %3: needs %4 px, has %5: %6")
                           .arg(name).arg(column).arg(row).arg(needed).arg(room.width()).arg(text);
                break; // one row names the column
            }
        }
    }
}

} // namespace

QStringList cutCaptions(QWidget *window)
{
    // One message per finding; an empty list means nothing was found. Visibility is asked relative
    // to the window, so the window itself need not be shown, and controls placed wholly outside
    // its rectangle are passed over.
    QStringList cut;
    const auto visible = [window](const QWidget *w) {
        return w->isVisibleTo(window) && window->rect().intersects(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    };
    // Each branch either fills text, needed and room for the common checks after the chain, or
    // reports for itself and continues. A new kind of control must do one or the other.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!visible(w))
            continue;
        const QString name = nameOf(w);
        QStyle *style = w->style();
        const QFontMetrics fm(w->font());
        QString text;
        QSize needed, room;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->text().isEmpty() || !l->pixmap().isNull() || l->movie())
                continue;
            text = l->text();
            if (l->wordWrap() || l->textFormat() == Qt::RichText
                || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
                // Text laid out by the label itself: it must fit the label's height at the label's width.
                if (l->heightForWidth(l->width()) > l->height())
                    cut << QStringLiteral("%1 wraps beyond its height (%2 px, needs %3): %4")
                               .arg(name).arg(l->height()).arg(l->heightForWidth(l->width())).arg(text);
                continue;
            }
            // A label treats "&" as a shortcut mark only when it has a buddy; otherwise the
            // character is drawn and has to be measured.
            const QString shown = l->buddy() ? drawnText(text) : text;
            QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            int indent = l->indent();
            // A negative indent asks the label to choose: with a frame it takes half the width of
            // an "x", so 3 px for a 6 px letter, and without a frame none.
            if (indent < 0 && l->frameWidth() > 0)
                indent = fm.horizontalAdvance(u'x') / 2;
            if (indent > 0)
                r.setWidth(r.width() - indent);
            needed = textSize(fm, shown);
            room = r.size();
        } else if (auto *b = qobject_cast<QAbstractButton *>(w); b && (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))) {
            text = b->text();
            if (text.isEmpty())
                continue;
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = text;
            opt.icon = b->icon();
            opt.iconSize = b->iconSize();
            const bool check = qobject_cast<QCheckBox *>(w);
            // The room right of the indicator and its spacing.
            room = style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b).size();
            needed = textSize(fm, drawnText(text));
            // The icon shares the contents rectangle with the text, so its width and a 4 px gap
            // are added to the need: a 16 px icon adds 20.
            if (!b->icon().isNull())
                needed.rwidth() += b->iconSize().width() + 4;
        } else if (auto *p = qobject_cast<QPushButton *>(w)) {
            text = p->text();
            if (text.isEmpty())
                continue;
            QStyleOptionButton opt;
            opt.initFrom(p);
            opt.text = text;
            opt.icon = p->icon();
            opt.iconSize = p->iconSize();
            if (p->isFlat())
                opt.features |= QStyleOptionButton::Flat;
            // Inside the button's bevel; the text is centred in what is left.
            room = style->subElementRect(QStyle::SE_PushButtonContents, &opt, p).size();
            needed = textSize(fm, drawnText(text));
            if (!p->icon().isNull())
                needed.rwidth() += p->iconSize().width() + 4;
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            text = g->title();
            if (text.isEmpty())
                continue;
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = text;
            opt.lineWidth = 1;
            opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            opt.textAlignment = g->alignment();
            if (g->isFlat())
                opt.features |= QStyleOptionFrame::Flat;
            // Only the label's left edge is used. The rectangle's own width follows from the
            // title, so comparing the title with it would say little about the room on the border.
            const QRect label = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
            // The title runs from its place on the border to the frame's right border line.
            needed = QSize(fm.horizontalAdvance(drawnText(text)), fm.height());
            room = QSize(g->width() - 2 - label.left(), g->height());
        } else if (auto *t = qobject_cast<QTabBar *>(w)) {
            const int padding = style->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
            for (int i = 0; i < t->count(); ++i) {
                // Pixel columns count from 0, so in a strip 300 wide a tab whose right edge is 300
                // already lies beyond it. Tabs past the edge in a strip of more than 8 are not
                // measured at all. Messages number tabs from 1.
                const QRect tab = t->tabRect(i);
                const int width = t->fontMetrics().horizontalAdvance(drawnText(t->tabText(i))) + padding;
                // A strip of many tabs (the sensor families) scrolls them into view; one of a few shows them all.
                if (tab.right() >= t->width() && t->count() <= 8)
                    cut << QStringLiteral("%1 tab %2 lies beyond the strip: %3").arg(name).arg(i + 1).arg(t->tabText(i));
                else if (tab.right() < t->width() && tab.width() < width)
                    cut << QStringLiteral("%1 tab %2 needs %3 px, has %4: %5")
                               .arg(name).arg(i + 1).arg(width).arg(tab.width()).arg(t->tabText(i));
            }
            continue;
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            checkItemView(view, name, cut);
            continue;
        } else {
            continue;
        }
        // A control reported here skips the neighbour check, so one caption does not yield two
        // kinds of message.
        if (!fits(needed, room)) {
            cut << QStringLiteral("%1 too small (%2): %3").arg(name, tooSmall(needed, room), text);
            continue;
        }
        if (auto *l = qobject_cast<QLabel *>(w); l && (l->alignment() & (Qt::AlignRight | Qt::AlignHCenter)))
            continue; // its text stays inside its own box
        // The text's extent, from the control's left edge, must not reach into a control beside it.
        const int extentWidth = w->width() - room.width() + needed.width();
        const QRect extent(w->x(), w->y(), std::min(extentWidth, w->width()), w->height());
        // Siblings share a parent, so their geometries can be compared without mapping. The cast
        // drops children that are not widgets, such as layouts.
        for (QObject *o : w->parentWidget()->children()) {
            auto *other = qobject_cast<QWidget *>(o);
            if (!other || other == w || !visible(other) || other->isWindow())
                continue;
            const QRect g = other->geometry();
            if (g.contains(extent) || extent.contains(g))
                continue; // a frame around the control, or one inside it
            // Only a neighbour that starts further right counts. An extent from x 10, 120 wide,
            // ends at 129: a neighbour at 125 is reported, one at 130 is not.
            if (extent.intersects(g) && g.left() > w->x())
                cut << QStringLiteral("%1 runs into %2: %3").arg(name, nameOf(other), text);
        }
    }
    return cut;
}

double contrastRatio(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &c) {
        // Undoes the sRGB curve, which is linear near black and a power above it, so that the
        // weighted sum is taken over linear light; a channel of 0.5 becomes about 0.21.
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter: equal colours
    // give 1, black and white 1.05 / 0.05 = 21. Alpha plays no part.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace vantrel::test
