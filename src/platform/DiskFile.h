#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/ByteStream.h"

namespace platform {

// A file opened for reading only. Throws CFileException when it cannot be opened or read.
class FileReader final : public ByteSource {
public:
    explicit FileReader(const std::string& path);

    std::size_t Read(void* buffer, std::size_t size) override;
    std::uint64_t Remaining() const override;
    const std::string& path() const { return path_; }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::string path_;
    std::unique_ptr<std::FILE, Closer> file_;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
};

// Writes a file safely: the bytes go to a temporary file beside the target, which replaces the
// target only on Commit(). Dropped without Commit(), it leaves the target as it was.
class SafeFileWriter final : public ByteSink {
public:
    explicit SafeFileWriter(std::string path);
    ~SafeFileWriter() override;
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    void Write(const void* data, std::size_t size) override;
    // Flushes the data to disk and puts the file in place of the target.
    void Commit();

private:
    void Discard() noexcept;

    std::string path_;
    std::string tempPath_;
    std::FILE* file_ = nullptr;
};

}  // namespace platform
