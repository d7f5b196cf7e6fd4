// The shape shared by the text store and text resources: chapter -> section -> name -> text.
// Names are narrow byte strings compared exactly; texts are UTF-16.
#pragma once

#include "core/TextConversion.h"

#include <functional>
#include <map>
#include <string>

// Text name -> text.
using TextSection = std::map<std::string, WideString, std::less<>>;
// Section name -> section.
using TextChapter = std::map<std::string, TextSection, std::less<>>;
// Chapter name -> chapter.
using TextChapterMap = std::map<std::string, TextChapter, std::less<>>;
