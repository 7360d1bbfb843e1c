#pragma once

// The byte file under a line stream: a disk file or a block of memory, read and written at one
// position. Errors reach the caller as platform::CFileException.

#include <cstddef>
#include <cstdint>

class CKyFile {
public:
    // How a disk file is opened; the values of the application framework's file flags.
    // Sharing and text/binary flags are accepted and have no effect: files are always binary.
    enum OpenFlags : std::uint32_t {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };

    // Where a seek counts from.
    enum SeekPosition : std::uint32_t { begin = 0, current = 1, end = 2 };

    virtual ~CKyFile() = default;
    CKyFile(const CKyFile&) = delete;
    CKyFile& operator=(const CKyFile&) = delete;

    // Reads at most `count` bytes at the position; fewer only at the end of the data.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    // Writes at the position, overwriting and extending the data.
    virtual void Write(const void* data, std::size_t count) = 0;
    // Moves the position and returns it. A position before the start throws badSeek; one past
    // the end is allowed (reading there finds nothing, writing fills the gap with zero bytes).
    virtual std::int64_t Seek(std::int64_t offset, std::uint32_t from) = 0;
    virtual std::int64_t GetPosition() const = 0;
    virtual std::uint64_t GetLength() const = 0;

protected:
    CKyFile() = default;
};
