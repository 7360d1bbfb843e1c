#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ByteStream.h"

// Writes archive tokens: Tags on new lines, Words escaped or as raw blocks.
class CRhUntokenizer {
public:
    // Words longer than this are written as raw blocks.
    static constexpr std::size_t maxEscapedLength = 20;

    explicit CRhUntokenizer(platform::ByteSink& file) : file_(file) {}
    CRhUntokenizer(const CRhUntokenizer&) = delete;
    CRhUntokenizer& operator=(const CRhUntokenizer&) = delete;

    void WriteTag(std::string_view text);
    // A raw block when longer than maxEscapedLength, escaped otherwise.
    void WriteWord(std::string_view text);
    void WriteWord(std::string_view text, bool raw);
    void WriteBytes(const platform::ByteArray& bytes);
    void WriteInteger(std::int32_t value);
    void WriteNumber(double value);
    // Writes again a token that a CRhTokenizer read: a Tag, or a Word always escaped.
    void nextToken(int kind, std::string_view bytes);

private:
    void WriteWordData(std::string_view bytes, bool raw);

    platform::ByteSink& file_;
};
