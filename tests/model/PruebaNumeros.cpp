/*
 * Checks the text of reals: a decimal comma, at most eighteen digits, no padding zeros, E for far
 * exponents.
 */
#include "model/SerializacionUtils.h"

#include <gtest/gtest.h>

TEST(FormatoReal, EjemplosDelFormato) {
    EXPECT_EQ(FormatearReal(50), "50");
    EXPECT_EQ(FormatearReal(1.5L), "1,5");
    EXPECT_EQ(FormatearReal(-0.25L), "-0,25");
    EXPECT_EQ(FormatearReal(1.0L / 3), "0,333333333333333333");
    EXPECT_EQ(FormatearReal(0.00001L), "1E-5");
    EXPECT_EQ(FormatearReal(1.5e20L), "1,5E20");
}
