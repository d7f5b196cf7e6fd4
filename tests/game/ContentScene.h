// What tests of the demo content stand on: the real device with shaders, a scene manager
// with the shader-only types and the game's widget types, and the content folder's "data"
// group.
#pragma once

#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "graphics/GraphicsSingleton.h"
#include "io/CurrentFolder.h"
#include "resource/ResourceHandle.h"
#include "resource/ResourceManager.h"
#include "resource/XmlResource.h"
#include "screens/GameWidgetTypes.h"
#include "sim/BuildingCatalogue.h"
#include "sound/SoundResource.h"
#include "text/TextManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

class cContentScene
{
public:
    // Fails the test (fatally: call through ASSERT_NO_FATAL_FAILURE) when something is missing.
    void Open()
    {
        ASSERT_TRUE(EnsureGraphicsSingleton(VideoMode{0, 0, 1024, 768, 32, true}));
        graphics = cDirectXGraphics::Instance();
        ASSERT_TRUE(graphics->InitShaders(0x200, 0x200));
        scene = new cSceneManager(sSceneSetup{true});
        RegisterGameWidgetTypes(scene->Factory());
        ASSERT_TRUE(PushCurrentFolder(RESORT_SOURCE_DIR "/content"));
        m_folderPushed = true;
        // As the game's sound start-up does, so that the content's sounds are resources.
        RegisterSoundResourceType(cResourceManager::Instance());
        cResourceManager::Instance()->AddGroup("data");
    }
    // Open with the English texts and the game's fonts, as most content tests stand on;
    // Close lets the texts go.
    void OpenWithTexts()
    {
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_NO_FATAL_FAILURE(LoadEnglishTexts());
        AddGameFonts();
    }
    // The content's English texts (fatally failing when they cannot be read).
    static void LoadEnglishTexts()
    {
        cResourceManager::Instance()->AddGroup("localization.en");
        cResourceHandleOf<cXmlResource> texts;
        ASSERT_TRUE(texts.SetByName("texts"));
        ASSERT_TRUE(TextManager::Instance()->LoadTexts(texts.Get(), "pc"));
    }
    // The font ids the game's configuration maps: body, heading and button.
    static void AddGameFonts()
    {
        cDirectXGraphicsText* text = cDirectXGraphicsText::Instance();
        text->AddFont(0, "font_body");
        text->AddFont(1, "font_heading");
        text->AddFont(2, "font_button");
    }
    // The demo scenes the game never shows, kept beside the tests: the island and the yard,
    // with the models and textures only the island draws. They stand on the content's models
    // too, so Open comes first; Close lets them go.
    static void AddDemoScenes()
    {
        ASSERT_TRUE(PushCurrentFolder(RESORT_SOURCE_DIR "/tests/game/data"));
        cResourceManager::Instance()->AddGroup("demo_scenes");
        PopCurrentFolder();
    }
    // Every "text_id" a scene file of the content names (a path under "content/").
    static std::vector<std::string> TextIdsOf(const std::string& sceneFile)
    {
        std::ifstream file(RESORT_SOURCE_DIR "/content/" + sceneFile);
        std::stringstream scenes;
        scenes << file.rdbuf();
        const std::string text = scenes.str();
        const std::regex textId("text_id=\"([^\"]+)\"");
        std::vector<std::string> ids;
        for (auto match = std::sregex_iterator(text.begin(), text.end(), textId); match != std::sregex_iterator(); ++match)
            ids.push_back((*match)[1]);
        return ids;
    }
    // The scene lets go of the content before the content goes.
    void DestroyScene()
    {
        if (scene)
            DestroySingleton(scene);
        scene = nullptr;
    }
    // The catalogue, when something read it, holds the content's records: it goes with them,
    // so that a later test reads its own.
    void Close()
    {
        DestroyScene();
        if (cBuildingCatalogue::Get())
            DestroySingleton(cBuildingCatalogue::Get());
        for (const char* group : {"localization.en", "demo_scenes"})
            if (cResourceManager::Instance()->FindGroup(group))
                cResourceManager::Instance()->RemoveGroup(group);
        cResourceManager::Instance()->RemoveGroup("data");
        if (m_folderPushed)
            PopCurrentFolder();
        m_folderPushed = false;
    }

    // One frame of the scene: its picture in the rectangle (left, top, width, height).
    TestImage Draw(uint32_t left = 0, uint32_t top = 0, uint32_t width = 1024, uint32_t height = 768)
    {
        scene->Update(0.0f);
        EXPECT_TRUE(graphics->BeginFrame());
        graphics->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        scene->Render();
        TestImage image = ReadBackBuffer(graphics->GetDevice(), left, top, width, height);
        graphics->EndFrame();
        return image;
    }

    // The scene's root object, built under the scene's root; null for an unknown scene.
    cGameObject* Show(const std::string& name)
    {
        cSceneResourceHandle description;
        if (!description.SetByName(name))
            return nullptr;
        return scene->CreateObject(description->Root(), scene->GetRoot());
    }

    cDirectXGraphics* graphics = nullptr;
    cSceneManager* scene = nullptr;

private:
    bool m_folderPushed = false;
};
