/*
 * Tests that a set of numbered warnings keeps its bits, its two texts and the warning button in
 * step. A change goes through the single calls or through SetResetMultipleWarnings, and the tests
 * then read the set back and look at the state and call count of a fake button. That fake has to
 * exist before the set, because making a set already switches the button. ScopedTexts replaces the
 * program's texts by their ids, so that expected strings do not depend on a language.
 */
#include "core/document.h"
#include "core/warnings.h"
#include "tests/core/fakes.h"
#include "tests/core/printers.h"

#include <gtest/gtest.h>

namespace {

using vantrel::test::FakeWarningButton;
using vantrel::test::ScopedTexts;

TEST(Warnings, NewSetIsEmptyAndDisablesTheButton)
{
    FakeWarningButton button;
    ScopedTexts texts;
    CWarnings warnings;
    EXPECT_FALSE(button.enabled);
    EXPECT_EQ(button.calls, 1);
    EXPECT_FALSE(warnings.has_warnings());
    EXPECT_EQ(warnings.GetWarningText(), QString());
    EXPECT_EQ(warnings.get_painting_warning_text(), QStringLiteral("T900"));

    // A new document brings a new, empty set and so switches the button off too.
    button.enabled = true;
    CDoc doc;
    EXPECT_FALSE(button.enabled);
    EXPECT_FALSE(doc.warnings->has_warnings());
}

TEST(Warnings, SingleWarningsSwitchTheButton)
{
    FakeWarningButton button;
    CWarnings warnings;
    warnings.SetWarning(1);
    EXPECT_TRUE(button.enabled);
    EXPECT_TRUE(warnings.GetWarning(1));
    warnings.ClearWarning(1);
    EXPECT_FALSE(button.enabled);
    EXPECT_FALSE(warnings.has_warnings());

    warnings.SetWarning(5);
    warnings.SetWarning(1);
    // Taken after both warnings are set, so a call made by the clear itself shows up even if it
    // leaves the button enabled.
    const int callsBeforeClear = button.calls;
    warnings.ClearWarning(1);
    EXPECT_TRUE(button.enabled);
    EXPECT_EQ(button.calls, callsBeforeClear); // clearing only ever disables, and only an emptied set
    EXPECT_TRUE(warnings.GetWarning(5));
    // Setting an active warning again still enables the button.
    button.enabled = false;
    warnings.SetWarning(5);
    EXPECT_TRUE(button.enabled);
    warnings.SetWarning(16);
    EXPECT_TRUE(warnings.GetWarning(16));
}

TEST(Warnings, IdsOutsideOneToSixteenChangeNothing)
{
    FakeWarningButton button;
    CWarnings warnings;
    const int callsBefore = button.calls;
    for (std::int16_t id : {std::int16_t(0), std::int16_t(17), std::int16_t(-1), std::int16_t(32)}) {
        warnings.SetWarning(id);
        warnings.ClearWarning(id);
        EXPECT_FALSE(warnings.GetWarning(id)) << id;
    }
    EXPECT_FALSE(warnings.has_warnings());
    EXPECT_EQ(button.calls, callsBefore);
    // With a warning active, an id out of range must also leave the set and the enabled button
    // alone.
    warnings.SetWarning(2);
    warnings.ClearWarning(17);
    EXPECT_TRUE(warnings.GetWarning(2));
    EXPECT_TRUE(button.enabled);
}

TEST(Warnings, MultipleWarningsReplaceOnlyTheMaskedBits)
{
    FakeWarningButton button;
    CWarnings warnings;
    warnings.SetWarning(1);
    // Warning n is bit n - 1. The mask 65534 (0xFFFE) covers warnings 2 to 16, so bit 0 keeps its
    // state.
    warnings.SetResetMultipleWarnings(2, 65534); // warning 2 from the force diagram, warning 1 untouched
    EXPECT_TRUE(warnings.GetWarning(1));
    EXPECT_TRUE(warnings.GetWarning(2));
    EXPECT_TRUE(button.enabled);
    warnings.SetResetMultipleWarnings(0, 65534);
    EXPECT_TRUE(warnings.GetWarning(1));
    EXPECT_FALSE(warnings.GetWarning(2));
    EXPECT_TRUE(button.enabled);
    warnings.SetResetMultipleWarnings(0, 1);
    EXPECT_FALSE(warnings.has_warnings());
    EXPECT_FALSE(button.enabled);
    // All 32 bits take part.
    warnings.SetResetMultipleWarnings(std::int32_t(0x80000000u), -1);
    // Only bit 31 is set now, which makes a signed value negative: a test for "greater than zero"
    // would take the set for empty.
    EXPECT_TRUE(warnings.has_warnings());
    EXPECT_TRUE(button.enabled);
    warnings.UpdateWarningButton();
    EXPECT_TRUE(button.enabled);
}

TEST(Warnings, TextsListTheActiveWarningsInOrder)
{
    ScopedTexts texts;
    CWarnings warnings;
    warnings.SetWarning(3);
    warnings.SetWarning(1);
    // Set as 3, then 1, but listed by id. Each entry ends with an empty line, the last one too.
    EXPECT_EQ(warnings.GetWarningText(), QStringLiteral("- T601\r\n\r\n- T603\r\n\r\n"));
    warnings.ClearWarning(1);
    warnings.ClearWarning(3);
    warnings.SetWarning(2);
    warnings.SetWarning(5);
    EXPECT_EQ(warnings.get_painting_warning_text(), QStringLiteral("T900: W2, W5"));
    // Bits beyond warning 16 appear in the short line (up to bit 30) but not in the list.
    warnings.SetResetMultipleWarnings(std::int32_t(0xC0010000u), std::int32_t(0xC0010000u));
    // 0xC0010000 is bits 16, 30 and 31: the first two give W17 and W31, bit 31 gives nothing. W2
    // and W5 lie outside the mask and stay.
    EXPECT_EQ(warnings.get_painting_warning_text(), QStringLiteral("T900: W2, W5, W17, W31"));
    EXPECT_EQ(warnings.GetWarningText(), QStringLiteral("- T602\r\n\r\n- T605\r\n\r\n"));
}

} // namespace
