// Reading and writing the stored form of a compiled scene description (SceneFormat.h).
#pragma once

#include <string>

class cStream;
struct cSceneData;

// Reads a header at the stream's position and each area from its offset, one read per
// area. False, with the problem in words, when an area lies outside the stream or the
// areas fail cSceneData::Check; the data is then unspecified.
bool ReadSceneBinaryForm(cStream& stream, cSceneData& data, std::string& problem);

// Writes the header and the areas one after the other at the stream's position and leaves
// the position at the end. While the byte-swap flag is set the string-offset table goes out
// byte-swapped (and only that table); the data itself never changes. False on a short write.
bool WriteSceneBinaryForm(cStream& stream, const cSceneData& data);
