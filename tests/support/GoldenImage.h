// Pictures that drawing tests compare with the golden images kept beside them in
// tests/graphics/golden/. Run the tests with RESORT_REWRITE_GOLDEN=1 in the
// environment to write the pictures drawn now as the new golden images; each rewritten
// comparison then fails with "rewritten NAME" (look at them before committing).
#pragma once

#include "support/ImageFixtures.h"

#include <gtest/gtest.h>

#include <string>

// Passes when the picture matches the golden image <name>.png as ComparePictures tells
// (tools/common/PictureComparison.h); the golden image must exist.
::testing::AssertionResult MatchesGoldenImage(const TestImage& image, const std::string& name);
