// The text store outlives a test, and later tests read missing texts as empty: tests that
// load the English texts load every one of them again as an empty text when they end.
#pragma once

#include "io/MemoryStream.h"
#include "resource/XmlResource.h"
#include "text/TextManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

inline void BlankEnglishTexts()
{
    std::ifstream file(RESORT_SOURCE_DIR "/content/localization.en/texts.xml");
    std::stringstream content;
    content << file.rdbuf();
    const std::string blank = std::regex_replace(content.str(), std::regex("text=\"[^\"]*\""), "text=\"\"");
    auto* stream = new cMemoryStream();
    stream->Write(blank.data(), static_cast<uint32_t>(blank.size()));
    stream->Seek(0, STREAM_SEEK_BEGIN);
    cXmlResource texts("blank_texts", cResourceSource(cCountedRef<cStream>(stream), "texts.xml", "", false));
    ASSERT_TRUE(texts.Load());
    ASSERT_TRUE(TextManager::Instance()->LoadTexts(&texts, "pc"));
    texts.Unload();
}
