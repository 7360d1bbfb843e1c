#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Where the readers and the archive take their bytes from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads at most `size` bytes; fewer only at the end of the data, 0 when nothing is left.
    virtual std::size_t Read(void* buffer, std::size_t size) = 0;
    // How many bytes lie between the current position and the end of the data.
    virtual std::uint64_t Remaining() const = 0;
};

// Where the writers put their bytes.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(const void* data, std::size_t size) = 0;
};

using ByteArray = std::vector<std::uint8_t>;

// A growing block of memory that is read and written at one position, like a file.
class MemFile final : public ByteSource, public ByteSink {
public:
    MemFile() = default;
    explicit MemFile(ByteArray data) : data_(std::move(data)) {}
    MemFile(const void* data, std::size_t size);

    std::size_t Read(void* buffer, std::size_t size) override;
    std::uint64_t Remaining() const override { return data_.size() - position_; }
    // Writes at the position, overwriting and extending the data.
    void Write(const void* data, std::size_t size) override;

    void SeekToBegin() { position_ = 0; }
    // Rewinds and drops every byte.
    void Clear();
    std::size_t Position() const { return position_; }
    const ByteArray& Data() const { return data_; }

private:
    ByteArray data_;
    std::size_t position_ = 0;
};

}  // namespace platform
