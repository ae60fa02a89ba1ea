#pragma once
// The rules of the customer and forces pages that need no widget: number texts as the boxes show them and
// as the document stores them, warning 1 and the colours of the web-tension boxes.
#include <QChar>
#include <QString>

#include <cstdint>

namespace vantrel {

// Colours as the platform writes them (&HBBGGRR).
constexpr std::uint32_t kFocusColour = 0x80FFFF; // pale yellow
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0x0000FF;

// A number as the user's system writes it: at most `digits` significant digits (15 for a double, 7 for a
// single), the given decimal sign, no thousands separator, no trailing zeros, exponent form only for very
// large or very small values.
QString RegionalNumberText(double value, int digits, QChar decimalSign);
// The same with the decimal sign of the user's locale.
QString RegionalNumberText(double value, int digits = 15);

// What a numeric box sends to the document: the typed text with "," as "." (the document holds
// "."-decimal numbers); everything else as typed.
QString DocumentNumberText(const QString &typed);

// Warning 1: the maximum web tension is given and lies below the minimum.
inline bool MaxTensionBelowMin(float FBmax, float FBmin) { return FBmax > 0 && FBmax < FBmin; }

// Colours of one web-tension frame: the total box and the two boxes of tension per width and web width.
// `totalActive` is the frame's first option button ("FB  =") selected; `formBackground` is the window's.
struct TensionBoxColours {
    std::uint32_t total;
    std::uint32_t perWidth; // tension per width and web width
};
TensionBoxColours ColoursOfTensionBoxes(bool totalActive, bool warning1, std::uint32_t formBackground);

} // namespace vantrel
