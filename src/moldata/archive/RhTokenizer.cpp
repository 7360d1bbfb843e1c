#include "moldata/archive/RhTokenizer.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "moldata/archive/RhTokenizerException.h"
#include "moldata/archive/RhValueText.h"

namespace {

constexpr std::uint8_t CR = 13;
constexpr std::uint8_t LF = 10;
constexpr std::uint8_t FF = 12;
constexpr std::uint8_t BAR = '|';
constexpr std::size_t inputChunk = 64 * 1024;
// Nine digits never overflow a signed 32-bit integer; longer texts take the general parser.
constexpr std::size_t maxPlainDigits = 9;

bool EndsToken(std::uint8_t b) {
    return b == CR || b == LF || b == BAR || b == FF;
}

// The digits that open eight bytes of text, read all at once: how many there are, their value
// and the byte after them, when fewer than eight (a byte other than a digit comes within the
// eight); a length of 0 otherwise, for the digit-by-digit reading to take.
struct ShortDigits {
    std::size_t length = 0;
    std::int32_t value = 0;
    std::uint8_t next = 0;  // the byte after the digits
};

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr int kBitsPerByte = 8;
// The digits of half a word, and the bits of that half.
constexpr std::size_t kHalfWordDigits = sizeof(std::uint64_t) / 2;
constexpr int kHalfWordBits = kBitsPerByte * static_cast<int>(kHalfWordDigits);

std::uint64_t LoadWord(const std::uint8_t* text) {
    std::uint64_t word = 0;
    std::memcpy(&word, text, sizeof word);
    return word;
}

// The value of the `length` digits (1 to 8) that open the word's bytes.
std::int32_t DigitsValue(std::uint64_t word, std::size_t length) {
    // The digits moved to the top of the word, zeros before them, then summed in pairs, fours
    // and eights: each step multiplies the earlier half by 10, 100 or 10 000 and adds the later.
    std::uint64_t v = (word << (kBitsPerByte * (sizeof word - length))) & (0x0F * kEveryByte);
    v = (v * (10 * 0x100 + 1)) >> 8;
    v = ((v & 0x00FF00FF00FF00FF) * (100 * 0x10000 + 1)) >> 16;
    if (length <= kHalfWordDigits) {
        // The later four bytes hold every digit: their sum is the value (most trace samples).
        return static_cast<std::int32_t>((v >> kHalfWordBits) & 0xFFFF);
    }
    v = ((v & 0x0000FFFF0000FFFF) * (10000 * 0x100000000 + 1)) >> 32;
    return static_cast<std::int32_t>(v);
}

// The high bit of each byte of the word set where the byte is not a digit. Per byte: its low
// seven bits reach 0x30, and reach 0x3A (no sum carries out of its byte); a digit reaches the one
// and not the other and has the high bit clear.
std::uint64_t NonDigitHighBits(std::uint64_t word) {
    constexpr std::uint64_t highBits = 0x80 * kEveryByte;
    constexpr std::uint64_t lowBits = 0x7F * kEveryByte;
    const std::uint64_t low = word & lowBits;
    const std::uint64_t from0 = low + (0x80 - '0') * kEveryByte;
    const std::uint64_t past9 = low + (0x80 - '9' - 1) * kEveryByte;
    return (~from0 | past9 | word) & highBits;
}

ShortDigits ReadShortDigits(const std::uint8_t* text) {
    if constexpr (std::endian::native != std::endian::little) {
        return {};
    }
    const std::uint64_t word = LoadWord(text);
    const std::uint64_t notDigit = NonDigitHighBits(word);
    if (notDigit == 0) {
        return {};
    }
    const auto length = static_cast<std::size_t>(std::countr_zero(notDigit) / kBitsPerByte);
    if (length == 0) {
        return {};
    }
    return {length, DigitsValue(word, length),
            static_cast<std::uint8_t>(word >> (kBitsPerByte * length))};
}

// The bytes scanned at once for the ends of the digits of Words, and the bytes the reading of
// one block may touch: the block and the eight bytes of a Word whose digits end in it.
constexpr std::size_t kScanBytes = 64;
constexpr std::size_t kScanRoom = kScanBytes + sizeof(std::uint64_t);
// The digits DigitsValue reads at most.
constexpr std::size_t kWordDigits = sizeof(std::uint64_t);

// One bit per byte of the kScanBytes bytes from `text`, bit i for text[i]: set where the byte is
// not a digit.
std::uint64_t NonDigitBits(const std::uint8_t* text) {
#if defined(__SSE2__)
    // Sixteen bytes at a time: a byte is a digit where it stays below 10 once '0' is taken from
    // it (unsigned: the bytes below '0' wrap round to large ones).
    constexpr std::size_t kLane = sizeof(__m128i);
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    std::uint64_t bits = 0;
    for (std::size_t at = 0; at < kScanBytes; at += kLane) {
        const __m128i offset =
            _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)), zero);
        const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(offset, nine), offset);
        const auto digits = static_cast<std::uint64_t>(_mm_movemask_epi8(digit));
        bits |= (~digits & 0xFFFF) << at;
    }
    return bits;
