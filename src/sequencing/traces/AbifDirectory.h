#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ByteStream.h"
#include "platform/RandomAccessFile.h"

// One entry of an ABIF file's directory, numbers already in host order.
struct AbifDirEntry {
    std::array<char, 4> name{};
    std::int32_t number = 0;
    std::int16_t elementType = 0;
    std::int16_t elementSize = 0;
    std::int32_t elementCount = 0;
    std::int32_t dataSize = 0;
    std::int32_t dataOffset = 0;
    std::array<std::uint8_t, 4> offsetBytes{};  // the data itself when dataSize <= 4
    std::int32_t dataHandle = 0;
};

// The directory of an ABIF file and the reading of its entries' data. The file is outside
// input: every count, offset and size is checked against the file before it is used.
class AbifDirectory {
public:
    enum ElementType : std::int16_t {
        typeChar = 2,
        typeShort = 4,
        typeFloat = 7,
        typeDate = 10,
        typeTime = 11,
        typePString = 18,
        typeCString = 19,
    };

    // Reads the directory; false when the file is too short for its header or its directory
    // does not lie wholly within the file.
    bool Read(const platform::RandomAccessFile& file);

    // The first entry with exactly this four-character name and this number.
    const AbifDirEntry* FindEntry(std::string_view tag, std::int32_t number) const;

    // The entry's data, or nothing when it holds none or its data lie outside the file. With
    // `convert`, 16- and 32-bit integers and floats are turned into host order.
    std::optional<platform::ByteArray> ReadEntryData(const platform::RandomAccessFile& file,
                                                     const AbifDirEntry& entry, bool convert) const;

    std::size_t size() const { return entries_.size(); }

private:
    std::vector<AbifDirEntry> entries_;
};
