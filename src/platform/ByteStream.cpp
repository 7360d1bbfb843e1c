/*
 * Keeps a byte stream in memory; reading back what was just written needs a rewind first.
 */
#include "platform/ByteStream.h"

#include <algorithm>
#include <cstring>

namespace platform {

MemFile::MemFile(const void* data, std::size_t size)
    : data_(static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size) {
}

std::size_t MemFile::Read(void* buffer, std::size_t size) {
    // The position never passes the end, so the difference cannot wrap.
    const std::size_t n = std::min(size, data_.size() - position_);
    if (n != 0) {
        std::memcpy(buffer, data_.data() + position_, n);
        position_ += n;
    }
    return n;
}

void MemFile::Write(const void* data, std::size_t size) {
    if (size == 0) {
        return;
    }
    if (position_ + size > data_.size()) {
        data_.resize(position_ + size);
    }
    std::memcpy(data_.data() + position_, data, size);
    position_ += size;
}

void MemFile::Clear() {
    data_.clear();
    // An old position beyond the emptied data would make the subtraction in Read wrap.
    position_ = 0;
}

}  // namespace platform