#else
    // Gathers the high bits of the eight bytes, shifted to the low bit of each, into one byte.
    constexpr int highBit = 7;
    constexpr std::uint64_t gather = 0x0102040810204080;
    constexpr int gatheredShift = 56;
    std::uint64_t bits = 0;
    for (std::size_t at = 0; at < kScanBytes; at += sizeof(std::uint64_t)) {
        const std::uint64_t notDigit = NonDigitHighBits(LoadWord(text + at));
        bits |= (((notDigit >> highBit) * gather) >> gatheredShift) << at;
    }
    return bits;
#endif
}

// The most digits a Word may have for its value to lie in low..high whatever they are: none
// when low is above 0 (every Word of digits alone is 0 or more).
std::size_t DigitsAlwaysInRange(std::int32_t low, std::int32_t high) {
    std::size_t digits = 0;
    std::int64_t most = 9;  // the largest value of one more digit
    while (low <= 0 && digits < kWordDigits && most <= high) {
        ++digits;
        most = most * 10 + 9;
    }
    return digits;
}

// A Word of plain form (an optional "-" and at most nine digits) from `pos`, its bar already
// read, and the byte that ends it; false, with nothing changed, for any other form or a Word
// that runs past `end`.
bool ReadPlainWord(const std::uint8_t* input, std::size_t end, std::size_t& pos,
                   std::int32_t& value, int& ended) {
    std::size_t q = pos;
    const bool negative = q != end && input[q] == '-';
    if (negative) {
        ++q;
    }
    const std::size_t firstDigit = q;
    const std::size_t lastDigit = std::min(end, firstDigit + maxPlainDigits);
    std::int32_t magnitude = 0;
    while (q != lastDigit && input[q] >= '0' && input[q] <= '9') {
        magnitude = magnitude * 10 + (input[q] - '0');
        ++q;
    }
    // A tenth digit, or a Word that runs past the bytes at hand, is left to the next read.
    if (q == firstDigit || q == end || !EndsToken(input[q])) {
        return false;
    }
    value = negative ? -magnitude : magnitude;
    ended = input[q];
    pos = q + 1;
    return true;
}

}  // namespace

CRhTokenizer::CRhTokenizer(platform::ByteSource& file) : file_(file) {
    token_.reserve(512);
}

bool CRhTokenizer::Fill() {
    if (input_.empty()) {
        input_.resize(inputChunk);
    }
    inputPos_ = 0;
    inputEnd_ = file_.Read(input_.data(), input_.size());
    return inputEnd_ != 0;
}

bool CRhTokenizer::GetByte(std::uint8_t& byte) {
    if (inputPos_ == inputEnd_ && !Fill()) {
        return false;
    }
    byte = input_[inputPos_++];
    return true;
}

std::uint64_t CRhTokenizer::BytesLeft() const {
    return (inputEnd_ - inputPos_) + (lookahead_ >= 0 ? 1 : 0) + file_.Remaining();
}

void CRhTokenizer::NextToken() {
    if (!consumed_) {
        consumed_ = true;
        return;
    }
    token_.clear();
    std::uint8_t first = 0;
    if (lookahead_ >= 0) {
        first = static_cast<std::uint8_t>(lookahead_);
        lookahead_ = -1;
    } else if (!GetByte(first)) {
        kind_ = kindStreamSeparator;
        return;
    }
    switch (first) {
        case CR:
        case LF:
            kind_ = kindTag;
            ReadTagText();
            break;
        case FF:
            kind_ = kindStreamSeparator;
            token_.push_back(static_cast<char>(FF));
            break;
        case BAR:
            kind_ = kindWord;
            ReadWordText();
            break;
        default:
            throw CRhTokenizerException(CRhTokenizerException::badCharacter);
    }
}

void CRhTokenizer::ReadTagText() {
    std::uint8_t b = 0;
    do {
        if (!GetByte(b)) {
            throw CRhTokenizerException(CRhTokenizerException::badTextTag);
        }
    } while (b == ' ' || b == '\t' || b == CR || b == LF);
    while (!EndsToken(b)) {
        token_.push_back(static_cast<char>(b));
        if (!GetByte(b)) {
            return;
        }
    }
    lookahead_ = b;
}

