#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/ByteStream.h"

// Writes archive tokens: Tags on new lines, Words escaped or as raw blocks. Each token goes to
// the file in one write, and a run of integers in writes of a few kilobytes.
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
    // Each value as an Integer Word, as WriteInteger writes it after the value's conversion to
    // a signed 32-bit integer (a char as a signed one).
    template <class T>
    void WriteIntegers(const T* values, std::size_t count);
    void WriteNumber(double value);
    // Writes again a token that a CRhTokenizer read: a Tag, or a Word always escaped.
    void nextToken(int kind, std::string_view bytes);

private:
    // The Integer Word of a small value, as WriteIntegers stores it: its bytes, then its length.
    // The eight bytes are stored at once; those after the word are overwritten by the next one.
    struct ShortWord {
        char bytes[7];
        std::uint8_t length;
    };
    static_assert(sizeof(ShortWord) == 8);
    // Values from 0 to below this have a ShortWord (every value of an unsigned 16-bit sample).
    static constexpr std::uint32_t shortWordCount = 65536;
    // "|", a sign and ten digits; also room for the eight bytes of a ShortWord.
    static constexpr std::size_t maxIntegerWord = 12;
    static_assert(maxIntegerWord >= sizeof(ShortWord));
    static constexpr std::size_t integerRunBytes = 8 * 1024;

    void WriteWordData(std::string_view bytes, bool raw);
    // The words of the values from 0 to shortWordCount - 1, made on first use.
    static const ShortWord* ShortWords();
    // Appends the Integer Word of `value` at `out`, which has room for maxIntegerWord bytes;
    // returns the end.
    static char* PutInteger(char* out, std::int32_t value, const ShortWord* words) {
        if (static_cast<std::uint32_t>(value) < shortWordCount) {
            const ShortWord& word = words[value];
            std::memcpy(out, &word, sizeof word);
            return out + word.length;
        }
        *out++ = '|';
        return std::to_chars(out, out + maxIntegerWord - 1, value).ptr;
    }

    platform::ByteSink& file_;
    std::string scratch_;  // the token being written, kept for its capacity
};

template <class T>
void CRhUntokenizer::WriteIntegers(const T* values, std::size_t count) {
    static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(std::int32_t));
    using Stored = std::conditional_t<std::is_same_v<T, char>, signed char, T>;
    const ShortWord* const words = ShortWords();
    char run[integerRunBytes];
    char* end = run;
    for (std::size_t i = 0; i < count; ++i) {
        if (end + maxIntegerWord > run + integerRunBytes) {
            file_.Write(run, static_cast<std::size_t>(end - run));
            end = run;
        }
        end = PutInteger(end, static_cast<std::int32_t>(static_cast<Stored>(values[i])), words);
    }
    if (end != run) {
        file_.Write(run, static_cast<std::size_t>(end - run));
    }
}
