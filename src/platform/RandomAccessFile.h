#pragma once

#include <cstdint>
#include <string>

#include "platform/ByteStream.h"

namespace platform {

// A file opened for reading only, read at any offset. Throws CFileException when it cannot be
// opened; reads past the end give fewer bytes.
class RandomAccessFile {
public:
    explicit RandomAccessFile(const std::string& path);
    ~RandomAccessFile();
    RandomAccessFile(const RandomAccessFile&) = delete;
    RandomAccessFile& operator=(const RandomAccessFile&) = delete;

    std::uint64_t Size() const { return size_; }
    // Reads up to `size` bytes at `offset`; returns how many were read.
    std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace platform
