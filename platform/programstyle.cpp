#include "platform/programstyle.h"

#include <QApplication>
#include <QFrame>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QSet>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyleOptionGroupBox>
#include <QStyleOptionMenuItem>
#include <QStyleOptionTab>
#include <QStyleOptionToolBar>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <array>
#include <utility>

namespace vantrel::platform {

namespace {

// Room around a picture for what the style draws beyond the rectangle it is given (a selected tab covers the
// line below it, a glyph's edge may reach past its advance).
constexpr int kMargin = 4;
// Captions drawn into a larger rectangle than this are drawn directly.
constexpr int kLargestCaptionArea = 120000;
// The pictures kept, in pixels; all go when they exceed it (a program running for days through languages).
constexpr qint64 kPictureBudget = 4 * 1024 * 1024;

struct TabKey {
    QString text;
    QFont font;
    QSize size;
    qint64 palette;
    qreal ratio;
    std::array<int, 11> flags;
    bool operator==(const TabKey &o) const
    {
        return text == o.text && size == o.size && palette == o.palette && ratio == o.ratio && flags == o.flags
            && font == o.font;
    }
};
size_t qHash(const TabKey &k, size_t seed)
{
    return qHashMulti(seed, k.text, k.size.width(), k.size.height(), k.palette, k.flags[0], k.flags[2]);
}

struct CaptionKey {
    QString text;
    QFont font;
    QSize size;
    qint64 palette;
    QRgb pen;
    qreal ratio;
    std::array<int, 4> flags; // alignment flags, enabled, colour role, colour group
    bool operator==(const CaptionKey &o) const
    {
        return text == o.text && size == o.size && palette == o.palette && pen == o.pen && ratio == o.ratio
            && flags == o.flags && font == o.font;
    }
};
size_t qHash(const CaptionKey &k, size_t seed)
{
    return qHashMulti(seed, k.text, k.size.width(), k.size.height(), k.palette, k.pen, k.flags[0], k.flags[1]);
}

// A check box, option button, push button or tool button drawn whole: indicator, bevel or panel, icon,
// caption, arrow and focus frame.
struct ButtonKey {
    int element; // the control element, or kToolButton
    const QMetaObject *widgetClass;
    QString text;
    QFont font;
    QSize size;
    qint64 palette;
    qint64 icon;
    QRgb pen;
    qreal ratio;
    std::array<int, 10> flags; // state, direction, colour group, icon size, and what else the kind of button has
    bool operator==(const ButtonKey &o) const
    {
        return element == o.element && widgetClass == o.widgetClass && text == o.text && size == o.size
            && palette == o.palette && icon == o.icon && pen == o.pen && ratio == o.ratio && flags == o.flags
            && font == o.font;
    }
};
size_t qHash(const ButtonKey &k, size_t seed)
{
    return qHashMulti(seed, k.element, k.text, k.size.width(), k.size.height(), k.palette, k.flags[0]);
}

// A frame primitive as the style draws it for one state and set of colours, taken apart for drawing at any
// size: its corners as pictures, each line of its border as one colour along the side. `usable` is false
// for a frame that is not made that way (a gradient along a side, a filled inside, translucent pixels).
struct FrameKey {
    int element;
    const QMetaObject *widgetClass;
    qint64 palette;
    std::array<int, 7> flags; // state, direction, line width, mid-line width, features, shape, colour group
    bool operator==(const FrameKey &) const = default;
};
size_t qHash(const FrameKey &k, size_t seed) { return qHashMulti(seed, k.element, k.palette, k.flags[0], k.flags[5]); }

struct FrameSlices {
    bool usable = false;
    QImage probe;                               // the frame drawn at the probe's size
    std::array<std::array<QRgb, 4>, 4> lines{}; // top, bottom, left, right: the colour of each line, outside in
};

// A drop-down list's box as the style draws it at one height, state and set of colours: the same in every
// column between its left edge and its arrow, so that it is put together at any width from one drawing.
struct ComboKey {
    const QMetaObject *widgetClass;
    int height;
    qint64 palette;
    std::array<int, 7> flags; // state, sub-controls, active sub-controls, editable, frame, direction, colour group
    bool operator==(const ComboKey &) const = default;
};
size_t qHash(const ComboKey &k, size_t seed) { return qHashMulti(seed, k.height, k.palette, k.flags[0]); }

struct ComboSlices {
    bool usable = false;
    QImage probe;  // the box drawn at the probe's width
    QImage middle; // the column at `left`, side by side a number of times
    int left = 0;  // columns taken as they are at the left and at the right; `middle` fills between
    int right = 0;
};

// A band across a window (a tool bar's, a menu bar's empty part) as the style draws it for one height, state
// and set of colours.
struct BandKey {
    int element;
    const QMetaObject *widget;
    qint64 palette;
    int height;
    std::array<int, 6> flags; // state, direction, colour group; a tool bar's line, place in it and features
    bool operator==(const BandKey &) const = default;
};
size_t qHash(const BandKey &k, size_t seed) { return qHashMulti(seed, k.element, k.height, k.palette, k.flags[0]); }

// The line along a tab strip under its tabs, broken under the selected tab, as the style draws it for one
// height, place of the selected tab across it, state and set of colours.
struct BaseKey {
    const QMetaObject *widget;
    qint64 palette;
    int height;
    std::array<int, 8> flags; // the selected tab's top and height against the line, its start when near the
                              // line's start, state, shape, document mode, direction, colour group
    bool operator==(const BaseKey &) const = default;
};
size_t qHash(const BaseKey &k, size_t seed) { return qHashMulti(seed, k.height, k.palette, k.flags[2]); }

struct BaseSlices {
    bool usable = false;
    QImage probe;     // the line drawn at the probe's width with the selected tab over it
    int holeLeft = 0; // where the selected tab begins in the probe
};

// A primitive of a fixed size (a line edit's panel, a separator, an arrow) drawn from a kept picture; only
// for options whose every field the key holds (the plain option and the frame option).
struct PrimitiveKey {
    int element;
    const QMetaObject *widgetClass;
    QSize size;
    qint64 palette;
    QRgb pen;
    qreal ratio;
    std::array<int, 8> flags; // option type, state, direction, colour group; a frame's line widths, features, shape
    bool operator==(const PrimitiveKey &) const = default;
};
size_t qHash(const PrimitiveKey &k, size_t seed)
{
    return qHashMulti(seed, k.element, k.size.width(), k.size.height(), k.palette, k.flags[1]);
}

// What a text's width on one line was measured for.
struct TextKey {
    QString text;
    QFont font;
    int flags;
    bool operator==(const TextKey &o) const { return text == o.text && flags == o.flags && font == o.font; }
};
size_t qHash(const TextKey &k, size_t seed) { return qHashMulti(seed, k.text, k.flags); }

struct GeneratedKey {
    qint64 pixmap;
    qint64 palette;
    int mode;
    bool operator==(const GeneratedKey &) const = default;
};
size_t qHash(const GeneratedKey &k, size_t seed) { return qHashMulti(seed, k.pixmap, k.palette, k.mode); }

// A painter that draws what it is given unchanged but for a shift by whole pixels: only there does a kept
// picture look exactly like the drawing it stands for.
bool plainPainter(const QPainter *p)
{
    if (!p->device() || p->opacity() != 1.0 || p->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QTransform t = p->deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

class ProgramStyle : public QProxyStyle {
public:
    explicit ProgramStyle(QStyle *desktop) : QProxyStyle(desktop), m_keeps(drawsFromOptionsAlone(baseStyle())) {}

    // Qt's own styles draw a control from what its option holds and nothing else. Other desktop styles may
    // animate (a hover that fades in over a few paints of the same state): a picture kept for the state would
    // hold one step of that, so under them every control is drawn by the style as it is.
    static bool drawsFromOptionsAlone(const QStyle *style)
    {
        const QByteArray name = style ? QByteArray(style->metaObject()->className()) : QByteArray();
        return name == "QFusionStyle" || name == "QWindowsStyle";
    }

    // The band of a tool bar across the top of a window, and the empty part of a menu bar, are the same in
    // every column (a gradient from top to bottom, lines along it): they are drawn by the style at a small
    // width and each of their rows filled across, where every column of that drawing is alike and each of its
    // pixels opaque or clear. Filling the band with the gradient directly handed it to Qt's painting threads
    // at every repaint of the window, and a line along it was laid down pixel by pixel. Anything else (a band
    // at a side, translucent rows) is drawn by the style as it is.
    static constexpr int kBandProbe = 16;

    bool drawBand(ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
    {
        const auto *bar = qstyleoption_cast<const QStyleOptionToolBar *>(option);
        const auto *menu = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        const bool across = element == CE_ToolBar
            ? bar && bar->toolBarArea == Qt::TopToolBarArea && (bar->state & State_Horizontal)
            : element == CE_MenuBarEmptyArea && menu;
        if (!across || !plainPainter(painter) || painter->device()->devicePixelRatioF() != 1.0
            || option->rect.isEmpty() || option->rect.height() > 64)
            return false;
        const BandKey key{int(element), widget ? widget->metaObject() : nullptr, option->palette.cacheKey(),
                          option->rect.height(),
                          {int(option->state), int(option->direction), int(option->palette.currentColorGroup()),
                           bar ? int(bar->positionOfLine) : 0, bar ? int(bar->positionWithinLine) : 0,
                           bar ? int(bar->features) : 0}};
        const auto &kept = keptFor(m_bands, key, [&] { return bandColumn(element, option, painter, widget); });
        if (kept.isEmpty())
            return false;
        const QRect &r = option->rect;
        for (int y = 0; y < kept.size(); ++y)
            if (const QRgb c = kept.at(y); qAlpha(c) == 255)
                painter->fillRect(QRect(r.left(), r.top() + y, r.width(), 1), QColor::fromRgb(c));
        return true;
    }

    // The colour of each row of a band, none where its drawing is not the same in every column.
    QList<QRgb> bandColumn(ControlElement element, const QStyleOption *option, const QPainter *painter,
                           const QWidget *widget) const
    {
        const int h = option->rect.height();
        QImage probe(kBandProbe, h, QImage::Format_ARGB32_Premultiplied);
        probe.fill(Qt::transparent);
        {
            QPainter p(&probe);
            p.setFont(painter->font());
            const QRect at(0, 0, kBandProbe, h);
            drawnByTheStyle([&] {
                if (const auto *bar = qstyleoption_cast<const QStyleOptionToolBar *>(option)) {
                    QStyleOptionToolBar placed(*bar);
                    placed.rect = at;
                    QProxyStyle::drawControl(element, &placed, &p, widget);
                } else if (const auto *menu = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
                    QStyleOptionMenuItem placed(*menu);
                    placed.rect = at;
                    placed.menuRect = at;
                    QProxyStyle::drawControl(element, &placed, &p, widget);
                }
            });
        }
        QList<QRgb> column(h);
        for (int y = 0; y < h; ++y) {
            column[y] = probe.pixel(0, y);
            if (const int a = qAlpha(column[y]); a != 0 && a != 255)
                return {};
            for (int x = 1; x < kBandProbe; ++x)
                if (probe.pixel(x, y) != column[y])
                    return {};
        }
        return column;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (!m_keeps) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        if (element == PE_FrameTabBarBase && drawTabBarBase(option, painter, widget))
            return;
        if (element == PE_Frame && drawFrameSlices(element, option, painter, widget))
            return;
        drawPrimitiveKept(element, option, painter, widget);
    }

    // A window's large frames (the panel round a tab strip's pages, a label's box across the window) are lines
    // along the sides: drawn with a pen they are laid down pixel by pixel, filled as strips they cost a few
    // rows. The strips and corners are taken from the frame the style draws at a small size, and only where
    // that reproduces, pixel for pixel, the frame the style draws at another size (see sliceFrame). `element`
    // is PE_Frame or kShapedFrame, a control's frame.
    bool drawFrameSlices(int element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        const QRect &r = option->rect;
        if (!frame || (r.width() < 2 * kProbe && r.height() < 2 * kProbe) || r.width() < 2 * kBand
            || r.height() < 2 * kBand || !plainPainter(painter) || painter->device()->devicePixelRatioF() != 1.0)
            return false;
        const FrameKey key{element,
                           widget ? widget->metaObject() : nullptr,
                           frame->palette.cacheKey(),
                           {int(frame->state), int(frame->direction), frame->lineWidth, frame->midLineWidth,
                            int(frame->features), int(frame->frameShape), int(frame->palette.currentColorGroup())}};
        const auto &kept = keptFor(m_frames, key, [&] { return sliceFrame(element, *frame, widget); });
        if (!kept.usable)
            return false;
        drawSlices(kept, frame->rect, painter);
        return true;
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (!m_keeps) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        if ((element == CE_ToolBar || element == CE_MenuBarEmptyArea) && drawBand(element, option, painter, widget))
            return;
        // A label without a frame asks for its frame at every paint; there is nothing to draw. A label's frame
        // keeps its size when the window is resized.
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option); element == CE_ShapedFrame && frame) {
            if (frame->frameShape != QFrame::NoFrame && !drawFrameSlices(kShapedFrame, option, painter, widget))
                drawPrimitiveKept(kShapedFrame, option, painter, widget);
            return;
        }

        if (element == CE_CheckBox || element == CE_RadioButton || element == CE_PushButton) {
            drawButton(element, option, painter, widget);
            return;
        }
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        if (element != CE_TabBarTab || !tab || !tab->icon.isNull() || !plainPainter(painter)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        const TabKey key{tab->text,
                         painter->font(),
                         tab->rect.size(),
                         tab->palette.cacheKey(),
                         ratio,
                         {int(tab->state), int(tab->shape), int(tab->position), int(tab->selectedPosition),
                          int(tab->cornerWidgets), int(tab->features), int(tab->documentMode), int(tab->direction),
                          tab->row, tab->leftButtonSize.width(), tab->rightButtonSize.width()}};
        drawKept(m_tabs, m_tabsSeen, key, painter, tab->rect, ratio, [&](QPainter *p, const QRect &r) {
            QStyleOptionTab placed(*tab);
            placed.rect = r;
            QProxyStyle::drawControl(element, &placed, p, widget);
        });
    }

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal, bool enabled,
                      const QString &text, QPalette::ColorRole textRole) const override
    {
        const QBrush brush = textRole == QPalette::NoRole ? painter->pen().brush() : pal.brush(textRole);
        if (!m_keeps || text.isEmpty() || rect.isEmpty() || qint64(rect.width()) * rect.height() > kLargestCaptionArea
            || brush.style() != Qt::SolidPattern || !plainPainter(painter)) {
            QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        const QRect drawn = captionRect(painter, rect, flags, text);
        const CaptionKey key{text,
                             painter->font(),
                             drawn.size(),
                             pal.cacheKey(),
                             painter->pen().color().rgba(),
                             ratio,
                             {flags, int(enabled), int(textRole), int(pal.currentColorGroup())}};
        drawKept(m_captions, m_captionsSeen, key, painter, drawn, ratio, [&](QPainter *p, const QRect &r) {
            QProxyStyle::drawItemText(p, r, flags, pal, enabled, text, textRole);
        });
    }

    // A caption on one line from the left edge of its rectangle looks the same however far the rectangle
    // reaches beyond its text: it is kept for the width the text needs, so that a label or a list that takes
    // the window's width is drawn from one picture at every width.
    QRect captionRect(const QPainter *painter, const QRect &rect, int flags, const QString &text) const
    {
        // Left means left unless the painter mirrors it (right to left, without Qt::AlignAbsolute).
        const int horizontal = flags & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
        const bool leftIsLeft = painter->layoutDirection() == Qt::LeftToRight || (flags & Qt::AlignAbsolute);
        if ((horizontal != Qt::AlignLeft && horizontal != 0) || !leftIsLeft
            || (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextJustificationForced))
            || text.contains(u'\n'))
            return rect;
        const int need = textWidth(painter->font(), flags, text) + 1;
        return need < rect.width() ? QRect(rect.topLeft(), QSize(need, rect.height())) : rect;
    }

    int textWidth(const QFont &font, int flags, const QString &text) const
    {
        const TextKey key{text, font, flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic | Qt::TextExpandTabs)};
        if (const auto it = m_textWidths.constFind(key); it != m_textWidths.constEnd())
            return *it;
        const int width = QFontMetrics(font).size(key.flags, text).width();
        if (m_textWidths.size() > 4000)
            m_textWidths.clear();
        m_textWidths.insert(key, width);
        return width;
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        if (m_keeps && control == CC_ComboBox && drawComboBox(option, painter, widget))
            return;
        if (m_keeps && control == CC_ToolButton) {
            drawToolButton(option, painter, widget);
            return;
        }
        const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (control != CC_GroupBox || !box || !captionOnBorder(widget)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // A one-pixel line with corners cut by a pixel, filled as strips: a line drawn with a pen is laid down
        // pixel by pixel, and the controls in the frame make the painter's clip a region of many rectangles.
        const QRect f = subControlRect(control, option, SC_GroupBoxFrame, widget);
        if (f.width() >= 4 && f.height() >= 4) {
            const QColor line = box->palette.color(QPalette::Mid);
            const int l = f.left(), t = f.top(), r = f.right(), b = f.bottom();
            const QRect strips[] = {{l + 2, t, r - l - 3, 1}, {l + 2, b, r - l - 3, 1}, {l, t + 2, 1, b - t - 3},
                                    {r, t + 2, 1, b - t - 3}, {l + 1, t + 1, 1, 1}, {r - 1, t + 1, 1, 1},
                                    {l + 1, b - 1, 1, 1}, {r - 1, b - 1, 1, 1}};
            for (const QRect &s : strips)
                painter->fillRect(s, line);
        }
        if (!box->text.isEmpty()) {
            const QRect title = subControlRect(control, option, SC_GroupBoxLabel, widget);
            painter->fillRect(title, box->palette.window());
            proxy()->drawItemText(painter, title.adjusted(kTitlePadding, 0, -kTitlePadding, 0),
                                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, box->palette,
                                  box->state & State_Enabled, box->text, QPalette::WindowText);
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override
    {
        const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (control != CC_GroupBox || !box || !captionOnBorder(widget))
            return QProxyStyle::subControlRect(control, option, sub, widget);
        const int line = box->fontMetrics.height() / 2;
        const QRect frame = box->rect.adjusted(0, line, 0, 0);
        switch (sub) {
        case SC_GroupBoxFrame:
            return frame;
        case SC_GroupBoxContents:
            return frame.adjusted(1, 1, -1, -1);
        case SC_GroupBoxLabel:
            return QRect(box->rect.left() + kTitleLeft, box->rect.top(),
                         (widget ? textWidth(widget->font(), Qt::TextShowMnemonic, box->text)
                                 : box->fontMetrics.size(Qt::TextShowMnemonic, box->text).width())
                             + 2 * kTitlePadding,
                         box->fontMetrics.height());
        default:
            return QRect();
        }
    }

    // The greyed picture of a disabled picture label is made on every paint by the label; kept here by the
    // picture it was made from.
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const override
    {
        const qint64 palette = option ? option->palette.cacheKey() : 0;
        const GeneratedKey key{pixmap.cacheKey(), palette, int(mode)};
        if (const auto it = m_generated.constFind(key); it != m_generated.constEnd())
            return *it;
        const QPixmap made = QProxyStyle::generatedIconPixmap(mode, pixmap, option);
        if (m_generated.size() >= 64)
            m_generated.clear();
        m_generated.insert(key, made);
        return made;
    }

private:
    // Buttons keep their size when a window is resized, and a form has many: each is drawn from a picture
    // kept for everything its drawing depends on (caption, font, size, colours, state, icon, kind of control).
    void drawButton(ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
    {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (!button || !plainPainter(painter) || qint64(button->rect.width()) * button->rect.height() > kLargestCaptionArea) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        const ButtonKey key{int(element),
                            widget ? widget->metaObject() : nullptr,
                            button->text,
                            painter->font(),
                            button->rect.size(),
                            button->palette.cacheKey(),
                            button->icon.isNull() ? 0 : button->icon.cacheKey(),
                            painter->pen().color().rgba(),
                            ratio,
                            {int(button->state), int(button->direction), int(button->palette.currentColorGroup()),
                             button->iconSize.width(), button->iconSize.height(), int(button->features)}};
        drawKept(m_buttons, m_buttonsSeen, key, painter, button->rect, ratio, [&](QPainter *p, const QRect &r) {
            QStyleOptionButton placed(*button);
            placed.rect = r;
            QProxyStyle::drawControl(element, &placed, p, widget);
        });
    }

    // The frame is taken apart from a drawing of kProbe pixels square, its border at most kBand pixels
    // deep, and checked against a drawing of kCheck pixels square.
    static constexpr int kProbe = 16;
    static constexpr int kBand = 4;
    static constexpr int kCheck = 27;

    QImage drawnFrame(int element, const QStyleOptionFrame &frame, const QWidget *widget, int side) const
    {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QStyleOptionFrame placed(frame);
        placed.rect = QRect(0, 0, side, side);
        QPainter p(&image);
        drawnByTheStyle([&] {
            if (element == kShapedFrame)
                QProxyStyle::drawControl(CE_ShapedFrame, &placed, &p, widget);
            else
                QProxyStyle::drawPrimitive(PrimitiveElement(element), &placed, &p, widget);
        });
        return image;
    }

    FrameSlices sliceFrame(int element, const QStyleOptionFrame &frame, const QWidget *widget) const
    {
        FrameSlices slices;
        slices.probe = drawnFrame(element, frame, widget, kProbe);
        const QImage &probe = slices.probe;
        // Every pixel is either opaque or clear (a translucent one would blend differently as a picture),
        // and the inside within the band is clear.
        for (int y = 0; y < kProbe; ++y)
            for (int x = 0; x < kProbe; ++x) {
                const int a = qAlpha(probe.pixel(x, y));
                const bool inside = x >= kBand && x < kProbe - kBand && y >= kBand && y < kProbe - kBand;
                if ((a != 0 && a != 255) || (inside && a != 0))
                    return slices;
            }
        // Each line of the border is one colour between the corners.
        for (int i = 0; i < kBand; ++i) {
            const std::array<QPoint, 4> at{QPoint(kBand, i), QPoint(kBand, kProbe - 1 - i), QPoint(i, kBand),
                                           QPoint(kProbe - 1 - i, kBand)};
            for (int side = 0; side < 4; ++side) {
                const QRgb colour = probe.pixel(at[side]);
                for (int k = kBand; k < kProbe - kBand; ++k) {
                    const QPoint step = side < 2 ? QPoint(k, at[side].y()) : QPoint(at[side].x(), k);
                    if (probe.pixel(step) != colour)
                        return slices;
                }
                slices.lines[side][i] = colour;
            }
        }
        slices.usable = true;
        // Put together at another size, it must be what the style draws there.
        QImage check(kCheck, kCheck, QImage::Format_ARGB32_Premultiplied);
        check.fill(Qt::transparent);
        {
            QPainter p(&check);
            drawSlices(slices, check.rect(), &p);
        }
        slices.usable = check == drawnFrame(element, frame, widget, kCheck);
        return slices;
    }

    static void drawSlices(const FrameSlices &slices, const QRect &r, QPainter *painter)
    {
        const int c = kBand;
        const int across = r.width() - 2 * c, down = r.height() - 2 * c;
        painter->drawImage(r.topLeft(), slices.probe, QRect(0, 0, c, c));
        painter->drawImage(QPoint(r.right() + 1 - c, r.top()), slices.probe, QRect(kProbe - c, 0, c, c));
        painter->drawImage(QPoint(r.left(), r.bottom() + 1 - c), slices.probe, QRect(0, kProbe - c, c, c));
        painter->drawImage(QPoint(r.right() + 1 - c, r.bottom() + 1 - c), slices.probe,
                           QRect(kProbe - c, kProbe - c, c, c));
        for (int i = 0; i < c; ++i) {
            const std::array<QRect, 4> strips{QRect(r.left() + c, r.top() + i, across, 1),
                                              QRect(r.left() + c, r.bottom() - i, across, 1),
                                              QRect(r.left() + i, r.top() + c, 1, down),
                                              QRect(r.right() - i, r.top() + c, 1, down)};
            for (int side = 0; side < 4; ++side)
                if (qAlpha(slices.lines[side][i]) == 255)
                    painter->fillRect(strips[side], QColor::fromRgb(slices.lines[side][i]));
        }
    }

    // The line under a tab strip's tabs reaches across the strip and is broken under the selected tab: drawn
    // with a pen, under a clip that leaves the selected tab out, it was laid down pixel by pixel at every paint.
    // It is put together from the line the style draws at the probe's width with the selected tab over its
    // middle: its ends, the columns round both edges of the selected tab as they are, the columns between
    // filled as rows of one colour; only where that reproduces, pixel for pixel, the line the style draws at
    // another width with the selected tab elsewhere.
    static constexpr int kBaseProbe = 64;
    static constexpr int kBaseHoleLeft = 16;
    static constexpr int kBaseHoleWidth = 32;
    static constexpr int kBaseEdge = 4;
    static constexpr int kBaseCheck = 101;
    static constexpr int kBaseCheckHoleLeft = 29;
    static constexpr int kBaseCheckHoleWidth = 42;

    // The line drawn at `width`; a null image when the style draws beyond the line's rectangle.
    QImage drawnBase(const QStyleOptionTabBarBase &base, const QWidget *widget, int width, int holeLeft,
                     int holeWidth, const QRect &tabs) const
    {
        const int h = base.rect.height(), m = kMargin;
        QImage image(width + 2 * m, h + 2 * m, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QStyleOptionTabBarBase placed(base);
        placed.rect = QRect(m, m, width, h);
        placed.selectedTabRect = base.selectedTabRect.isNull()
            ? QRect()
            : QRect(m + holeLeft, m + base.selectedTabRect.top() - base.rect.top(), holeWidth,
                    base.selectedTabRect.height());
        placed.tabBarRect = tabs.translated(m, m);
        {
            QPainter p(&image);
            drawnByTheStyle([&] { QProxyStyle::drawPrimitive(PE_FrameTabBarBase, &placed, &p, widget); });
        }
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!placed.rect.contains(x, y) && qAlpha(image.pixel(x, y)) != 0)
                    return QImage();
        return image.copy(placed.rect);
    }

    // `nearStart`: the selected tab begins this close to the line's start (the first tab), -1 for further in.
    BaseSlices sliceBase(const QStyleOptionTabBarBase &base, const QWidget *widget, int nearStart) const
    {
        BaseSlices slices;
        const int h = base.rect.height();
        slices.holeLeft = nearStart >= 0 ? nearStart : kBaseHoleLeft;
        slices.probe = drawnBase(base, widget, kBaseProbe, slices.holeLeft, kBaseHoleWidth, QRect(0, 0, kBaseProbe / 2, h));
        if (slices.probe.isNull())
            return slices;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < kBaseProbe; ++x)
                if (const int a = qAlpha(slices.probe.pixel(x, y)); a != 0 && a != 255)
                    return slices;
        slices.usable = true;
        const bool hole = !base.selectedTabRect.isNull();
        const int checkHoleLeft = nearStart >= 0 ? nearStart : kBaseCheckHoleLeft;
        QImage check(kBaseCheck, h, QImage::Format_ARGB32_Premultiplied);
        check.fill(Qt::transparent);
        {
            QPainter p(&check);
            drawBaseSlices(slices, check.rect(), hole ? checkHoleLeft : -1, kBaseCheckHoleWidth, &p);
        }
        slices.usable = check == drawnBase(base, widget, kBaseCheck, checkHoleLeft, kBaseCheckHoleWidth, check.rect());
        return slices;
    }

    // Columns [from, to) of `r` filled with the probe's column `column`, row by row.
    static void fillBaseColumns(const BaseSlices &slices, const QRect &r, int from, int to, int column, QPainter *painter)
    {
        if (to <= from)
            return;
        for (int y = 0; y < slices.probe.height(); ++y)
            if (const QRgb c = slices.probe.pixel(column, y); qAlpha(c) == 255)
                painter->fillRect(QRect(r.left() + from, r.top() + y, to - from, 1), QColor::fromRgb(c));
    }

    // `holeLeft` is where the selected tab begins along the line, -1 for none.
    static void drawBaseSlices(const BaseSlices &slices, const QRect &r, int holeLeft, int holeWidth, QPainter *painter)
    {
        const int e = kBaseEdge, w = r.width(), h = slices.probe.height();
        const int p = kBaseProbe, probeLeft = slices.holeLeft, holeRight = probeLeft + kBaseHoleWidth;
        auto copy = [&](int at, int probeAt) {
            painter->drawImage(QPoint(r.left() + at, r.top()), slices.probe, QRect(probeAt, 0, e, h));
        };
        copy(0, 0);
        copy(w - e, p - e);
        if (holeLeft < 0) {
            fillBaseColumns(slices, r, e, w - e, kBaseHoleLeft / 2, painter);
            return;
        }
        const int end = holeLeft + holeWidth;
        if (probeLeft < kBaseHoleLeft) {
            // The selected tab near the start, at the same place in the probe: all before it as drawn there.
            painter->drawImage(r.topLeft(), slices.probe, QRect(0, 0, holeLeft + e, h));
        } else {
            fillBaseColumns(slices, r, e, holeLeft - e, kBaseHoleLeft / 2, painter);
            painter->drawImage(QPoint(r.left() + holeLeft - e, r.top()), slices.probe, QRect(probeLeft - e, 0, 2 * e, h));
        }
        fillBaseColumns(slices, r, holeLeft + e, end - e, probeLeft + kBaseHoleWidth / 2, painter);
        painter->drawImage(QPoint(r.left() + end - e, r.top()), slices.probe, QRect(holeRight - e, 0, 2 * e, h));
        fillBaseColumns(slices, r, end + e, w - e, (holeRight + p) / 2, painter);
    }

    bool drawTabBarBase(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
    {
        const auto *base = qstyleoption_cast<const QStyleOptionTabBarBase *>(option);
        if (!base || !plainPainter(painter) || painter->device()->devicePixelRatioF() != 1.0
            || (base->shape != QTabBar::RoundedNorth && base->shape != QTabBar::RoundedSouth)
            || base->rect.height() <= 0 || base->rect.height() > 64 || base->rect.width() < kBaseProbe)
            return false;
        // The selected tab well inside the line, or none.
        const QRect &tab = base->selectedTabRect;
        const int holeLeft = tab.isNull() ? -1 : tab.left() - base->rect.left();
        if (!tab.isNull()
            && (holeLeft < 0 || tab.width() < 2 * kBaseEdge || base->rect.width() - holeLeft - tab.width() < 2 * kBaseEdge))
            return false;
        const int nearStart = holeLeft >= 0 && holeLeft < kBaseHoleLeft ? holeLeft : -1;
        const BaseKey key{widget ? widget->metaObject() : nullptr,
                          base->palette.cacheKey(),
                          base->rect.height(),
                          {tab.isNull() ? INT_MIN : tab.top() - base->rect.top(), tab.isNull() ? -1 : tab.height(), nearStart,
                           int(base->state), int(base->shape), int(base->documentMode), int(base->direction),
                           int(base->palette.currentColorGroup())}};
        const auto &kept = keptFor(m_bases, key, [&] { return sliceBase(*base, widget, nearStart); });
        if (!kept.usable)
            return false;
        drawBaseSlices(kept, base->rect, holeLeft, tab.width(), painter);
        return true;
    }

    // Drop-down lists take the width of their window: at each step of a drag of its corner the style drew a
    // new box (an antialiased rounded outline with a gradient). The box is put together from the one drawn at
    // the probe's width, where that reproduces, pixel for pixel, the box the style draws at another width.
    static constexpr int kComboEdge = 6;
    static constexpr int kComboMiddle = 16;
    static constexpr int kComboCheckMore = 23;
    static constexpr int kComboTile = 64;

    QImage drawnCombo(const QStyleOptionComboBox &combo, const QWidget *widget, int width) const
    {
        QImage image(width, combo.rect.height(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QStyleOptionComboBox placed(combo);
        placed.rect = QRect(0, 0, width, combo.rect.height());
        QPainter p(&image);
        drawnByTheStyle([&] { QProxyStyle::drawComplexControl(CC_ComboBox, &placed, &p, widget); });
        return image;
    }

    ComboSlices sliceCombo(const QStyleOptionComboBox &combo, const QWidget *widget) const
    {
        ComboSlices slices;
        QStyleOptionComboBox sized(combo);
        sized.rect = QRect(0, 0, 200, combo.rect.height());
        const QRect arrow = QProxyStyle::subControlRect(CC_ComboBox, &sized, SC_ComboBoxArrow, widget);
        if (!arrow.isValid())
            return slices;
        slices.left = kComboEdge;
        slices.right = sized.rect.right() - arrow.left() + 1 + kComboEdge;
        const int width = slices.left + kComboMiddle + slices.right;
        slices.probe = drawnCombo(combo, widget, width);
        for (int x = slices.left + 1; x < width - slices.right; ++x)
            for (int y = 0; y < slices.probe.height(); ++y)
                if (slices.probe.pixel(x, y) != slices.probe.pixel(slices.left, y))
                    return slices;
        slices.usable = true;
        const int h = combo.rect.height();
        slices.middle = QImage(kComboTile, h, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < kComboTile; ++x)
                slices.middle.setPixel(x, y, slices.probe.pixel(slices.left, y));
        const int checkWidth = width + kComboCheckMore;
        QImage check(checkWidth, combo.rect.height(), QImage::Format_ARGB32_Premultiplied);
        check.fill(Qt::transparent);
        {
            QPainter p(&check);
            drawComboSlices(slices, check.rect(), &p);
        }
        slices.usable = check == drawnCombo(combo, widget, checkWidth);
        return slices;
    }

    static void drawComboSlices(const ComboSlices &slices, const QRect &r, QPainter *painter)
    {
        const int h = slices.probe.height(), w = slices.probe.width();
        painter->drawImage(r.topLeft(), slices.probe, QRect(0, 0, slices.left, h));
        painter->drawImage(QPoint(r.right() + 1 - slices.right, r.top()), slices.probe,
                           QRect(w - slices.right, 0, slices.right, h));
        // Every column between is a copy of the one column: laid side by side, not scaled (Qt scales an image
        // on its painting threads, in steps, for all that it is one column).
        const int end = r.right() + 1 - slices.right;
        for (int x = r.left() + slices.left; x < end; x += kComboTile)
            painter->drawImage(QPoint(x, r.top()), slices.middle, QRect(0, 0, std::min(kComboTile, end - x), h));
    }

    bool drawComboBox(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
    {
        const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
        if (!combo || !plainPainter(painter) || painter->device()->devicePixelRatioF() != 1.0
            || combo->rect.height() <= 0 || combo->rect.height() > 64)
            return false;
        const ComboKey key{widget ? widget->metaObject() : nullptr,
                           combo->rect.height(),
                           combo->palette.cacheKey(),
                           {int(combo->state), int(combo->subControls), int(combo->activeSubControls),
                            int(combo->editable), int(combo->frame), int(combo->direction),
                            int(combo->palette.currentColorGroup())}};
        const auto &kept = keptFor(m_combos, key, [&] { return sliceCombo(*combo, widget); });
        if (!kept.usable || combo->rect.width() < kept.probe.width())
            return false;
        drawComboSlices(kept, combo->rect, painter);
        return true;
    }

    // Any other primitive of a fixed size whose option the key holds completely; `element` may also be
    // kShapedFrame, a control's frame.
    void drawPrimitiveKept(int element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        const bool known = option->type == QStyleOption::SO_Default || (frame && option->type == QStyleOption::SO_Frame);
        auto drawn = [&](const QStyleOption *placed, QPainter *p) {
            if (element == kShapedFrame)
                QProxyStyle::drawControl(CE_ShapedFrame, placed, p, widget);
            else
                QProxyStyle::drawPrimitive(PrimitiveElement(element), placed, p, widget);
        };
        if (!known || option->rect.isEmpty() || qint64(option->rect.width()) * option->rect.height() > kLargestCaptionArea
            || !plainPainter(painter)) {
            drawn(option, painter);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        const PrimitiveKey key{int(element),
                               widget ? widget->metaObject() : nullptr,
                               option->rect.size(),
                               option->palette.cacheKey(),
                               painter->pen().color().rgba(),
                               ratio,
                               {option->type, int(option->state), int(option->direction),
                                int(option->palette.currentColorGroup()), frame ? frame->lineWidth : 0,
                                frame ? frame->midLineWidth : 0, frame ? int(frame->features) : 0,
                                frame ? int(frame->frameShape) : 0}};
        drawKept(m_primitives, m_primitivesSeen, key, painter, option->rect, ratio, [&](QPainter *p, const QRect &r) {
            if (frame) {
                QStyleOptionFrame placed(*frame);
                placed.rect = r;
                drawn(&placed, p);
            } else {
                QStyleOption placed(*option);
                placed.rect = r;
                drawn(&placed, p);
            }
        });
    }

    void drawToolButton(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
    {
        const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(option);
        if (!tool || !plainPainter(painter) || qint64(tool->rect.width()) * tool->rect.height() > kLargestCaptionArea) {
            QProxyStyle::drawComplexControl(CC_ToolButton, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        const ButtonKey key{kToolButton,
                            widget ? widget->metaObject() : nullptr,
                            tool->text,
                            tool->font,
                            tool->rect.size(),
                            tool->palette.cacheKey(),
                            tool->icon.isNull() ? 0 : tool->icon.cacheKey(),
                            painter->pen().color().rgba(),
                            ratio,
                            {int(tool->state), int(tool->direction), int(tool->palette.currentColorGroup()),
                             tool->iconSize.width(), tool->iconSize.height(), int(tool->features),
                             int(tool->subControls), int(tool->activeSubControls), int(tool->arrowType),
                             int(tool->toolButtonStyle)}};
        drawKept(m_buttons, m_buttonsSeen, key, painter, tool->rect, ratio, [&](QPainter *p, const QRect &r) {
            QStyleOptionToolButton placed(*tool);
            placed.rect = r;
            QProxyStyle::drawComplexControl(CC_ToolButton, &placed, p, widget);
        });
    }

    // Runs `draw`, a drawing that a control is taken apart from or checked against: all of it is drawn by the
    // style itself, nothing from kept pictures.
    template <class Draw>
    void drawnByTheStyle(Draw draw) const
    {
        const bool making = std::exchange(m_making, true);
        draw();
        m_making = making;
    }

    // What was worked out for `key` (a frame taken apart, a band's rows), worked out by `make` the first time;
    // all of it goes when there are many.
    template <class Key, class Value, class Make>
    static const Value &keptFor(QHash<Key, Value> &kept, const Key &key, Make make)
    {
        auto it = kept.constFind(key);
        if (it == kept.constEnd()) {
            if (kept.size() >= 256)
                kept.clear();
            it = kept.insert(key, make());
        }
        return *it;
    }

    // The kind of a tool button's key, beside the control elements of the other buttons.
    static constexpr int kToolButton = -1;
    // A control's frame in the key of the primitives, beside the primitive elements.
    static constexpr int kShapedFrame = -1;
    static constexpr int kTitleLeft = 6;
    static constexpr int kTitlePadding = 2;
    static bool captionOnBorder(const QWidget *w) { return w && w->property(kCaptionOnBorderProperty).toBool(); }

    // Draws what `draw` draws into `rect` from the picture kept for `key`. Most captions and tabs are drawn
    // once (a window that opens and is closed): drawn directly the first time, their picture is made the
    // second time and used from then on.
    template <class Key, class Draw>
    void drawKept(QHash<Key, QPixmap> &kept, QSet<Key> &seen, const Key &key, QPainter *painter, const QRect &rect,
                  qreal ratio, Draw draw) const
    {
        // What is drawn into a picture being made is drawn directly into it, not from pictures of its own.
        if (m_making) {
            draw(painter, rect);
            return;
        }
        auto it = kept.constFind(key);
        if (it == kept.constEnd()) {
            if (!seen.contains(key)) {
                if (seen.size() > 4000)
                    seen.clear();
                seen.insert(key);
                draw(painter, rect);
                return;
            }
            QPixmap picture = blankPicture(rect.size(), ratio);
            QPainter p(&picture);
            p.setFont(painter->font());
            p.setPen(painter->pen());
            p.setRenderHints(painter->renderHints());
            m_making = true;
            draw(&p, QRect(QPoint(kMargin, kMargin), rect.size()));
            m_making = false;
            p.end();
            it = kept.insert(key, picture);
        }
        painter->drawPixmap(rect.topLeft() - QPoint(kMargin, kMargin), *it);
    }

    QPixmap blankPicture(QSize size, qreal ratio) const
    {
        const QSize whole = size + 2 * QSize(kMargin, kMargin);
        m_pixels += qint64(whole.width()) * whole.height();
        if (m_pixels > kPictureBudget) {
            m_tabs.clear();
            m_captions.clear();
            m_buttons.clear();
            m_primitives.clear();
            m_pixels = qint64(whole.width()) * whole.height();
        }
        QPixmap picture(whole * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        return picture;
    }

    mutable QHash<TabKey, QPixmap> m_tabs;
    mutable QHash<CaptionKey, QPixmap> m_captions;
    mutable QHash<ButtonKey, QPixmap> m_buttons;
    mutable QSet<TabKey> m_tabsSeen;
    mutable QSet<ButtonKey> m_buttonsSeen;
    mutable QHash<PrimitiveKey, QPixmap> m_primitives;
    mutable QSet<PrimitiveKey> m_primitivesSeen;
    const bool m_keeps; // pictures kept and controls put together from drawings (see drawsFromOptionsAlone)
    mutable bool m_making = false;
    mutable QHash<TextKey, int> m_textWidths;
    mutable QSet<CaptionKey> m_captionsSeen;
    mutable QHash<GeneratedKey, QPixmap> m_generated;
    mutable QHash<FrameKey, FrameSlices> m_frames;
    mutable QHash<ComboKey, ComboSlices> m_combos;
    mutable QHash<BaseKey, BaseSlices> m_bases;
    mutable QHash<BandKey, QList<QRgb>> m_bands;
    mutable qint64 m_pixels = 0;
};

} // namespace

QStyle *newProgramStyle(QStyle *desktop) { return new ProgramStyle(desktop); }

QStyle *programStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = newProgramStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

void installProgramStyle()
{
    if (QApplication::style() != programStyle())
        QApplication::setStyle(programStyle());
}

} // namespace vantrel::platform
