// Number texts from outside (typed, pasted, read from files): reading never fails but for overflow, and
// every text the program writes reads back as a finite number.
#include "core/numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
void check(bool condition)
{
    if (!condition)
        std::abort();
}

void exerciseSingle(float x)
{
    const QString text = FormatNumber(x);
    double back = 0;
    try {
        back = ParseNumber(text);
    } catch (const vantrel::NumberError &) {
        check(false); // what we write must read back
    }
    check(std::isfinite(back));
    if (std::isfinite(x))
        check(std::fabs(back - double(x)) <= std::fabs(double(x)) * 1e-6 + 1e-7);
    check(std::isfinite(RoundForDisplay(x)) == std::isfinite(x) || std::isnan(x));
    RoundByMagnitude(x);
    RoundSignificant5(x);
    NToLb(x);
    LbToN(x);
    KgToLb(x);
    MmToIn(x);
    NPerMmToPli(x);
    MToFt(x);
    vantrel::toLong(double(x));
    // The plain writing reads back with the plain reading.
    const double plainBack = PlainNumber(PlainText(x));
    check(std::isfinite(plainBack));
    if (std::isfinite(x))
        check(std::fabs(plainBack - double(x)) <= std::fabs(double(x)) * 1e-6);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    bool overflow = false;
    const double plain = PlainNumber(text, &overflow);
    check(std::isfinite(plain) && PlainNumberOr0(text) == (overflow ? 0.0 : plain));
    check(std::isfinite(PlainNumberWithoutExponent(text)));
    try {
        const double value = ParseNumber(text);
        check(std::isfinite(value));
        check(value == vantrel::parseNumberSaturated(text));
        exerciseSingle(vantrel::toSingle(value));
    } catch (const vantrel::NumberError &) {
        check(std::fabs(vantrel::parseNumberSaturated(text)) == 1.7976931348623157e308);
    }
    if (size >= 6) {
        float bits;
        std::memcpy(&bits, data, sizeof bits);
        std::int16_t places;
        std::memcpy(&places, data + 4, sizeof places);
        exerciseSingle(bits);
        RoundTo(bits, places);
        std::int16_t key = places;
        FilterNumericKey(key);
        check(key == 0 || key == places);
    }
    return 0;
}
