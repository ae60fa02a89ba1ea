#include "platform/translateform.h"

#include "platform/vbtoolbar.h"
#include "platform/vbwidgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <array>

namespace vantrel::platform {

namespace {
CaptionSource &current()
{
    static CaptionSource source;
    return source;
}

// A form's caption rows by control name without regard to case, each name's rows in their order: a form has
// a hundred controls and as many rows, and comparing every name with every row was most of the translation.
class CaptionRows {
public:
    explicit CaptionRows(const std::vector<CaptionRow> &rows)
    {
        for (const CaptionRow &r : rows)
            m_byName[r.control.toCaseFolded()].push_back(&r);
    }
    // The first row of the control with the index (or with any index).
    const CaptionRow *find(const QString &control, int index, bool anyIndex) const
    {
        const auto it = m_byName.constFind(control.toCaseFolded());
        if (it == m_byName.constEnd())
            return nullptr;
        for (const CaptionRow *r : *it)
            if (anyIndex || r->index == index)
                return r;
        return nullptr;
    }

private:
    QHash<QString, std::vector<const CaptionRow *>> m_byName;
};

void setCaption(QObject *control, const QString &text)
{
    if (auto *menu = qobject_cast<QMenu *>(control))
        menu->setTitle(text);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *box = qobject_cast<QGroupBox *>(control))
        box->setTitle(text);
}

// Font sizes step down by three quarters of a point (8.25, 7.5, 6.75, 6), not below 6 points.
constexpr double kFontStep = 0.75;
constexpr double kSmallestFont = 6.0;
const char *const kDesignPoints = "vantrelDesignPoints";

QString withoutMarkers(const QString &caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

// What a kept measure of a caption was taken for.
struct MeasureKey {
    QFont font;
    QString text;
    std::array<int, 4> extra{}; // what else the measure depends on (a frame's alignment and size)
    bool operator==(const MeasureKey &o) const { return text == o.text && extra == o.extra && font == o.font; }
};
size_t qHash(const MeasureKey &k, size_t seed)
{
    return qHashMulti(seed, k.font, k.text, k.extra[0], k.extra[1], k.extra[2], k.extra[3]);
}

// The size of a caption's lines in a font. Measuring shapes the text, and the design window fits all its
// captions again after each layout (every resize): the sizes are kept, by font and text.
QSize linesSize(const QFont &font, const QFontMetrics &fm, const QString &text)
{
    static QHash<MeasureKey, QSize> measured;
    const MeasureKey key{font, text};
    if (const auto it = measured.constFind(key); it != measured.constEnd())
        return *it;
    int width = 0;
    const QStringList lines = text.split(u'\n');
    for (const QString &line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    const QSize size(width, int(lines.size()) * fm.height());
    if (measured.size() > 20000) // a bound for a program that runs for days through many languages
        measured.clear();
    measured.insert(key, size);
    return size;
}

// The size the control needs to show its whole caption in its present font; an invalid size for a control
// that lays its text out itself (word-wrapped and rich-text labels) or has no caption.
QSize neededSize(QWidget *w, const QFont &font)
{
    const QFontMetrics fm(font);
    QStyle *style = w->style();
    if (auto *l = qobject_cast<QLabel *>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull() || l->wordWrap() || l->textFormat() == Qt::RichText
            || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            return QSize();
        // The text with the label's frame, margin and indent.
        int indent = l->indent();
        if (indent < 0 && l->frameWidth() > 0)
            indent = fm.horizontalAdvance(u'x') / 2;
        const QMargins m = l->contentsMargins();
        const QSize text = linesSize(font, fm, l->buddy() ? withoutMarkers(l->text()) : l->text());
        return QSize(text.width() + m.left() + m.right() + 2 * l->margin() + std::max(indent, 0),
                     text.height() + m.top() + m.bottom() + 2 * l->margin());
    }
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
        auto *b = static_cast<QAbstractButton *>(w);
        if (b->text().isEmpty())
            return QSize();
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const bool check = qobject_cast<QCheckBox *>(w);
        const QRect contents =
            style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
        QSize text = linesSize(font, fm, withoutMarkers(b->text()));
        if (!b->icon().isNull())
            text.rwidth() += b->iconSize().width() + 4;
        return QSize(contents.left() + text.width() + (w->width() - contents.right() - 1), text.height());
    }
    if (auto *p = qobject_cast<QPushButton *>(w)) {
        if (p->text().isEmpty())
            return QSize();
        QStyleOptionButton opt;
        opt.initFrom(p);
        opt.text = p->text();
        const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &opt, p);
        QSize text = linesSize(font, fm, withoutMarkers(p->text()));
        if (!p->icon().isNull())
            text.rwidth() += p->iconSize().width() + 4;
        return text + QSize(p->width() - contents.width(), p->height() - contents.height());
    }
    if (auto *g = qobject_cast<QGroupBox *>(w)) {
        if (g->title().isEmpty())
            return QSize();
        // The style measures the title to place it; kept like the captions' sizes, by everything it uses.
        static QHash<MeasureKey, QSize> measured;
        const MeasureKey key{font, g->title(),
                             {int(g->alignment()), g->width(), g->height(), int(g->isFlat()) + 2 * int(g->isCheckable())}};
        if (const auto it = measured.constFind(key); it != measured.constEnd())
            return *it;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        opt.textAlignment = g->alignment();
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        const QSize size(label.left() + fm.horizontalAdvance(withoutMarkers(g->title())) + 2, fm.height());
        if (measured.size() > 20000)
            measured.clear();
        measured.insert(key, size);
        return size;
    }
    return QSize();
}

QSize neededSize(QWidget *w) { return neededSize(w, w->font()); }

bool fits(QWidget *w, const QFont &font)
{
    const QSize need = neededSize(w, font);
    return !need.isValid() || (need.width() <= w->width() && need.height() <= w->height());
}

// A container that shows nothing at present (no border, no title, every control in it hidden) leaves its
// room free.
bool showsNothing(const QWidget *w)
{
    const auto *box = qobject_cast<const QGroupBox *>(w);
    const auto *frame = qobject_cast<const QFrame *>(w);
    const bool bare = (box && box->isFlat() && box->title().isEmpty())
        || (frame && !qobject_cast<const QLabel *>(w) && frame->frameShape() == QFrame::NoFrame);
    if (!bare || w->autoFillBackground())
        return false;
    for (const QObject *o : w->children())
        if (const auto *child = qobject_cast<const QWidget *>(o); child && !child->isHidden())
            return false;
    return true;
}

// Grows the control to the size its caption needs where that room is free: inside its container and over
// no other control beside it (controls it overlaps already, such as a frame drawn around it, do not count).
bool growIntoFreeRoom(QWidget *w, const QFont &font)
{
    QWidget *parent = w->parentWidget();
    const QSize need = neededSize(w, font);
    if (!parent || !need.isValid())
        return false;
    const QRect now = w->geometry();
    QRect r = now;
    const auto *label = qobject_cast<QLabel *>(w);
    if (need.width() > r.width()) {
        if (label && (label->alignment() & Qt::AlignRight))
            r.setLeft(r.right() + 1 - need.width());
        else if (label && (label->alignment() & Qt::AlignHCenter))
            r.adjust(-(need.width() - r.width()) / 2, 0, (need.width() - r.width() + 1) / 2, 0);
        else
            r.setWidth(need.width());
    }
    if (need.height() > r.height()) {
        const int more = need.height() - r.height();
        r.adjust(0, -(more / 2), 0, more - more / 2);
    }
    // Inside a frame the room ends short of its border line.
    QRect inside = parent->rect();
    if (qobject_cast<QGroupBox *>(parent))
        inside.adjust(3, 0, -3, -3);
    else if (auto *frame = qobject_cast<QFrame *>(parent))
        inside = frame->contentsRect();
    auto isFree = [&](const QRect &r) {
        if (!inside.contains(r))
            return false;
        for (QObject *o : parent->children()) {
            auto *other = qobject_cast<QWidget *>(o);
            if (!other || other == w || other->isWindow() || showsNothing(other))
                continue;
            const QRect g = other->geometry();
            if (g.isEmpty() || g.contains(now) || now.contains(g) || !parent->rect().intersects(g))
                continue; // a frame drawn around the control, or a control inside it
            if (g.intersects(r))
                return false;
        }
        return true;
    };
    // A check box or option keeps its indicator in line with the others, a left-aligned label its text's
    // start: they grow to the right only. A button's caption is centred and may grow to either side.
    const bool rightOnly = qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)
        || (label && !(label->alignment() & (Qt::AlignRight | Qt::AlignHCenter)));
    if (!isFree(r) && r.width() > now.width() && !rightOnly) {
        // Blocked on the side it grows to: room on both sides, or on the other side, may be free.
        const int more = r.width() - now.width();
        QRect centred = r;
        centred.moveLeft(now.left() - more / 2);
        QRect left = r;
        left.moveRight(now.right());
        if (isFree(centred))
            r = centred;
        else if (isFree(left))
            r = left;
        else
            return false;
    } else if (!isFree(r)) {
        return false;
    }
    w->setGeometry(r);
    return true;
}

