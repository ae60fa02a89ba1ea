/*
 * Pins the version text, so a new version needs this changed.
 */
#include "core/appinfo.h"

#include <gtest/gtest.h>

TEST(ProgramVersion, TextIsMajorMinorRevision) { EXPECT_EQ(vantrel::programVersionText(), "2.1.5"); }
