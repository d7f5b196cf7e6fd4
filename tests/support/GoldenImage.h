// Pictures that drawing tests compare with the golden images kept beside them in
// tests/graphics/golden/. Run the tests with RESORT_REWRITE_GOLDEN=1 in the
// environment to write the pictures drawn now as the new golden images; each rewritten
// comparison then fails with "rewritten NAME" (look at them before committing).
#pragma once

#include "support/ImageFixtures.h"

#include <gtest/gtest.h>

#include <string>

// Passes when at most the share of pixels has a channel (alpha included) further than
// the tolerance from the golden image <name>.png; the golden image must exist.
::testing::AssertionResult MatchesGoldenImage(const TestImage& image, const std::string& name, int tolerance = 24,
                                              double share = 0.002);
