// A scene description from fuzzer bytes, in either of the forms the game reads.
#pragma once

#include "FuzzSupport.h"
#include "framework/SceneResource.h"
#include "io/MemoryStream.h"
#include "xml/XmlDocument.h"

#include <memory>

// The bytes as a description of that name: stored, else compiled from XML; null when neither reads.
inline std::unique_ptr<cSceneResource> SceneFromBytes(const char* name, const uint8_t* data, size_t size)
{
    cMemoryStream input;
    FillFuzzStream(input, data, size);
    auto scene = std::make_unique<cSceneResource>(name, cResourceSource(cCountedRef<cStream>(new cMemoryStream(input)),
                                                                        "", "", false));
    if (scene->Load())
        return scene;
    XmlDocument document;
    if (!document.Parse(data, size))
        return nullptr;
    scene->LoadFromXml(&document.GetRoot());
    return scene->Data() ? std::move(scene) : nullptr;
}
