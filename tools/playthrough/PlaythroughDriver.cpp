/*
 * Plays the running application through injected mouse and keyboard input, advancing it in fixed
 * steps of kStep and finding where objects appear on screen. Game time passes through Frame alone,
 * which does nothing once a failure is recorded or the application has ended. Waits, clicks,
 * typing and checkpoints report trouble through Fail, so a script can issue its steps in a row and
 * read the first failure afterwards.
 */
#include "PlaythroughDriver.h"

#include "PlaythroughGoldens.h"

#include "screens/GameApplication.h"

#include "app/Win32Application.h"
#include "framework/GameCamera.h"
#include "framework/GameObject.h"
#include "framework/SceneManager.h"
#include "graphics/GraphicsBase.h"
#include "platform/InjectedInput.h"

#include <cmath>
#include <cstdio>

namespace {

// May be null, so callers test it before injecting anything.
const cPlatformWindow* Window()
{
    return cWin32Application::Instance()->GetWindow();
}

// Set-1 scan codes of the letters, in alphabet order.
constexpr uint8_t kLetterCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                      0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

} // namespace

bool cPlaythroughDriver::Frame(bool draw)
{
    if (Failed() || m_ended)
        return false;
    // The frame in which the application ends is counted too.
    ++m_frames;
    if (!cWin32Application::Instance()->DriveFrame(kStep, draw))
        m_ended = true;
    return !m_ended;
}

double cPlaythroughDriver::LastUpdateSeconds() const
{
    return cWin32Application::Instance()->LastDrivenUpdateSeconds();
}

// The condition is tested before each frame and once more after the last, so one that comes true
// in the final frame still counts. With zero seconds it is tested once and no frame runs.
bool cPlaythroughDriver::WaitFor(const std::string& state, float seconds, const std::function<bool()>& holds)
{
    // Rounds up to whole frames: if kStep were 0.02, a wait of 0.05 seconds would take 3.
    const int limit = int(std::ceil(seconds / kStep));
    for (int frame = 0; frame < limit; ++frame) {
        if (Failed())
            return false;
        if (holds())
            return true;
        if (!Frame()) {
            Fail("the game ended while waiting for " + state);
            return false;
        }
    }
    if (!Failed() && holds())
        return true;
    Fail("waited " + std::to_string(limit) + " frames for " + state);
    return false;
}

void cPlaythroughDriver::Pass(float seconds)
{
    for (int frame = 0; frame < int(std::ceil(seconds / kStep)); ++frame)
        Frame();
}

bool cPlaythroughDriver::ScreenPointOf(cGameObject& object, int& x, int& y)
{
    object.Transform().UpdateWorldBounds();
    const cBoundingBox& box = object.Transform().GetWorldBounds();
    // Turns away inverted, NaN or infinite x bounds, whose centre would be no usable point.
    if (!(box.min.x <= box.max.x) || !std::isfinite(box.min.x) || !std::isfinite(box.max.x))
        return false;
    return ScreenPointOf((box.min + box.max) * 0.5f, object, x, y);
}

// Walks up from the object and, at each level, takes the last camera listed before it among its
// siblings. With children A (camera), B (camera), panel, C (camera), something inside the panel
// uses B unless a nearer level has its own. The scene's default camera serves only when no level
// has one.
bool cPlaythroughDriver::ScreenPointOf(const cVector3& point, cGameObject& drawnUnder, int& x, int& y)
{
    for (cGameObject* object = &drawnUnder; object->GetParent(); object = object->GetParent()) {
        const cGameCamera* camera = nullptr;
        for (cGameObject* sibling : object->GetParent()->GetChildren()) {
            if (sibling == object)
                break;
            if (auto* found = dynamic_cast<cGameCamera*>(sibling))
                camera = found;
        }
        if (camera)
            return Project(camera->Camera(), point, x, y);
    }
    cSceneManager* scene = cSceneManager::Get();
    return scene && scene->GetDefaultCamera() && Project(scene->GetDefaultCamera()->Camera(), point, x, y);
}

