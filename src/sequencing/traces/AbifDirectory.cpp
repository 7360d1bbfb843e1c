/*
 * Loads the table of entries of an ABIF trace file and fetches the data that an entry points to.
 * Read checks the header and the table's range, then decodes each record into `entries_`;
 * FindEntry searches that list, and ReadEntryData takes a found entry back to the file for its
 * bytes. The file is not kept, so the caller has to pass the same one to both reads. Numbers in
 * the file are big-endian.
 */
#include "sequencing/traces/AbifDirectory.h"

#include <algorithm>
#include <cstring>

namespace {

// The size of one record on disk: 4 + 4 + 2 + 2 + 4 + 4 + 4 + 4 bytes, matching the offsets
// decoded in Read.
constexpr std::size_t entrySize = 28;

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

std::uint16_t BigEndian16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

bool ReadExactly(const platform::RandomAccessFile& file, std::uint64_t offset, void* buffer,
                 std::size_t size) {
    // The size is compared with what remains after the offset, as a sum of the two could overflow.
    return offset <= file.Size() && size <= file.Size() - offset &&
           file.ReadAt(offset, buffer, size) == size;
}

}  // namespace

bool AbifDirectory::Read(const platform::RandomAccessFile& file) {
    entries_.clear();
    std::uint8_t header[30];
    if (!ReadExactly(file, 0, header, sizeof header)) {
        return false;
    }
    // The header holds a record for the directory itself from byte 6 on; its element count is at 6
    // + 12 = 18 and its data offset at 6 + 20 = 26.
    const auto count = static_cast<std::int32_t>(BigEndian32(header + 18));
    const auto offset = static_cast<std::int32_t>(BigEndian32(header + 26));
    if (count < 0 || offset < 0) {
        return false;
    }
    // Multiplied in 64 bits, since a large count times 28 does not fit in 32. The range is checked
    // before the buffer is allocated.
    const std::uint64_t bytes = std::uint64_t(count) * entrySize;
    if (std::uint64_t(offset) > file.Size() || bytes > file.Size() - std::uint64_t(offset)) {
        return false;
    }
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(bytes));
    if (!ReadExactly(file, std::uint64_t(offset), raw.data(), raw.size())) {
        return false;
    }
    entries_.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::uint8_t* p = raw.data() + i * entrySize;
        AbifDirEntry& e = entries_[i];
        std::memcpy(e.name.data(), p, 4);
        e.number = static_cast<std::int32_t>(BigEndian32(p + 4));
        e.elementType = static_cast<std::int16_t>(BigEndian16(p + 8));
        e.elementSize = static_cast<std::int16_t>(BigEndian16(p + 10));
        e.elementCount = static_cast<std::int32_t>(BigEndian32(p + 12));
        e.dataSize = static_cast<std::int32_t>(BigEndian32(p + 16));
        // The same four bytes are kept raw and as a number, because data of up to four bytes stand
        // in the offset field itself.
        std::memcpy(e.offsetBytes.data(), p + 20, 4);
        e.dataOffset = static_cast<std::int32_t>(BigEndian32(p + 20));
        e.dataHandle = static_cast<std::int32_t>(BigEndian32(p + 24));
    }
    return true;
}

// The pointer leads into `entries_` and is valid only until the next Read or the end of the
// directory.
const AbifDirEntry* AbifDirectory::FindEntry(std::string_view tag, std::int32_t number) const {
    if (tag.size() != 4) {
        return nullptr;
    }
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const AbifDirEntry& e) {
        return std::memcmp(e.name.data(), tag.data(), 4) == 0 && e.number == number;
    });
    return it == entries_.end() ? nullptr : &*it;
}

std::optional<platform::ByteArray> AbifDirectory::ReadEntryData(
    const platform::RandomAccessFile& file, const AbifDirEntry& entry, bool convert) const {
    if (entry.dataSize <= 0) {
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(entry.dataSize);
    // At most four bytes are allocated until the range check has passed, so a false size cannot
    // claim a huge buffer.
    platform::ByteArray data(std::min<std::size_t>(size, 4));
    if (size <= 4) {
        std::memcpy(data.data(), entry.offsetBytes.data(), size);
    } else {
        if (entry.dataOffset < 0 || std::uint64_t(entry.dataOffset) > file.Size() ||
            size > file.Size() - std::uint64_t(entry.dataOffset)) {
            return std::nullopt;
        }
        data.resize(size);
        if (file.ReadAt(std::uint64_t(entry.dataOffset), data.data(), size) != size) {
            return std::nullopt;
        }
    }
    if (convert) {
        std::size_t width = 0;
        if (entry.elementType == typeShort && (entry.elementSize == 2 || entry.elementSize == 4)) {
            width = static_cast<std::size_t>(entry.elementSize);
        } else if (entry.elementType == typeFloat) {
            width = 4;
        }
        // Other types keep width 0 and their bytes unchanged. On a little-endian host the pair 01
        // 2C becomes 2C 01, which reads as 300.
        for (std::size_t i = 0; width != 0 && i + width <= data.size(); i += width) {
            if (width == 2) {
                const std::uint16_t v = BigEndian16(&data[i]);
                std::memcpy(&data[i], &v, 2);
            } else {
                const std::uint32_t v = BigEndian32(&data[i]);
                std::memcpy(&data[i], &v, 4);
            }
        }
    }
    return data;
}
