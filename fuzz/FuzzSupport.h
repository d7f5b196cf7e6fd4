// What the fuzz targets share: the set-up before the first input, a file written from
// the input, and the comparison of two XML trees.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class XmlNode;
class cMemoryStream;

// Once per process, before the target's own set-up: the per-user data root
// (XDG_DATA_HOME) becomes a fresh temporary folder, and a fatal log entry aborts, so that
// the fuzzer keeps the input that led there (the engine's own exit would end the run
// without it).
void PrepareFuzzTarget();

// A fresh temporary folder, current for the calling thread from now on: for the readers
// that take names in the current folder (description files, "SaveSlots").
void EnterFuzzWorkFolder();

// Replaces the stream's content with the bytes and rewinds it.
void FillFuzzStream(cMemoryStream& stream, const uint8_t* data, size_t size);

// Replaces the file with the bytes; false when it could not be written whole.
bool WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size);

// The same element names, the same attributes in order (names and values) and the same
// element text apart from white space at either end, all the way down. Aborts with both
// trees' first difference when they are not.
void RequireSameXmlTree(const XmlNode& expected, const XmlNode& actual);
