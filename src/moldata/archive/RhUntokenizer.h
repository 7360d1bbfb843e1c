#pragma once

#include <array>
#include <bit>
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
    // "|", a sign and ten digits; also room for the eight bytes PutShort stores.
    static constexpr std::size_t maxIntegerWord = 12;
    static constexpr std::size_t integerRunBytes = 8 * 1024;
    // Values from 0 to below this take the five-digit path of PutShort.
    static constexpr std::uint32_t shortLimit = 100000;
    // "00", "01", ... "99".
    static constexpr std::array<char, 200> digitPairs = [] {
        std::array<char, 200> pairs{};
        for (std::size_t i = 0; i < 100; ++i) {
            pairs[2 * i] = static_cast<char>('0' + i / 10);
            pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
        return pairs;
    }();

    void WriteWordData(std::string_view bytes, bool raw);
    // Appends the Integer Word of `value` at `out`, which has room for maxIntegerWord bytes;
    // returns the end.
    static char* PutInteger(char* out, std::int32_t value) {
        if (static_cast<std::uint32_t>(value) < shortLimit) {
            return PutShort(out, static_cast<std::uint32_t>(value));
        }
        *out++ = '|';
        return std::to_chars(out, out + maxIntegerWord - 1, value).ptr;
    }
    // The Integer Word of a value below shortLimit, without a branch on its length: the five
    // digits (leading zeros included) are shifted past the leading zeros and stored after the
    // bar in one eight-byte store; the bytes beyond the word are overwritten by the next one.
    static char* PutShort(char* out, std::uint32_t value) {
        const std::uint32_t rest = value % 10000;
        const auto byte = [](char c, int at) {
            return std::uint64_t{static_cast<unsigned char>(c)} << (8 * at);
        };
        const char* high = &digitPairs[2 * (rest / 100)];
        const char* low = &digitPairs[2 * (rest % 100)];
        const std::uint64_t digits = byte(static_cast<char>('0' + value / 10000), 0) |
                                     byte(high[0], 1) | byte(high[1], 2) | byte(low[0], 3) |
                                     byte(low[1], 4);
        const std::uint32_t length = 1 + std::uint32_t{value >= 10} + std::uint32_t{value >= 100} +
                                     std::uint32_t{value >= 1000} + std::uint32_t{value >= 10000};
        const std::uint64_t word = byte('|', 0) | (digits >> (8 * (5 - length))) << 8;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out, &word, sizeof word);
        } else {
            for (std::size_t i = 0; i < sizeof word; ++i) {
                out[i] = static_cast<char>(word >> (8 * i));
            }
        }
        return out + 1 + length;
    }

    platform::ByteSink& file_;
    std::string scratch_;  // the token being written, kept for its capacity
};

template <class T>
void CRhUntokenizer::WriteIntegers(const T* values, std::size_t count) {
    static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(std::int32_t));
    using Stored = std::conditional_t<std::is_same_v<T, char>, signed char, T>;
    char run[integerRunBytes];
    char* end = run;
    for (std::size_t i = 0; i < count; ++i) {
        if (end + maxIntegerWord > run + integerRunBytes) {
            file_.Write(run, static_cast<std::size_t>(end - run));
            end = run;
        }
        end = PutInteger(end, static_cast<std::int32_t>(static_cast<Stored>(values[i])));
    }
    if (end != run) {
        file_.Write(run, static_cast<std::size_t>(end - run));
    }
}
