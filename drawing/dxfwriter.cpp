#include "drawing/dxfwriter.h"

#include "core/designfile.h"
#include "drawing/drawingstate.h"

namespace vantrel::drawing {

namespace {
QString tidy(QString s)
{
    // C-style "g" output: 0.5 -> .5, -0.25 -> -.25, 1e-05 -> 1E-05.
    s.replace(u'e', u'E');
    if (s.startsWith(QStringLiteral("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QStringLiteral("-0.")))
        s.remove(1, 1);
    return s;
}
} // namespace

QString dxfNumber(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return tidy(QString::number(value, 'g', 15));
}

QString dxfNumber(float value)
{
    if (value == 0)
        return QStringLiteral("0");
    return tidy(QString::number(double(value), 'g', 7));
}

void DxfWriter::group(int code, const QString &value)
{
    m_bytes += QByteArray::number(code).rightJustified(3, ' ');
    m_bytes += "\r\n";
    m_bytes += encodeWindows1252(value);
    m_bytes += "\r\n";
}

void DxfWriter::raw(const QString &text)
{
    m_bytes += encodeWindows1252(text);
    m_bytes += "\r\n";
}

void DxfWriter::head(const char *type, const QString &layer)
{
    group(0, QString::fromLatin1(type));
    ++gDxfHandle;
    group(5, QString::number(gDxfHandle, 16).toUpper());
    if (m_version == 15)
        group(330, QStringLiteral("18"));
    if (m_version > 0)
        group(100, QStringLiteral("AcDbEntity"));
    group(8, layer);
}

void DxfWriter::point(int code, double x, double y)
{
    group(code, dxfNumber(x));
    group(code + 10, dxfNumber(y));
    group(code + 20, QStringLiteral("0.0"));
}

void DxfWriter::line(Punkt start, Punkt end, const QString &layer)
{
    head("LINE", layer);
    if (m_version > 0)
        group(100, QStringLiteral("AcDbLine"));
    point(10, start.X, start.Y);
    point(11, end.X, end.Y);
}

void DxfWriter::circle(Punkt centre, double radius, const QString &layer)
{
    head("CIRCLE", layer);
    if (m_version > 0)
        group(100, QStringLiteral("AcDbCircle"));
    point(10, centre.X, centre.Y);
    group(40, dxfNumber(radius));
}

void DxfWriter::arc(Punkt centre, double radius, double startAngle, double endAngle, const QString &layer)
{
    head("ARC", layer);
    if (m_version > 0)
        group(100, QStringLiteral("AcDbCircle"));
    point(10, centre.X, centre.Y);
    group(40, dxfNumber(radius));
    if (m_version > 0)
        group(100, QStringLiteral("AcDbArc"));
    group(50, dxfNumber(startAngle));
    group(51, dxfNumber(endAngle));
}

void DxfWriter::text(float anchorX, float anchorY, float height, const QString &value, float widthFactor,
                     std::int16_t alignment, Punkt position, const QString &layer)
{
    head("TEXT", layer);
    if (m_version > 0)
        group(100, QStringLiteral("AcDbText"));
    point(10, double(anchorX), double(anchorY));
    group(40, dxfNumber(height));
    group(1, value);
    group(41, dxfNumber(widthFactor));
    if (alignment == 1)
        group(72, QStringLiteral("     2"));
    else if (alignment == 2)
        group(72, QStringLiteral("     4"));
    if (alignment > 0)
        point(11, position.X, position.Y);
    if (m_version == 15)
        group(100, QStringLiteral("AcDbText"));
}

} // namespace vantrel::drawing
