/*
 * Turns tags, text, numbers and byte arrays into archive tokens and passes them to the sink. Text,
 * bytes and floating-point words meet in WriteWordData, which picks the escaped or the raw form,
 * while integers take a shorter path through a table of ready words. Tags and those words are
 * built in the shared scratch string, which each new token overwrites.
 */
#include "moldata/archive/RhUntokenizer.h"

#include <iterator>
#include <limits>
#include <memory>
#include <string>

#include "moldata/archive/RhTokenizer.h"
#include "moldata/archive/RhTokenizerException.h"
#include "moldata/archive/RhValueText.h"

// The text goes out without escaping, so it must hold no byte that would end the tag, such as a
// line end or "|".
void CRhUntokenizer::WriteTag(std::string_view text) {
    scratch_.assign("\r\n");
    scratch_ += text;
    file_.Write(scratch_.data(), scratch_.size());
}

void CRhUntokenizer::WriteWord(std::string_view text) {
    // A text of 20 bytes is still escaped, one of 21 becomes a raw block.
    WriteWordData(text, text.size() > maxEscapedLength);
}

void CRhUntokenizer::WriteWord(std::string_view text, bool raw) {
    WriteWordData(text, raw);
}

void CRhUntokenizer::WriteBytes(const platform::ByteArray& bytes) {
    WriteWordData(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                  true);
}

void CRhUntokenizer::WriteInteger(std::int32_t value) {
    char word[maxIntegerWord];
    // PutInteger may store eight bytes even for a two-byte word such as "|7"; only the part up to
    // the returned end is written.
    file_.Write(word, static_cast<std::size_t>(PutInteger(word, value, ShortWords()) - word));
}

const CRhUntokenizer::ShortWord* CRhUntokenizer::ShortWords() {
    // A function-local static is built once, even when several threads make the first call
    // together.
    static const std::unique_ptr<ShortWord[]> words = [] {
        auto made = std::make_unique<ShortWord[]>(shortWordCount);
        for (std::uint32_t value = 0; value < shortWordCount; ++value) {
            ShortWord& word = made[value];
            word.bytes[0] = '|';
            // The longest entry, "|65535", takes six of the seven bytes.
            const char* end = std::to_chars(word.bytes + 1, std::end(word.bytes), value).ptr;
            word.length = static_cast<std::uint8_t>(end - word.bytes);
        }
        return made;
    }();
    return words.get();
}

void CRhUntokenizer::WriteNumber(double value) {
    WriteWordData(rh_text::FormatNumber(value), false);
}

void CRhUntokenizer::nextToken(int kind, std::string_view bytes) {
    switch (kind) {
        case CRhTokenizer::kindTag:
            WriteTag(bytes);
            break;
        case CRhTokenizer::kindWord:
            WriteWordData(bytes, false);
            break;
        // A stream separator is refused here like an unknown kind.
        default:
            throw CRhTokenizerException(CRhTokenizerException::badCharacter,
                                        "in CRhUntokenizer::nextToken");
    }
}

void CRhUntokenizer::WriteWordData(std::string_view bytes, bool raw) {
    std::string& out = scratch_;
    // An empty value is the bar alone, in either form.
    out.assign(1, '|');
    if (!bytes.empty()) {
        if (raw) {
            out += '\\';
            // digits10 + 1 is the digit count of the largest size_t, so to_chars cannot run out of
            // room.
            char count[std::numeric_limits<std::size_t>::digits10 + 1];
            out.append(count, std::to_chars(count, count + sizeof count, bytes.size()).ptr);
            out += ':';
            // The count is of the bytes as they stand: 25 bytes follow "\25:" and may include bars
            // or line ends.
            out += bytes;
        } else {
            for (const char c : bytes) {
                switch (c) {
                    case '\n':
                        out += "\\n";
                        break;
                    case '\f':
                        out += "\\f";
                        break;
                    case '\r':
                        out += "\\r";
                        break;
                    case '\\':
                        out += "\\\\";
                        break;
                    case '|':
                        // A bare bar would start a new Word, so it is written as "\v".
                        out += "\\v";
                        break;
                    default:
                        out += c;
                }
            }
        }
    }
    file_.Write(out.data(), out.size());
}
