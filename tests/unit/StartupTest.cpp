/*
 * Checks that a plain start returns 0 and leaves Form1 visible.
 */
#include "ProgramFixture.h"
#include "Unit1.h"

TEST_F(ProgramTest, Smoke) {
    EXPECT_EQ(Start(), 0);
    EXPECT_TRUE(Form("Form1").visible);
}
