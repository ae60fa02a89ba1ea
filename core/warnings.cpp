/*
 * Keeps the active warnings as bits of one mask and mirrors "some bit is set" onto a button shared
 * by the whole process. Each set switches that same button, even on construction, so it shows the
 * state of whichever set switched it last; UpdateWarningButton brings it back in line with one
 * set.
 */
#include "core/warnings.h"

#include "core/texts.h"

namespace {
IWarningButton *g_warningButton = nullptr;
} // namespace

IWarningButton *setWarningButton(IWarningButton *button)
{
    IWarningButton *previous = g_warningButton;
    g_warningButton = button;
    return previous;
}

IWarningButton *warningButton() { return g_warningButton; }

CWarnings::CWarnings() { enableButton(false); }

void CWarnings::enableButton(bool enabled) const
{
    if (g_warningButton)
        g_warningButton->SetWarningButtonEnabled(enabled);
}

void CWarnings::ClearWarning(std::int16_t warning_ID)
{
    if (!isValid(warning_ID))
        return;
    // With warnings 1 and 3 active (mask 5), clearing 3 removes bit 2 and leaves 1, so the button
    // stays enabled.
    WarningMask &= ~(1u << (warning_ID - 1));
    if (WarningMask == 0)
        enableButton(false);
}

void CWarnings::SetWarning(std::int16_t warning_ID)
{
    if (!isValid(warning_ID))
        return;
    WarningMask |= 1u << (warning_ID - 1);
    enableButton(true);
}

void CWarnings::SetResetMultipleWarnings(std::int32_t warnings, std::int32_t which)
{
    const auto bits = static_cast<std::uint32_t>(warnings);
    const auto mask = static_cast<std::uint32_t>(which);
    // Bits outside which survive: mask 6, which 3 and warnings 5 give 4 | 1 = 5.
    WarningMask = (WarningMask & ~mask) | (bits & mask);
    enableButton(WarningMask != 0);
}

bool CWarnings::GetWarning(std::int16_t warning_ID) const
{
    return isValid(warning_ID) && (WarningMask & (1u << (warning_ID - 1))) != 0;
}

QString CWarnings::GetWarningText() const
{
    QString text;
    for (std::int16_t id = 1; id <= 16; ++id) {
        // Warning 5 takes text 605.
        if (GetWarning(id))
            text += QStringLiteral("- ") + GetText(600 + id) + QStringLiteral("\r\n\r\n");
    }
    return text;
}

void CWarnings::UpdateWarningButton() const { enableButton(WarningMask != 0); }

bool CWarnings::has_warnings() const { return WarningMask != 0; }

QString CWarnings::get_painting_warning_text() const
{
    QString text = GetText(900) + QStringLiteral(": ");
    for (int bit = 0; bit <= 30; ++bit) {
        if (WarningMask & (1u << bit))
            text += QLatin1Char('W') + QString::number(bit + 1) + QStringLiteral(", ");
    }
    // Drops the last ", "; with no active warning it drops the ": " instead, leaving text 900
    // alone.
    text.chop(2);
    return text;
}
