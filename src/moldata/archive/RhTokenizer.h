#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/ByteStream.h"

// Cuts archive text into tokens: Tags (a line end, then the tag text), Words ("|" and a value)
// and stream separators (a form feed). Throws CRhTokenizerException on malformed text.
class CRhTokenizer {
public:
    enum Kind { kindStreamSeparator = 0, kindTag = 1, kindWord = 2 };

    explicit CRhTokenizer(platform::ByteSource& file);
    CRhTokenizer(const CRhTokenizer&) = delete;
    CRhTokenizer& operator=(const CRhTokenizer&) = delete;

    std::string ReadTag();
    // The Word's value up to its first NUL byte.
    std::string ReadWord();
    // Every byte of the Word's value.
    void ReadWordBytes(platform::ByteArray& bytes);
    std::int32_t ReadInteger();
    // Integer Words of plain form (an optional "-" and at most nine digits) from `low` to
    // `high` while they come whole in the bytes at hand, at most `most` of them, each stored as
    // a T; how many were read. A run stops short of any other token or value, which the next
    // read takes. T is a character or an integer of 8, 16 or 32 bits.
    template <class T>
    std::size_t ReadPlainIntegers(T* values, std::size_t most,
                                  std::int32_t low = std::numeric_limits<std::int32_t>::min(),
                                  std::int32_t high = std::numeric_limits<std::int32_t>::max());
    double ReadNumber();
    // The kind of the next token and its bytes.
    int ReadToken(std::string& bytes);
    // As ReadToken, with a view of the bytes that stays valid until the next read.
    int ReadTokenView(std::string_view& bytes);
    // The next token stays to be read again.
    int PeekKind();
    bool PeekTag(std::string& tag);
    // True when the next token is the Tag `text`; the token stays to be read again.
    bool NextIsTag(std::string_view text);

    // An upper bound of the bytes still to come, for sizing what a count in the file asks for.
    std::uint64_t BytesLeft() const;

private:
    void NextToken();
    void ReadTagText();
    void ReadWordText();
    void ReadEscape();
    bool GetByte(std::uint8_t& byte);
    bool Fill();
    std::string_view TextToNul() const;
    void ExpectKind(int kind, int code);

    platform::ByteSource& file_;
    int kind_ = kindStreamSeparator;
    bool consumed_ = true;
    int lookahead_ = -1;  // the byte that ended the last token, -1 when none is pending
    std::string token_;
    std::vector<std::uint8_t> input_;
    std::size_t inputPos_ = 0;
    std::size_t inputEnd_ = 0;
};
