// The keyed containers of the progress record on streams, by the rules of the engine's
// stream helpers: a 32-bit count, then each entry as its key (a string) and its value, in
// ascending byte order of the keys. Readers empty the map first and keep the last value of
// a key that repeats. A read returns false when the data end early or a count is more than
// the bytes left could hold: a bad count leaves the map as it was, an entry cut short is
// dropped and the entries before it stay.
#pragma once

#include "sim/ProgressEntries.h"

class cStream;

void StreamWriteTask(cStream& stream, const TaskRecord& task);
// The fields read before a short read are filled, the others unchanged.
bool StreamReadTask(cStream& stream, TaskRecord& task);

void StreamWriteFlagMap(cStream& stream, const FlagMap& flags);
bool StreamReadFlagMap(cStream& stream, FlagMap& flags);
// A result is its 8 bytes, medal then people, little-endian even while the byte-swap
// flag is set.
void StreamWriteResultMap(cStream& stream, const ResultMap& results);
bool StreamReadResultMap(cStream& stream, ResultMap& results);
void StreamWriteTextMap(cStream& stream, const TextMap& texts);
bool StreamReadTextMap(cStream& stream, TextMap& texts);
void StreamWriteTaskMap(cStream& stream, const TaskMap& tasks);
bool StreamReadTaskMap(cStream& stream, TaskMap& tasks);
void StreamWriteListMap(cStream& stream, const ListMap& lists);
bool StreamReadListMap(cStream& stream, ListMap& lists);
