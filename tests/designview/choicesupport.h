#pragma once
// Opens the built catalogue as gDB for the tests of the sensor choice.
#include "core/dbaccess.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

namespace vantrel::test {

class CatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gDB.Init(binDir() + QStringLiteral("/VantrelData.mdb"))); }
};

} // namespace vantrel::test
