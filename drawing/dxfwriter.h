#pragma once
// The DXF file of an export: groups of two lines (code, value) ended by CR LF, 8-bit Windows-1252 text,
// entity records LINE, ARC, CIRCLE and TEXT with handles, layers and, for the template variants 14 and 15,
// subclass markers (15 also the owner handle 18). The file is collected in memory and written in one go
// when the export finishes, so that a failed export never leaves a half-written file behind.
#include "drawing/geometry.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>

namespace vantrel::drawing {

// A double in the file's number form: shortest text with at most 15 significant digits, "." as decimal
// point, no leading zero before the point (.5, -.25), no point for whole values, exponent E-05 / E+15 for
// very small and very large magnitudes.
QString dxfNumber(double value);
// The same for a single-precision value, with at most 7 significant digits.
QString dxfNumber(float value);

class DxfWriter {
public:
    // version: 0 plain, 14 or 15 with subclass markers.
    explicit DxfWriter(std::int16_t version);
    void setVersion(std::int16_t version) { m_version = version; }
    std::int16_t version() const { return m_version; }
    // The entity handle counter: the next entity gets the handle after it (hexadecimal).
    void setHandle(std::int32_t handle) { m_handle = handle; }
    std::int32_t handle() const { return m_handle; }

    // A group: the code right-aligned in three characters, then the value.
    void group(int code, const QString &value);
    void group(int code, const char *value); // an ASCII text
    // A template text as it stands, followed by a line end.
    void raw(const QString &text);

    void line(Punkt start, Punkt end, const QString &layer);
    void circle(Punkt centre, double radius, const QString &layer);
    void arc(Punkt centre, double radius, double startAngle, double endAngle, const QString &layer);
    // alignment 0 left, 1 right, 2 centre; position is the second alignment point of aligned texts.
    void text(float anchorX, float anchorY, float height, const QString &text, float widthFactor,
              std::int16_t alignment, Punkt position, const QString &layer);

    QByteArray bytes() const { return QByteArray(m_bytes.data(), qsizetype(m_bytes.size())); }

private:
    void code(int code);
    void valueLine(const QString &value);
    void number(int code, double value, int digits);
    void head(const char *type, const QString &layer);
    void point(int code, double x, double y);

    std::int16_t m_version;
    std::int32_t m_handle = 0;
    std::string m_bytes;
};

} // namespace vantrel::drawing
