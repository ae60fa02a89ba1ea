#include "drawing/surface.h"

namespace vantrel::drawing {

namespace {
// Advance widths of Liberation Sans (the metric twin of Arial) in thousandths of an em, for the printable
// ASCII characters from the blank on; other characters count as an average letter.
constexpr short kAdvance[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667, 611, 778,
    722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278,
    278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,
};
} // namespace

MetricsSurface::MetricsSurface() : m_font(QStringLiteral("Arial")) {}

bool MetricsSurface::setFontName(const QString &name)
{
    // The fallback font and the drawing font (whose stand-in, Liberation Sans Narrow, has the advances of
    // Liberation Sans at 82 per cent) are the ones this surface knows.
    if (name.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) != 0 && name != QStringLiteral("VKQ VSM"))
        return false;
    m_font = name;
    return true;
}

double MetricsSurface::textWidth(const QString &text)
{
    // FontSize points on a surface of one pixel per millimetre at 96 dpi: the em is FontSize * 96 / 72 px.
    const double em = double(FontSize) * 96.0 / 72.0;
    double thousandths = 0;
    for (QChar c : text) {
        const ushort u = c.unicode();
        thousandths += (u >= 32 && u < 127) ? kAdvance[u - 32] : 556;
    }
    const double narrow = m_font == QStringLiteral("VKQ VSM") ? 0.82 : 1.0;
    return thousandths / 1000.0 * em * narrow;
}

} // namespace vantrel::drawing