bool cPlaythroughDriver::Project(const cCamera& camera, const cVector3& point, int& x, int& y)
{
    const cGraphicsBase* graphics = GetGraphics();
    if (!graphics)
        return false;
    cMatrix4 viewProjection;
    camera.GetView().MultiplyTo(viewProjection, camera.GetProjection());
    cVector3 projected;
    viewProjection.TransformPoint(projected, point);
    const sGfxViewport viewport = graphics->GetScreenGameViewport();
    // Maps -1..1 to viewport pixels, with y flipped because screen rows grow downward. In a 640 x
    // 480 viewport at the origin, (0.5, 0.5) becomes 480, 120. The right and bottom edges lie
    // outside, so x = 1 gives 640 and is rejected.
    x = int(std::lround(float(viewport.X) + (projected.x + 1.0f) * 0.5f * float(viewport.Width)));
    y = int(std::lround(float(viewport.Y) + (1.0f - projected.y) * 0.5f * float(viewport.Height)));
    return x >= int(viewport.X) && y >= int(viewport.Y) && x < int(viewport.X + viewport.Width) &&
           y < int(viewport.Y + viewport.Height);
}

// Success means the input was sent at the centre of the object's bounds, not that the object
// reacted; callers wait for the effect.
bool cPlaythroughDriver::Click(cGameObject* object, const std::string& what)
{
    if (Failed())
        return false;
    int x = 0, y = 0;
    if (!object) {
        Fail("no object " + what + " to click");
        return false;
    }
    if (!ScreenPointOf(*object, x, y)) {
        Fail(what + " is not on screen");
        return false;
    }
    std::printf("click %s at %d,%d\n", what.c_str(), x, y);
    ClickAt(x, y);
    return !Failed();
}

void cPlaythroughDriver::MoveTo(int x, int y)
{
    if (const cPlatformWindow* window = Window())
        InjectMouseMove(*window, x, y);
    Frame();
}

void cPlaythroughDriver::ClickAt(int x, int y)
{
    const cPlatformWindow* window = Window();
    if (!window)
        return;
    // Move, press and release each get a frame of their own, so the game meets them as separate
    // states.
    InjectMouseMove(*window, x, y);
    Frame();
    InjectLeftButton(*window, x, y, true);
    Frame();
    InjectLeftButton(*window, x, y, false);
    Frame();
    Frame();
}

bool cPlaythroughDriver::Type(const std::string& letters)
{
    const cPlatformWindow* window = Window();
    for (char letter : letters) {
        // Folds capitals to lower case for the table: 'Q' becomes 'q', index 16, code 0x10. The
        // text event below keeps the original case.
        const char lower = char(letter | 0x20);
        if (!window || lower < 'a' || lower > 'z') {
            Fail(std::string("cannot type \"") + letter + "\"");
            return false;
        }
        const uint8_t code = kLetterCodes[lower - 'a'];
        InjectKey(*window, code, true);
        InjectText(*window, std::string(1, letter));
        Frame();
        InjectKey(*window, code, false);
        Frame();
    }
    return !Failed();
}

void cPlaythroughDriver::PressKey(uint8_t scanCode)
{
    if (const cPlatformWindow* window = Window()) {
        InjectKey(*window, scanCode, true);
        Frame();
        InjectKey(*window, scanCode, false);
        Frame();
    }
}

void cPlaythroughDriver::Checkpoint(const std::string& stage, const sPictureRoom& room)
{
    // The frame is drawn even without a golden folder, so both kinds of run advance equally.
    if (!Frame(true) || m_goldenFolder.empty())
        return;
    const std::string mismatch = CheckFrameAgainstGolden(m_goldenFolder, stage, room);
    // A rewrite lets the run go on to the later stages; the run still fails at its end.
    if (mismatch.rfind("rewritten ", 0) == 0)
        m_rewritten.push_back(stage);
    else if (!mismatch.empty())
        Fail(mismatch);
}

void cPlaythroughDriver::Fail(const std::string& message)
{
    // Later failures often follow from the first, so only that message is kept.
    if (!Failed())
        m_failure = message;
}