// A control drawn over the left part of a control beside it (a label reaching under its box) ends where that
// control begins, so that its caption is measured against the room it can really be read in.
void endAtNeighbour(QWidget *w)
{
    QWidget *parent = w->parentWidget();
    const auto *label = qobject_cast<QLabel *>(w);
    if (!parent || (label && (label->alignment() & (Qt::AlignRight | Qt::AlignHCenter))))
        return;
    QRect r = w->geometry();
    for (QObject *o : parent->children()) {
        auto *other = qobject_cast<QWidget *>(o);
        if (!other || other == w || other->isWindow() || other->isHidden() || showsNothing(other))
            continue;
        const QRect g = other->geometry();
        if (g.isEmpty() || g.contains(r) || r.contains(g))
            continue;
        if (g.intersects(r) && g.left() > r.left())
            r.setRight(g.left() - 1);
    }
    if (r != w->geometry())
        w->setGeometry(r);
}

// A list's column titles and cells: a column too narrow for them takes the room the list has beyond its
// columns (without the last column's own need when that one stretches); otherwise its title font steps down.
void fitColumns(QTableView *view)
{
    QHeaderView *header = view->horizontalHeader();
    QAbstractItemModel *model = view->model();
    if (!header || !model || header->isHidden())
        return;
    const int columns = model->columnCount();
    auto needOf = [&](int column) {
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        int need = header->fontMetrics().horizontalAdvance(model->headerData(column, Qt::Horizontal).toString())
                   + 2 * margin;
        const int cellMargin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        for (int row = 0; row < model->rowCount(); ++row)
            need = std::max(need, view->fontMetrics().horizontalAdvance(model->index(row, column).data().toString())
                                      + cellMargin);
        return need;
    };
    for (int column = 0; column < columns; ++column) {
        const int need = needOf(column);
        const int size = header->sectionSize(column);
        if (need <= size || header->isSectionHidden(column))
            continue;
        const bool stretch = header->stretchLastSection() && columns > 1;
        int used = 0;
        for (int c = 0; c < columns; ++c)
            if (!header->isSectionHidden(c))
                used += stretch && c == columns - 1 ? needOf(c) : header->sectionSize(c);
        const int free = view->viewport()->width() - used;
        if (need - size <= free)
            header->resizeSection(column, need);
    }
}

