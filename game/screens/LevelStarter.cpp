#include "screens/LevelStarter.h"

#include "screens/GameScreen.h"
#include "screens/GameScreenServices.h"

#include "resource/DescriptionFileScope.h"
#include "sim/LevelSession.h"

cLevelSession* StartLevelOnScreen(cGameObject& parent, cGameScreen& screen, cGameForm* shade,
                                  const std::string& location, const cLevelInfo& info,
                                  const std::function<void(cLevel&)>& onStarting, eLocationFault* fault)
{
    // The level's scenes share a few description files: each is parsed once for all of them.
    cDescriptionFileScope descriptions;
    const int32_t state = screen.GetState();
    const bool shownHere = state != cGameForm::STATE_APPEARING && state != cGameForm::STATE_WORKING;
    if (shownHere)
        screen.Show();
    // The goals keep the record of the level played now until this one is known to start.
    const auto starting = [&](cLevel& level) {
        if (iScreenGoals* goals = screen.Goals())
            goals->SetLevelRecord(info);
        if (onStarting)
            onStarting(level);
    };
    cLevelSession* session =
        cLevelSession::Start(parent, location, info, std::make_unique<cGameScreenServices>(screen, shade), starting,
                              fault);
    // A screen shown for nothing would stand empty over what the player goes back to.
    if (!session && shownHere)
        screen.Hide();
    return session;
}
