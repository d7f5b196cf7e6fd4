// Scene descriptions for tests and fuzz seeds, compiled from XML text by the engine's own
// compiler and written by its own writer.
#pragma once

#include "framework/SceneResource.h"
#include "support/ByteStreams.h"

#include <memory>
#include <string>

// A root motion, two objects (one coloured, with an animation and a further property, one
// moved by "local").
extern const char* const kTinySceneXml;

// The text of a "resource" element of type "scene_resource" compiled into a description
// named by its "name" attribute, with no source of its own.
std::unique_ptr<cSceneResource> CompileSceneXml(const std::string& xml);
// The stored form of the description's data.
Bytes StoredSceneForm(cSceneResource& scene);
