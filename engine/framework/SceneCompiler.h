// Compiles the XML form of a scene description (a "resource" element whose children are
// objects, "add_motion" and "animation" elements) into its data, keeping every repeated
// string, matrix and colour once.
#pragma once

#include <string>

class XmlNode;
struct cSceneData;

// The description's name names the root record. False, with the problem in words, when the
// result is not a sound description (a tree deeper than loading allows); the data is then
// unspecified.
bool CompileSceneDescription(const XmlNode& resourceElement, const std::string& name, cSceneData& data,
                             std::string& problem);
