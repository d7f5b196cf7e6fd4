/*
 * Saves and reads the record's maps through one pair of templates, each given a function for the
 * value type. The writer puts out the count and then the entries; the reader checks that count
 * against the bytes left before it touches the map. The entry sizes below feed that check, so they
 * must follow any change in what a value function writes. Results go through byte code of their
 * own, the other values through the stream helpers.
 */
#include "sim/ProgressStreams.h"

#include "io/StreamHelpers.h"

namespace {

// The fewest bytes an entry takes: the key's length and the value's fixed part.
constexpr uint32_t kKeyBytes = 4;
constexpr uint32_t kFlagEntryBytes = kKeyBytes + 1;
constexpr uint32_t kResultEntryBytes = kKeyBytes + 8;
constexpr uint32_t kTextEntryBytes = kKeyBytes + 4;
// Text length, complete flag, three integers and argument length: 4 + 1 + 12 + 4 = 21 bytes with
// both strings empty. With its key, a task entry takes at least 25.
constexpr uint32_t kTaskBytes = 4 + 1 + 3 * 4 + 4;
constexpr uint32_t kTaskEntryBytes = kKeyBytes + kTaskBytes;
constexpr uint32_t kListEntryBytes = kKeyBytes + 4;

template <class Map, class WriteValue>
void WriteKeyedEntries(cStream& stream, const Map& map, WriteValue writeValue)
{
    StreamWriteValue32(stream, static_cast<uint32_t>(map.size()));
    for (const auto& [key, value] : map) {
        StreamWriteString(stream, key);
        writeValue(stream, value);
    }
}

template <class Map, class ReadValue>
bool ReadKeyedEntries(cStream& stream, Map& map, uint32_t entryBytes, ReadValue readValue)
{
    uint32_t count = 0;
    // Dividing the bytes left, instead of multiplying the count, cannot overflow. With 100 bytes
    // left and flag entries of 5, a count of 20 passes and 21 is refused. It is a lower bound
    // only: entries with longer strings can still run out in the loop.
    if (!StreamReadUInt32(stream, count) || count > stream.Remaining() / entryBytes)
        return false;
    map.clear();
    for (uint32_t index = 0; index < count; ++index) {
        std::string key;
        // A fresh value for each entry, so nothing of one entry carries over into the next.
        typename Map::mapped_type value{};
        if (!StreamReadString(stream, key) || !readValue(stream, value))
            return false;
        // Reached only when key and value were both read whole, so a half-read entry never gets
        // into the map. Assigning through the key lets a repeated key take its last value.
        map[key] = std::move(value);
    }
    return true;
}

void WriteResultBytes(cStream& stream, const LocationResult& result)
{
    uint8_t bytes[8];
    const uint32_t values[2] = {static_cast<uint32_t>(result.medal), static_cast<uint32_t>(result.people)};
    for (int field = 0; field < 2; ++field) {
        // Shifting fixes the byte order whatever the machine's own is: 300 people are stored as
        // 44, 1, 0, 0, since 300 = 44 + 1 * 256.
        for (int i = 0; i < 4; ++i)
            bytes[4 * field + i] = static_cast<uint8_t>(values[field] >> (8 * i));
    }
    stream.Write(bytes, sizeof bytes);
}

bool ReadResultBytes(cStream& stream, LocationResult& result)
{
    uint8_t bytes[8];
    // All 8 bytes are fetched before a field is set, so a short read leaves the result as it was.
    if (stream.Read(bytes, sizeof bytes) != sizeof bytes)
        return false;
    int32_t* const fields[2] = {&result.medal, &result.people};
    for (int field = 0; field < 2; ++field) {
        // Put together unsigned, so a high byte can be shifted into the top bits; the cast then
        // restores a negative number.
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(bytes[4 * field + i]) << (8 * i);
        *fields[field] = static_cast<int32_t>(value);
    }
    return true;
}

} // namespace

void StreamWriteTask(cStream& stream, const TaskRecord& task)
{
    // StreamReadTask takes the same six fields in this order, and kTaskBytes counts their smallest
    // size.
    StreamWriteString(stream, task.text);
    StreamWriteBool(stream, task.complete);
    StreamWriteInt32(stream, &task.current);
    StreamWriteInt32(stream, &task.target);
    StreamWriteInt32(stream, &task.kind);
    StreamWriteString(stream, task.argument);
}

bool StreamReadTask(cStream& stream, TaskRecord& task)
{
    return StreamReadString(stream, task.text) && StreamReadBool(stream, task.complete) &&
           StreamReadInt32(stream, task.current) && StreamReadInt32(stream, task.target) &&
           StreamReadInt32(stream, task.kind) && StreamReadString(stream, task.argument);
}

void StreamWriteFlagMap(cStream& stream, const FlagMap& flags)
{
    WriteKeyedEntries(stream, flags, &StreamWriteBool);
}

bool StreamReadFlagMap(cStream& stream, FlagMap& flags)
{
    return ReadKeyedEntries(stream, flags, kFlagEntryBytes, &StreamReadBool);
}

void StreamWriteResultMap(cStream& stream, const ResultMap& results)
{
    WriteKeyedEntries(stream, results, &WriteResultBytes);
}

bool StreamReadResultMap(cStream& stream, ResultMap& results)
{
    return ReadKeyedEntries(stream, results, kResultEntryBytes, &ReadResultBytes);
}

void StreamWriteTextMap(cStream& stream, const TextMap& texts)
{
    WriteKeyedEntries(stream, texts, &StreamWriteString);
}

bool StreamReadTextMap(cStream& stream, TextMap& texts)
{
    return ReadKeyedEntries(stream, texts, kTextEntryBytes, &StreamReadString);
}

void StreamWriteTaskMap(cStream& stream, const TaskMap& tasks)
{
    WriteKeyedEntries(stream, tasks, &StreamWriteTask);
}

bool StreamReadTaskMap(cStream& stream, TaskMap& tasks)
{
    return ReadKeyedEntries(stream, tasks, kTaskEntryBytes, &StreamReadTask);
}

void StreamWriteListMap(cStream& stream, const ListMap& lists)
{
    WriteKeyedEntries(stream, lists, &StreamWriteStringVector);
}

bool StreamReadListMap(cStream& stream, ListMap& lists)
{
    return ReadKeyedEntries(stream, lists, kListEntryBytes, &StreamReadStringVector);
}
