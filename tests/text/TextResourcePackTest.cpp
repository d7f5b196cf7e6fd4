/*
 * Takes a text resource from its XML description through a pack file and back, once for each of
 * two compression modes. The group is written to memory while the described folder is loaded, then
 * removed, so that the second lookup can find the texts only through the pack.
 */
#include "archiver/Archiver.h"
#include "io/CurrentFolder.h"
#include "io/MemoryStream.h"
#include "resource/ResourceHandle.h"
#include "resource/ResourceManager.h"
#include "support/TempFolder.h"
#include "text/TextManager.h"
#include "text/TextResource.h"

#include <gtest/gtest.h>

#include <string>

// A described text resource goes into a pack and comes back from it with the same texts.
TEST(TextResourcePack, DescribedTextsSurviveAPackRoundTrip)
{
    // Asking for the store first gets the text resource type registered before a group that uses
    // it is added.
    TextManager::Instance();
    cResourceManager* manager = cResourceManager::Instance();
    cTempFolder temp;
    // The relative names "content" and "content.pak" below are resolved against this folder.
    PushCurrentFolder(temp.Path());
    temp.WriteFile("content/strings.resource", R"(<resources><resource name="strings" type="text_resource">
        <chapter name="menu"><section name="main">
          <phrase name="title" text="Caf&#xE9;\nMenu"/>
          <phrase name="quit" text="Quit"/>
        </section></chapter>
      </resource></resources>)");
    // The typed "\n" becomes a line break, while the "&#xE9;" entity stays undecoded.
    const TextChapterMap expected = {{"menu", {{"main", {{"quit", u"Quit"}, {"title", u"Caf&#xE9;\nMenu"}}}}}};

    for (int mode : {COMPRESS_STORED, COMPRESS_DEFAULT}) {
        SCOPED_TRACE(mode);
        manager->AddGroup("content");
        cMemoryStream pack;
        ASSERT_TRUE(manager->WriteGroupPack("content", pack, mode));
        manager->RemoveGroup("content");
        temp.WriteFile("content.pak", std::string(reinterpret_cast<const char*>(pack.Data()), pack.Size()));

        manager->AddGroup("content.pak");
        {
            // The block ends the handle's life before its group is removed.
            cResourceHandleOf<cTextResource> texts;
            ASSERT_TRUE(texts.SetByName("strings"));
            EXPECT_TRUE(texts->Source().Path().empty());
            EXPECT_EQ(texts->Chapters(), expected);
        }
        manager->RemoveGroup("content.pak");
    }
    PopCurrentFolder();
}
