#include "platform/programstyle.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionTab>

#include <array>

namespace vantrel::platform {

namespace {

// Room around a picture for what the style draws beyond the rectangle it is given (a selected tab covers the
// line below it, a glyph's edge may reach past its advance).
constexpr int kMargin = 4;
// Captions drawn into a larger rectangle than this are drawn directly.
constexpr int kLargestCaptionArea = 120000;
// The pictures kept, in pixels; all go when they exceed it (a program running for days through languages).
constexpr qint64 kPictureBudget = 16 * 1024 * 1024;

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
    ProgramStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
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
        auto it = m_tabs.constFind(key);
        if (it == m_tabs.constEnd()) {
            QPixmap picture = blankPicture(tab->rect.size(), ratio);
            QPainter p(&picture);
            p.setFont(painter->font());
            p.setRenderHints(painter->renderHints());
            QStyleOptionTab shifted(*tab);
            shifted.rect.moveTopLeft(QPoint(kMargin, kMargin));
            QProxyStyle::drawControl(element, &shifted, &p, widget);
            p.end();
            it = m_tabs.insert(key, picture);
        }
        painter->drawPixmap(tab->rect.topLeft() - QPoint(kMargin, kMargin), *it);
    }

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal, bool enabled,
                      const QString &text, QPalette::ColorRole textRole) const override
    {
        const QBrush brush = textRole == QPalette::NoRole ? painter->pen().brush() : pal.brush(textRole);
        if (text.isEmpty() || rect.isEmpty() || qint64(rect.width()) * rect.height() > kLargestCaptionArea
            || brush.style() != Qt::SolidPattern || !plainPainter(painter)) {
            QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        const CaptionKey key{text,
                             painter->font(),
                             rect.size(),
                             pal.cacheKey(),
                             painter->pen().color().rgba(),
                             ratio,
                             {flags, int(enabled), int(textRole), int(pal.currentColorGroup())}};
        auto it = m_captions.constFind(key);
        if (it == m_captions.constEnd()) {
            QPixmap picture = blankPicture(rect.size(), ratio);
            QPainter p(&picture);
            p.setFont(painter->font());
            p.setPen(painter->pen());
            p.setRenderHints(painter->renderHints());
            QProxyStyle::drawItemText(&p, QRect(QPoint(kMargin, kMargin), rect.size()), flags, pal, enabled, text,
                                      textRole);
            p.end();
            it = m_captions.insert(key, picture);
        }
        painter->drawPixmap(rect.topLeft() - QPoint(kMargin, kMargin), *it);
    }

private:
    QPixmap blankPicture(QSize size, qreal ratio) const
    {
        const QSize whole = size + 2 * QSize(kMargin, kMargin);
        m_pixels += qint64(whole.width()) * whole.height();
        if (m_pixels > kPictureBudget) {
            m_tabs.clear();
            m_captions.clear();
            m_pixels = qint64(whole.width()) * whole.height();
        }
        QPixmap picture(whole * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        return picture;
    }

    mutable QHash<TabKey, QPixmap> m_tabs;
    mutable QHash<CaptionKey, QPixmap> m_captions;
    mutable qint64 m_pixels = 0;
};

} // namespace

QStyle *programStyle()
{
    static QPointer<ProgramStyle> style;
    if (!style) {
        style = new ProgramStyle;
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
