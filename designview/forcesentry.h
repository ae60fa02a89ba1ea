#pragma once
// The rules of the customer and forces pages that need no widget: warning 1 and the colours of the
// web-tension boxes. The number texts the boxes show and send (RegionalNumberText, DocumentNumberText) are
// core/numbers'.
#include "core/numbers.h"

#include <QString>

#include <cstdint>

namespace vantrel {

// Colours as the platform writes them (&HBBGGRR).
constexpr std::uint32_t kFocusColour = 0x80FFFF; // pale yellow
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0x0000FF;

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
