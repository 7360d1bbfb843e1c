#pragma once

// A file in memory: either a buffer of its own that grows as it is written, or a buffer handed
// over by the caller that keeps its size.

#include <string>

#include "moldata/stream/KyFile.h"

class CKyMemFile final : public CKyFile {
public:
    // An empty buffer of its own. A positive growth step lets it grow; 0 or less keeps it empty.
    explicit CKyMemFile(std::int32_t growBytes = 1024);
    // A buffer of exactly `size` bytes made from `buffer` (cut, or filled up with zero bytes).
    // It does not grow: a write that would pass its end throws CFileException (diskFull).
    CKyMemFile(std::string buffer, std::size_t size);

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* data, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, std::uint32_t from) override;
    std::int64_t GetPosition() const override { return m_position; }
    std::uint64_t GetLength() const override { return m_data.size(); }

    // The bytes of the file.
    const std::string& GetData() const { return m_data; }
    // Gives the buffer up: returns its bytes and leaves the file empty at position 0.
    std::string Detach();

private:
    std::string m_data;
    std::int64_t m_position = 0;
    bool m_canGrow = true;
};

// The new position of a seek on a file of `length` bytes at `position`; throws badSeek on a
// position before the start, an overflow or an unknown origin. `fileName` names the file.
std::int64_t KySeekTarget(std::int64_t position, std::uint64_t length, std::int64_t offset,
                          std::uint32_t from, const std::string& fileName);