// Under a container with a style sheet the sheet's style sets the fonts of the controls in it, so the size
// goes into the control's own sheet there.
QFont fontAt(QFont f, double points)
{
    // A font that does not scale would keep its size: the forms' own font does. Whether the face the font
    // resolves to scales is kept by what the font asks for: resolving it is slow, and the controls that do
    // not fit their design size are fitted again at every resize.
    static QHash<QPair<QString, int>, bool> scalable;
    const QPair<QString, int> asked(f.family(), int(f.styleHint()));
    auto it = scalable.constFind(asked);
    if (it == scalable.constEnd())
        it = scalable.insert(asked, QFontDatabase::isSmoothlyScalable(QFontInfo(f).family()));
    if (!*it)
        f.setFamily(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    return f;
}

void setPoints(QWidget *w, double points) { w->setFont(fontAt(w->font(), points)); }

void stepFontDown(QWidget *w, const std::function<bool()> &fitsNow)
{
    for (double points = w->font().pointSizeF() - kFontStep; !fitsNow() && points >= kSmallestFont - 0.01;
         points -= kFontStep)
        setPoints(w, points);
}

// Starts again from the size the control was designed with, so that a shorter caption (another language)
// gets its font back.
void restoreDesignFont(QWidget *w)
{
    const QVariant design = markOf(w, kDesignPoints);
    if (!design.isValid())
        return;
    if (w->font().pointSizeF() != design.toDouble()) {
        setPoints(w, design.toDouble());
    }
}

void rememberDesignFont(QWidget *w, const QFont &design)
{
    if (!markOf(w, kDesignPoints).isValid())
        w->setProperty(kDesignPoints, design.pointSizeF());
}

void rememberDesignFont(QWidget *w) { rememberDesignFont(w, w->font()); }

bool tabsFit(const VbTabStrip *tabs)
{
    return tabs->count() == 0 || tabs->tabRect(tabs->count() - 1).right() < tabs->width();
}

// A strip of many tabs scrolls them into view; a strip of a few shows them all.
constexpr int kTabsThatMustShow = 8;

} // namespace

CaptionSource setCaptionSource(CaptionSource source)
{
    CaptionSource previous = std::move(current());
    current() = std::move(source);
    return previous;
}

} // namespace vantrel::platform

using namespace vantrel::platform;

bool HasCaption(const QObject *control)
{
    if (!control || control->objectName().isEmpty())
        return false;
    if (const auto *action = qobject_cast<const QAction *>(control))
        return !action->isSeparator();
    return qobject_cast<const QMenu *>(control) || qobject_cast<const QAbstractButton *>(control)
        || qobject_cast<const QLabel *>(control) || qobject_cast<const QGroupBox *>(control);
}

