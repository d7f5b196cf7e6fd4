#include "sim/ScreenServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Services told apart by their address only.
class cMarkerServices final : public iScreenServices
{
public:
    iGameScreenService& Screen() override { return InertScreenServices().Screen(); }
    iLevelHudService& Hud() override { return InertScreenServices().Hud(); }
    iBuildingShopService& Shop() override { return InertScreenServices().Shop(); }
    iToolCursorService& ToolCursor() override { return InertScreenServices().ToolCursor(); }
    iPopupService& Popups() override { return InertScreenServices().Popups(); }
    iGoalsService& Goals() override { return InertScreenServices().Goals(); }
    iGameFlowService& Flow() override { return InertScreenServices().Flow(); }
    iQuestScreenService& Quests() override { return InertScreenServices().Quests(); }
};

// A level that goes after the next one has started ends its scope under the newer one:
// neither order may leave installed what has gone.
TEST(ScopedInstallTest, ScopesEndingInEitherOrderLeaveWhatWasThereBefore)
{
    for (const bool olderEndsFirst : {true, false}) {
        cMarkerServices before, older, newer;
        const cScopedScreenServices outer(&before);
        auto olderScope = std::make_unique<cScopedScreenServices>(&older);
        auto newerScope = std::make_unique<cScopedScreenServices>(&newer);
        if (olderEndsFirst) {
            olderScope.reset();
            EXPECT_EQ(InstalledScreenServices(), &newer) << "the newer stays installed";
            newerScope.reset();
        } else {
            newerScope.reset();
            EXPECT_EQ(InstalledScreenServices(), &older);
            olderScope.reset();
        }
        EXPECT_EQ(InstalledScreenServices(), &before) << (olderEndsFirst ? "older first" : "newer first");
    }
}

} // namespace