void CRhTokenizer::ReadWordText() {
    // Runs of plain bytes are taken from the input at once.
    for (;;) {
        const std::uint8_t* const begin = input_.data() + inputPos_;
        const std::uint8_t* const end = input_.data() + inputEnd_;
        const std::uint8_t* plain = begin;
        while (plain != end && !EndsToken(*plain) && *plain != '\\') {
            ++plain;
        }
        token_.append(reinterpret_cast<const char*>(begin),
                      static_cast<std::size_t>(plain - begin));
        inputPos_ += static_cast<std::size_t>(plain - begin);
        if (plain != end || !Fill()) {
            break;
        }
    }
    std::uint8_t b = 0;
    while (GetByte(b)) {
        if (EndsToken(b)) {
            lookahead_ = b;
            return;
        }
        if (b == '\\') {
            ReadEscape();
        } else {
            token_.push_back(static_cast<char>(b));
        }
    }
}

void CRhTokenizer::ReadEscape() {
    std::uint8_t b = 0;
    if (!GetByte(b)) {
        throw CRhTokenizerException(CRhTokenizerException::badCharacter);
    }
    if (b >= '0' && b <= '9') {
        std::uint64_t count = 0;
        constexpr std::uint64_t cap = std::uint64_t{1} << 62;
        while (b >= '0' && b <= '9') {
            count = std::min(count * 10 + (b - '0'), cap);
            if (!GetByte(b)) {
                throw CRhTokenizerException(CRhTokenizerException::badCharacter);
            }
        }
        if (b != ':' || count > BytesLeft()) {
            throw CRhTokenizerException(CRhTokenizerException::badCharacter);
        }
        // A raw block: exactly `count` bytes, whatever they hold.
        std::size_t need = static_cast<std::size_t>(count);
        while (need > 0) {
            if (inputPos_ == inputEnd_ && !Fill()) {
                throw CRhTokenizerException(CRhTokenizerException::badCharacter);
            }
            const std::size_t n = std::min(need, inputEnd_ - inputPos_);
            token_.append(reinterpret_cast<const char*>(input_.data() + inputPos_), n);
            inputPos_ += n;
            need -= n;
        }
        return;
    }
    switch (b) {
        case 'n':
            token_.push_back('\n');
            break;
        case 'r':
            token_.push_back('\r');
            break;
        case 'f':
            token_.push_back('\f');
            break;
        case 'v':
            token_.push_back('|');
            break;
        case '\\':
            token_.push_back('\\');
            break;
        default:
            throw CRhTokenizerException(CRhTokenizerException::badCharacter);
    }
}

std::string_view CRhTokenizer::TextToNul() const {
    const std::string_view all(token_);
    return all.substr(0, std::min(all.size(), all.find('\0')));
}

void CRhTokenizer::ExpectKind(int kind, int code) {
    NextToken();
    if (kind_ != kind) {
        throw CRhTokenizerException(code);
    }
}

std::string CRhTokenizer::ReadTag() {
    ExpectKind(kindTag, CRhTokenizerException::tagExpected);
    return token_;
}

std::string CRhTokenizer::ReadWord() {
    ExpectKind(kindWord, CRhTokenizerException::wordExpected);
    return std::string(TextToNul());
}

void CRhTokenizer::ReadWordBytes(platform::ByteArray& bytes) {
    ExpectKind(kindWord, CRhTokenizerException::wordExpected);
    bytes.assign(token_.begin(), token_.end());
}

