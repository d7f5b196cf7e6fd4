// The in-level screen over any scene description as its "interface": built, shown,
// refreshed, updated and driven through its commands and operations with arguments the
// bytes choose (see LevelScreenBytes.h). Missing parts and bad arguments must never crash.
#include "FuzzSceneBytes.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "LevelScreenBytes.h"
#include "app/Win32Application.h"
#include "core/Singleton.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "input/InputManager.h"
#include "io/MemoryStream.h"
#include "screens/GameScreen.h"
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "sim/PlayerProgress.h"
#include "xml/XmlDocument.h"

#include <cstring>
#include <memory>
#include <string>

namespace fuzz_level_screen {

namespace {

using namespace level_screen_bytes;

// Reads past the end give 0, so a cut-off input still decodes. Here and Left expose the unread
// rest, which lets the scene be used in place, and Skip stops at the end so that Left cannot wrap
// below zero.
class cByteReader
{
public:
    cByteReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint32_t Word()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= uint32_t(Byte()) << (8 * i);
        return value;
    }
    bool AtEnd() const { return m_at >= m_size; }
    const uint8_t* Here() const { return m_data + m_at; }
    size_t Left() const { return m_size - m_at; }
    void Skip(size_t count) { m_at += std::min(count, Left()); }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// A Lua call of the command with the bytes' arguments; the texts come from a fixed table.
std::string CommandChunk(cByteReader& bytes, const char* command)
{
    // Builds source text rather than pushing values, so the command also passes through the Lua
    // parser. Table texts go between single quotes unescaped and must therefore hold no quote or
    // backslash.
    std::string chunk = std::string(command) + "(";
    const int count = bytes.Byte() % (kMaxArguments + 1);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            chunk += ", ";
        switch (bytes.Byte() % 3) {
        case 0: chunk += "'" + std::string(kTexts[bytes.Byte() % kTexts.size()]) + "'"; break;
        // Gives -128 to 127; byte 130 is written as 2.
        case 1: chunk += std::to_string(int(bytes.Byte()) - 128); break;
        default: chunk += bytes.Byte() & 1 ? "true" : "false"; break;
        }
    }
    return chunk + ")";
}

void RunSteps(cByteReader& bytes, cGameScreen& screen, cScriptInterface& script)
{
    cSceneManager* scene = cSceneManager::Instance();
    // At most 256 steps, so a long input cannot keep one run busy without limit.
    for (int step = 0; step < 256 && !bytes.AtEnd(); ++step) {
        const uint8_t op = bytes.Byte() % STEP_KINDS;
        if (op < kCommands.size()) {
            const std::string chunk = CommandChunk(bytes, kCommands[op]);
            script.RunChunk(chunk.data(), chunk.size());
            continue;
        }
        switch (op) {
        case STEP_UPDATE: scene->Update(float(bytes.Byte()) / 10.0f); break;
        case STEP_SELECT: {
            // Pages run from -2 to 253, below and beyond those a screen is likely to have. The
            // page is read in its own statement because C++ does not fix the order in which
            // arguments are evaluated, and the bytes must mean the same in every build.
            const int32_t page = int32_t(bytes.Byte()) - 2;
            screen.SelectPage(page, bytes.Byte() & 1);
            break;
        }
        // All 32 bits are used, so large negative and positive sums both occur.
        case STEP_MONEY: screen.Hud().AddMoney(int32_t(bytes.Word()), false); break;
        case STEP_TOURISTS: screen.Hud().AddHousedTourists(int32_t(bytes.Byte()) - 128); break;
        case STEP_WORKERS: {
            // Both numbers lie between 0 and 7 and are independent, so the second may be larger
            // than the total.
            const int32_t total = bytes.Byte() % 8;
            screen.Hud().SetWorkerTotals(total, bytes.Byte() % 8);
            break;
        }
        case STEP_SHOW_HIDE:
            if (bytes.Byte() & 1)
                screen.Show();
            else
                screen.Hide();
            break;
        case STEP_REFRESH:
            // Selecting the page already shown makes the screen go through its selection again
            // without a change of page.
            screen.SelectPage(screen.currentPage, false);
            break;
        case STEP_CAN_BUILD: {
            const auto& buttons = screen.BuildButtons();
            // Read before the check for buttons, so later bytes keep their meaning on a screen
            // that has none.
            const uint8_t which = bytes.Byte();
            if (!buttons.empty())
                screen.CanBuild(*buttons[which % buttons.size()]);
            break;
        }
        case STEP_PAUSE: screen.SetPaused(bytes.Byte() & 1); break;
        default: break;
        }
    }
}

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    // Runs for the first input only. The progress record is static because it stays the current
    // one for all later inputs.
    static const bool s_ready = [] {
        cWin32Application::Instance();
        cInputManager::Instance();
        new cSceneManager(sSceneSetup{false});
        static cPlayerProgress record;
        record.MakeCurrent();
        return true;
    }();
    (void)s_ready;
    cByteReader bytes(data, size);
    // The first four bytes give the length of the scene; what follows the scene drives the steps.
    // A length beyond the bytes left ends the run.
    const size_t sceneSize = bytes.Word();
    if (sceneSize > bytes.Left())
        return 0;
    std::unique_ptr<cSceneResource> description = SceneFromBytes("interface", bytes.Here(), sceneSize);
    bytes.Skip(sceneSize);
    if (!description)
        return 0;
    // The screen finds its scene by the name interface, so the description is registered just
    // while the screen is built. It is then unregistered so that the next input can use the name,
    // but the object lives on until after the screen is deleted.
    description->Register();
    cSceneManager* scene = cSceneManager::Instance();
    auto* screen = new cGameScreen(scene->GetRoot());
    description->Unregister();
    cScriptInterface* script = cScriptServer::Instance()->NewInterface();
    // A zero update before Show lets the new screen settle, and the pages are refreshed before the
    // steps begin to select them.
    scene->Update(0.0f);
    screen->Show();
    screen->RefreshPages();
    scene->Update(0.1f);
    RunSteps(bytes, *screen, *script);
    // The interface goes before the screen its commands act on.
    cScriptServer::DestroyInterface(script);
    delete screen;
    return 0;
}

static const cFuzzTarget kTarget("fuzz_level_screen", &TestOneInput, nullptr);

}  // namespace fuzz_level_screen
