#pragma once

// Gathers the bytes a writer puts out into a string: a file's or the clipboard's text made in
// memory before it goes out.

#include <cstddef>
#include <string>

#include "platform/ByteStream.h"

namespace platform {

class StringSink final : public ByteSink {
public:
    void Write(const void* data, std::size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
    std::string text;
};

}  // namespace platform
