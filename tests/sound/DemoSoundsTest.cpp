/*
 * Regenerates the demo sounds in memory, compares each with its committed file byte for byte, then
 * opens the generated bytes with the engine's format reader.
 */
#include "DemoSounds.h"
#include "SoundTestSupport.h"
#include "sound/FormatReaderRegistry.h"
#include "support/ChildProcess.h"

#include <fstream>
#include <iterator>

namespace {

SoundBytes ReadContentFile(const std::string& relative)
{
    // A file that cannot be opened gives no bytes instead of an error, so the caller sees it as a
    // mismatch.
    std::ifstream file(ContentFolder() + "/" + relative, std::ios::binary);
    return SoundBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(DemoSoundsTest, RegeneratingGivesTheCommittedBytesAndTheEngineReadsThem)
{
    RegisterSoundResourceType(cResourceManager::Instance());
    for (const sDemoSound& sound : MakeDemoSounds()) {
        SCOPED_TRACE(sound.fileName);
        EXPECT_TRUE(ReadContentFile(std::string(kDemoSoundFolder) + "/" + sound.fileName) == sound.bytes)
            << "run generate_sounds on content/data/sounds";
        std::unique_ptr<cFormatReader> reader(cFormatReaderRegistry::Instance()->CreateReader(NewByteStream(sound.bytes)));
        ASSERT_TRUE(reader);
        EXPECT_GT(reader->GetDataSize(), 0u);
    }
}

} // namespace
