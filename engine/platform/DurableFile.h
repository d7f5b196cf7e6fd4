// Writing files so that they survive a crash or a power cut: the bytes reach the disk
// before the call returns, and a rename replaces a file in one step.
#pragma once

#include <cstddef>
#include <string>

// Creates or empties the file, writes every byte and flushes it to the disk. False on
// any failure (a full disk included); the file may then hold part of the bytes.
bool WriteFileDurably(const std::string& path, const void* data, size_t size);

// Renames the file over the target in one step, then flushes the folder entry. False
// when the rename failed; both files are then as they were.
bool ReplaceFileDurably(const std::string& from, const std::string& to);
