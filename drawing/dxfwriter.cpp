#include "drawing/dxfwriter.h"

#include "core/designfile.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>

namespace vantrel::drawing {

namespace {

// True when the exact decimal value of v ends with a 5 right after its `digits` leading significant digits:
// a tie for rounding to that many digits. std::to_chars breaks such a tie to the even digit; the files have
// always had it rounded away from zero (as Qt's number form does), so the writer must see it.
bool isExactTie(double v, int digits)
{
    v = std::fabs(v);
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int biased = int(bits >> 52);
    const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (biased ? std::uint64_t(1) << 52 : 0);
    if (mantissa == 0)
        return false;
    // v = mantissa * 2^(exponent): the bits after the binary point, and the power of ten of the first digit
    // (estimated from the power of two; exact enough for the test below, which allows for the error).
    const int exponent = (biased ? biased : 1) - 1075;
    const int fractionBits = std::max(0, -exponent - std::countr_zero(mantissa));
    const int leading = int(std::floor((exponent + 52) * 0.30102999566398120));
    // A binary fraction with k bits after the point ends k decimal places after it; an integer (no fraction
    // bits) needs more than `digits` digits to be rounded at all.
    if (fractionBits > 0 ? std::abs(leading + fractionBits - digits) > 3 : leading < digits - 2)
        return false;
    // The exact expansion, every digit of it.
    const int precision = fractionBits + std::max(0, leading + 1) + 2;
    char buf[1400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision);
    if (r.ec != std::errc())
        return false;
    int seen = 0;
    bool tie = false;
    for (const char *c = buf; c < r.ptr && *c != 'e'; ++c) {
        if (*c == '.')
            continue;
        if (seen == digits)
            tie = *c == '5';
        else if (seen > digits && *c != '0')
            return false;
        ++seen;
    }
    return tie;
}

// The file form of a number into buf (at least 32 bytes): the shortest of plain and exponent form with at
// most `digits` significant digits (as printf's %.15g / %.7g), then exponent letter E and no 0 before the
// point. The text is the same as the tidied QString::number(v, 'g', digits) that earlier versions wrote.
std::size_t formatNumber(char *buf, double value, int digits)
{
    if (value == 0) { // also -0
        buf[0] = '0';
        return 1;
    }
    if (std::isnan(value)) {
        std::memcpy(buf, "nan", 3);
        return 3;
    }
    if (std::isfinite(value) && isExactTie(value, digits)) // round the tie away from zero
        value = std::nextafter(value, value > 0 ? HUGE_VAL : -HUGE_VAL);
    char *end = std::to_chars(buf, buf + 32, value, std::chars_format::general, digits).ptr;
    std::size_t n = std::size_t(end - buf);
    for (std::size_t i = 0; i < n; ++i)
        if (buf[i] == 'e')
            buf[i] = 'E';
    if (n > 1 && buf[0] == '0' && buf[1] == '.') {
        std::memmove(buf, buf + 1, --n);
    } else if (n > 2 && buf[0] == '-' && buf[1] == '0' && buf[2] == '.') {
        std::memmove(buf + 1, buf + 2, n - 2);
        --n;
    }
    return n;
}

bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

QString dxfNumber(double value)
{
    char buf[32];
    return QString::fromLatin1(buf, qsizetype(formatNumber(buf, value, 15)));
}

QString dxfNumber(float value)
{
    char buf[32];
    return QString::fromLatin1(buf, qsizetype(formatNumber(buf, double(value), 7)));
}

DxfWriter::DxfWriter(std::int16_t version) : m_version(version)
{
    // A full page is some 30 KB: one allocation for the whole file.
    m_bytes.reserve(64 * 1024);
}

void DxfWriter::code(int code)
{
    if (code >= 0 && code < 1000) { // every group code of the file: three characters, right-aligned
        const char line[5] = {code >= 100 ? char('0' + code / 100) : ' ', code >= 10 ? char('0' + code / 10 % 10) : ' ',
                              char('0' + code % 10), '\r', '\n'};
        m_bytes.append(line, 5);
        return;
    }
    char buf[16];
    char *end = std::to_chars(buf, buf + sizeof buf, code).ptr;
    for (std::ptrdiff_t pad = 3 - (end - buf); pad > 0; --pad)
        m_bytes += ' ';
    m_bytes.append(buf, std::size_t(end - buf));
    m_bytes += "\r\n";
}

void DxfWriter::valueLine(const QString &value)
{
    // Names, markers and most texts are ASCII, which is the same in Windows-1252.
    if (isAscii(value)) {
        const std::size_t at = m_bytes.size();
        m_bytes.resize(at + std::size_t(value.size()));
        char *out = m_bytes.data() + at;
        for (const QChar c : value)
            *out++ = char(c.unicode());
    } else {
        const QByteArray bytes = encodeWindows1252(value);
        m_bytes.append(bytes.constData(), std::size_t(bytes.size()));
    }
    m_bytes += "\r\n";
}

void DxfWriter::group(int code, const QString &value)
{
    this->code(code);
    valueLine(value);
}

void DxfWriter::group(int code, const char *value)
{
    this->code(code);
    m_bytes += value;
    m_bytes += "\r\n";
}

void DxfWriter::number(int code, double value, int digits)
{
    this->code(code);
    char buf[32];
    m_bytes.append(buf, formatNumber(buf, value, digits));
    m_bytes += "\r\n";
}

void DxfWriter::raw(const QString &text)
{
    valueLine(text);
}

void DxfWriter::head(const char *type, const QString &layer)
{
    group(0, type);
    ++m_handle;
    code(5);
    char buf[16];
    char *end = std::to_chars(buf, buf + sizeof buf, m_handle, 16).ptr;
    for (char *c = buf; c < end; ++c)
        if (*c >= 'a' && *c <= 'f')
            *c = char(*c - 'a' + 'A');
    m_bytes.append(buf, std::size_t(end - buf));
    m_bytes += "\r\n";
    if (m_version == 15)
        group(330, "18");
    if (m_version > 0)
        group(100, "AcDbEntity");
    group(8, layer);
}

void DxfWriter::point(int code, double x, double y)
{
    number(code, x, 15);
    number(code + 10, y, 15);
    group(code + 20, "0.0");
}

void DxfWriter::line(Punkt start, Punkt end, const QString &layer)
{
    head("LINE", layer);
    if (m_version > 0)
        group(100, "AcDbLine");
    point(10, start.X, start.Y);
    point(11, end.X, end.Y);
}

void DxfWriter::circle(Punkt centre, double radius, const QString &layer)
{
    head("CIRCLE", layer);
    if (m_version > 0)
        group(100, "AcDbCircle");
    point(10, centre.X, centre.Y);
    number(40, radius, 15);
}

void DxfWriter::arc(Punkt centre, double radius, double startAngle, double endAngle, const QString &layer)
{
    head("ARC", layer);
    if (m_version > 0)
        group(100, "AcDbCircle");
    point(10, centre.X, centre.Y);
    number(40, radius, 15);
    if (m_version > 0)
        group(100, "AcDbArc");
    number(50, startAngle, 15);
    number(51, endAngle, 15);
}

void DxfWriter::text(float anchorX, float anchorY, float height, const QString &value, float widthFactor,
                     std::int16_t alignment, Punkt position, const QString &layer)
{
    head("TEXT", layer);
    if (m_version > 0)
        group(100, "AcDbText");
    point(10, double(anchorX), double(anchorY));
    number(40, double(height), 7);
    group(1, value);
    number(41, double(widthFactor), 7);
    if (alignment == 1)
        group(72, "     2");
    else if (alignment == 2)
        group(72, "     4");
    if (alignment > 0)
        point(11, position.X, position.Y);
    if (m_version == 15)
        group(100, "AcDbText");
}

} // namespace vantrel::drawing