int GetControlIndex(const QObject *control) { return control ? controlIndex(control) : -1; }

void TranslateForm(QWidget *form)
{
    if (!form)
        return;
    if (auto *prologue = dynamic_cast<TranslationPrologue *>(form))
        prologue->beforeTranslation();
    const CaptionSource &source = current();
    if (!source)
        return;
    const QString name = form->objectName();
    const std::vector<CaptionRow> captionRows = source(name);
    const CaptionRows rows(captionRows);
    if (const CaptionRow *r = rows.find(name, -1, true))
        form->setWindowTitle(r->text);
    for (QObject *control : form->findChildren<QObject *>()) {
        if (HasCaption(control)) {
            const int index = GetControlIndex(control);
            if (const CaptionRow *r = rows.find(control->objectName(), index, index == -1))
                setCaption(control, r->text);
        }
        if (auto *tabs = qobject_cast<VbTabStrip *>(control)) {
            for (int i = 1; i <= tabs->tabCount(); ++i)
                if (const CaptionRow *r = rows.find(tabs->objectName(), i, false))
                    tabs->setTabCaption(i, r->text);
        } else if (auto *bar = qobject_cast<VbToolBar *>(control)) {
            for (int i = 1; i <= bar->buttonCount(); ++i)
                if (const CaptionRow *r = rows.find(bar->objectName(), i, false))
                    bar->buttonAt(i)->setToolTip(r->text);
        }
    }
    FitCaptions(form);
}

namespace {
void fitOne(QWidget *w)
{
    if (auto *tabs = qobject_cast<VbTabStrip *>(w)) {
        if (tabs->count() > kTabsThatMustShow || tabs->width() <= 0)
            return;
        restoreDesignFont(tabs);
        if (!tabsFit(tabs)) {
            rememberDesignFont(tabs);
            stepFontDown(tabs, [tabs] { return tabsFit(tabs); });
        }
        return;
    }
    if (auto *view = qobject_cast<QTableView *>(w)) {
        fitColumns(view);
        return;
    }
    if (!qobject_cast<QLabel *>(w) && !qobject_cast<QAbstractButton *>(w) && !qobject_cast<QGroupBox *>(w))
        return;
    if (w->isHidden() || w->width() <= 0 || w->height() <= 0)
        return; // hidden (fitted when it shows) or not laid out yet
    const QSize need = neededSize(w);
    if (!need.isValid())
        return; // no caption of its own to fit
    // The font is chosen first and set once: a layout puts the control back at its designed size after
    // each resize, and setting the design font and stepping it down again each time would make the
    // control and everything in it take the font anew.
    QFont font = w->font();
    if (const QVariant design = markOf(w, kDesignPoints); design.isValid() && font.pointSizeF() != design.toDouble())
        font = fontAt(font, design.toDouble());
    const QSize before = w->size();
    endAtNeighbour(w);
    // The size needed in the control's own font is known already while the control keeps its size.
    const auto fitsNow = [&](const QFont &f) {
        if (f == w->font() && w->size() == before)
            return need.width() <= w->width() && need.height() <= w->height();
        return fits(w, f);
    };
    const auto fitsIn = [&](const QFont &f) { return fitsNow(f) || growIntoFreeRoom(w, f); };
    if (!fitsIn(font)) {
        rememberDesignFont(w, font);
        for (double points = font.pointSizeF() - kFontStep; points >= kSmallestFont - 0.01; points -= kFontStep) {
            font = fontAt(font, points);
            if (fitsIn(font))
                break;
        }
    }
    if (w->font() != font)
        w->setFont(font);
}
} // namespace

namespace {
// The form's controls in the order findChildren gives them, leaving out component controls with all that
// is in them. One walk: asking each control's ancestors for the component mark took longer than the
// fitting once the sizes are known.
void fitChildren(QObject *parent)
{
    for (QObject *o : parent->children()) {
        if (!o->isWidgetType()) {
            fitChildren(o);
            continue;
        }
        auto *w = static_cast<QWidget *>(o);
        if (markOf(w, kOwnCaptionsProperty).toBool()
            || (w->isHidden() && markOf(w, kFitsWhenShownProperty).toBool()))
            continue;
        if (!w->isWindow())
            fitOne(w);
        fitChildren(w);
    }
}
} // namespace

void FitCaptions(QWidget *form)
{
    if (!form || markOf(form, kOwnCaptionsProperty).toBool())
        return;
    if (!form->isVisible() && markOf(form, kFitsWhenShownProperty).toBool())
        return;
    if (!form->isWindow())
        fitOne(form);
    fitChildren(form);
}