template <class T>
std::size_t CRhTokenizer::ReadPlainIntegers(T* values, std::size_t most, std::int32_t low,
                                            std::int32_t high) {
    if (most == 0 || !consumed_) {
        return 0;
    }
    // The position and the byte that ended the last Word are kept in locals, as the stores to
    // `values` could otherwise change members; nothing is taken until a Word is read whole.
    const std::uint8_t* const input = input_.data();
    const std::size_t end = inputEnd_;
    std::size_t pos = inputPos_;
    int ended = lookahead_;
    if (ended != BAR) {
        if (ended >= 0 || pos == end || input[pos] != BAR) {
            return 0;
        }
        ++pos;
        ended = BAR;
    }
    std::size_t count = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Where many bytes are at hand, the ends of the Words' digits are found for a block of
        // bytes at once, so that finding where a Word ends does not wait for the reading of the
        // Word before it. A Word of another form (a sign, more than kWordDigits digits, a byte
        // after its digits that ends no token) and the last bytes at hand are left to the
        // reading Word by Word below.
        std::size_t block = pos;
        // The bytes of the block from `pos` on that are not digits.
        std::uint64_t nonDigits = 0;
        if (end - block >= kScanRoom) {
            nonDigits = NonDigitBits(input + block);
        }
        // Words of no more digits than these lie in low..high whatever their digits.
        const std::size_t inRange = DigitsAlwaysInRange(low, high);
        while (count < most && ended == BAR) {
            if (nonDigits == 0) {
                // No more ends of digits in the block: the next block.
                if (end - block < kScanBytes + kScanRoom) {
                    break;
                }
                block += kScanBytes;
                nonDigits = NonDigitBits(input + block);
                continue;
            }
            const std::size_t digitsEnd =
                block + static_cast<std::size_t>(std::countr_zero(nonDigits));
            const std::size_t length = digitsEnd - pos;
            // Most Words end in the bar of the next one.
            const std::uint8_t next = input[digitsEnd];
            if (length - 1 >= kWordDigits || (next != BAR && !EndsToken(next))) {
                break;  // no digits (the subtraction wraps round), too many, or another form
            }
            const std::int32_t value = DigitsValue(LoadWord(input + pos), length);
            if (length > inRange && (value < low || value > high)) {
                break;
            }
            values[count++] = static_cast<T>(value);
            nonDigits &= nonDigits - 1;
            pos = digitsEnd + 1;
            ended = next;
        }
    }
    while (count < most && ended == BAR) {
        std::int32_t value = 0;
        std::size_t next = pos;
        int nextEnded = ended;
        // Most Words are a few digits with the next Word's bar among the eight bytes at hand;
        // a Word of another form, or one among the last bytes at hand, is read digit by digit.
        if (const ShortDigits digits =
                end - pos >= sizeof(std::uint64_t) ? ReadShortDigits(input + pos) : ShortDigits{};
            digits.length != 0 && EndsToken(digits.next)) {
            value = digits.value;
            next = pos + digits.length + 1;
            nextEnded = digits.next;
        } else if (!ReadPlainWord(input, end, next, value, nextEnded)) {
            break;
        }
        // A value out of range is left to the reader of single Words, which names it.
        if (value < low || value > high) {
            break;
        }
        values[count++] = static_cast<T>(value);
        pos = next;
        ended = nextEnded;
    }
    if (count != 0) {
        kind_ = kindWord;
        inputPos_ = pos;
        lookahead_ = ended;
    }
    return count;
}

template std::size_t CRhTokenizer::ReadPlainIntegers(char*, std::size_t, std::int32_t,
                                                     std::int32_t);
template std::size_t CRhTokenizer::ReadPlainIntegers(signed char*, std::size_t, std::int32_t,
                                                     std::int32_t);
template std::size_t CRhTokenizer::ReadPlainIntegers(unsigned char*, std::size_t, std::int32_t,
                                                     std::int32_t);
template std::size_t CRhTokenizer::ReadPlainIntegers(std::int16_t*, std::size_t, std::int32_t,
                                                     std::int32_t);
template std::size_t CRhTokenizer::ReadPlainIntegers(std::uint16_t*, std::size_t, std::int32_t,
                                                     std::int32_t);
template std::size_t CRhTokenizer::ReadPlainIntegers(std::int32_t*, std::size_t, std::int32_t,
                                                     std::int32_t);
template std::size_t CRhTokenizer::ReadPlainIntegers(std::uint32_t*, std::size_t, std::int32_t,
                                                     std::int32_t);

std::int32_t CRhTokenizer::ReadInteger() {
    if (std::int32_t value = 0; ReadPlainIntegers(&value, 1) == 1) {
        return value;
    }
    ExpectKind(kindWord, CRhTokenizerException::integerExpected);
    const auto value = rh_text::ParseInteger(TextToNul());
    if (!value) {
        throw CRhTokenizerException(CRhTokenizerException::integerExpected);
    }
    return *value;
}

double CRhTokenizer::ReadNumber() {
    ExpectKind(kindWord, CRhTokenizerException::numberExpected);
    const auto value = rh_text::ParseNumber(TextToNul());
    if (!value) {
        throw CRhTokenizerException(CRhTokenizerException::numberExpected);
    }
    return *value;
}

int CRhTokenizer::ReadToken(std::string& bytes) {
    NextToken();
    bytes = token_;
    return kind_;
}

int CRhTokenizer::ReadTokenView(std::string_view& bytes) {
    NextToken();
    bytes = token_;
    return kind_;
}

int CRhTokenizer::PeekKind() {
    NextToken();
    consumed_ = false;
    return kind_;
}

bool CRhTokenizer::PeekTag(std::string& tag) {
    if (PeekKind() != kindTag) {
        return false;
    }
    tag = token_;
    return true;
}

bool CRhTokenizer::NextIsTag(std::string_view text) {
    return PeekKind() == kindTag && token_ == text;
}
