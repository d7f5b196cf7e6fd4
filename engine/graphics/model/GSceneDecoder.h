// Reads the header, the chunks and the buffer tables of a gscene file into host
// order, refusing any count or offset that reaches past the stream's bytes.
#pragma once

#include "graphics/model/GSceneRecords.h"

#include <string>

class cStream;

// The stream is positioned at the file's start. On success the stream stands where the raw
// vertex data begins, and every buffer's data (vertexCount x stride, then 2 bytes per index)
// is known to lie in the stream. False, with the reason, otherwise.
bool DecodeGSceneLayout(cStream& stream, sGSceneContent& content, std::string& error);

// Bytes of raw vertices of each vertex buffer, in order (0 for a format of no size).
std::vector<uint64_t> GSceneVertexDataSizes(const sGSceneContent& content);

// The layout, then every buffer's raw data into content.vertexData and content.indexData.
bool DecodeGScene(cStream& stream, sGSceneContent& content, std::string& error);
