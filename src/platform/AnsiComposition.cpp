#include "platform/AnsiComposition.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace platform {

namespace {

// The canonical combining classes of the combining diacritical marks (U+0300 to U+036F), by runs;
// the marks of no run (the combining grapheme joiner, U+034F) and every other character are of
// class 0.
struct ClassRun {
    char32_t first;
    char32_t last;
    unsigned char combiningClass;
};
constexpr std::array<ClassRun, 30> kClassRuns = {{
    {0x0300, 0x0314, 230}, {0x0315, 0x0315, 232}, {0x0316, 0x0319, 220}, {0x031A, 0x031A, 232},
    {0x031B, 0x031B, 216}, {0x031C, 0x0320, 220}, {0x0321, 0x0322, 202}, {0x0323, 0x0326, 220},
    {0x0327, 0x0328, 202}, {0x0329, 0x0333, 220}, {0x0334, 0x0338, 1},   {0x0339, 0x033C, 220},
    {0x033D, 0x0344, 230}, {0x0345, 0x0345, 240}, {0x0346, 0x0346, 230}, {0x0347, 0x0349, 220},
    {0x034A, 0x034C, 230}, {0x034D, 0x034E, 220}, {0x0350, 0x0352, 230}, {0x0353, 0x0356, 220},
    {0x0357, 0x0357, 230}, {0x0358, 0x0358, 232}, {0x0359, 0x035A, 220}, {0x035B, 0x035B, 230},
    {0x035C, 0x035C, 233}, {0x035D, 0x035E, 234}, {0x035F, 0x035F, 233}, {0x0360, 0x0361, 234},
    {0x0362, 0x0362, 233}, {0x0363, 0x036F, 230},
}};

unsigned char CombiningClass(char32_t character) {
    for (const ClassRun& run : kClassRuns) {
        if (character >= run.first && character <= run.last) {
            return run.combiningClass;
        }
    }
    return 0;
}

// For each combining mark that composes into characters of Windows-1252: the letters it composes
// with and, at the same places, the characters they make.
struct MarkCompositions {
    char32_t mark;
    std::string_view letters;
    std::u32string_view composed;
};
constexpr std::array<MarkCompositions, 8> kCompositions = {{
    // grave accent
    {0x0300, "AEIOUaeiou", U"\u00C0\u00C8\u00CC\u00D2\u00D9\u00E0\u00E8\u00EC\u00F2\u00F9"},
    // acute accent
    {0x0301, "AEIOUYaeiouy",
     U"\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD\u00E1\u00E9\u00ED\u00F3\u00FA\u00FD"},
    // circumflex accent
    {0x0302, "AEIOUaeiou", U"\u00C2\u00CA\u00CE\u00D4\u00DB\u00E2\u00EA\u00EE\u00F4\u00FB"},
    // tilde
    {0x0303, "ANOano", U"\u00C3\u00D1\u00D5\u00E3\u00F1\u00F5"},
    // diaeresis
    {0x0308, "AEIOUYaeiouy",
     U"\u00C4\u00CB\u00CF\u00D6\u00DC\u0178\u00E4\u00EB\u00EF\u00F6\u00FC\u00FF"},
    // ring above
    {0x030A, "Aa", U"\u00C5\u00E5"},
    // caron
    {0x030C, "SZsz", U"\u0160\u017D\u0161\u017E"},
    // cedilla
    {0x0327, "Cc", U"\u00C7\u00E7"},
}};

// The character of Windows-1252 that the letter and the mark make; 0 when they make none.
char32_t Composed(char32_t letter, char32_t mark) {
    constexpr char32_t kLastAscii = 0x7F;
    if (letter == 0 || letter > kLastAscii) {
        return 0;
    }
    for (const MarkCompositions& row : kCompositions) {
        if (row.mark == mark) {
            const std::size_t at = row.letters.find(static_cast<char>(letter));
            return at == std::string_view::npos ? 0 : row.composed[at];
        }
    }
    return 0;
}

// The characters canonically the same as one of Windows-1252 (or as a mark that composes into
// one) that are not it.
struct Equivalent {
    char32_t character;
    char32_t same;
};
constexpr std::array<Equivalent, 8> kEquivalents = {{
    {0x0340, 0x0300},  // combining grave tone mark: the combining grave accent
    {0x0341, 0x0301},  // combining acute tone mark: the combining acute accent
    {0x037E, 0x003B},  // Greek question mark: the semicolon
    {0x0387, 0x00B7},  // Greek ano teleia: the middle dot
    {0x1FEF, 0x0060},  // Greek varia: the grave accent
    {0x1FFD, 0x00B4},  // Greek oxia: the acute accent
    {0x212A, 0x004B},  // Kelvin sign: K
    {0x212B, 0x00C5},  // Angstrom sign: A with ring above
}};
// The combining Greek dialytika tonos, canonically a diaeresis followed by an acute accent.
constexpr char32_t kDialytikaTonos = 0x0344;
constexpr std::array<char32_t, 2> kDialytikaTonosMarks = {0x0308, 0x0301};

// The characters with every one that has a canonical equivalent replaced by it.
std::vector<char32_t> WithEquivalents(const std::vector<char32_t>& characters) {
    std::vector<char32_t> out;
    out.reserve(characters.size());
    for (const char32_t character : characters) {
        if (character == kDialytikaTonos) {
            out.insert(out.end(), kDialytikaTonosMarks.begin(), kDialytikaTonosMarks.end());
            continue;
        }
        const auto* equivalent =
            std::find_if(kEquivalents.begin(), kEquivalents.end(),
                         [character](const Equivalent& e) { return e.character == character; });
        out.push_back(equivalent != kEquivalents.end() ? equivalent->same : character);
    }
    return out;
}

// Appends to `out` the letter and the marks that follow it, composed: the marks in the order of
// their combining classes, each one that no kept mark of its class or a higher one comes before
// joined to the letter when they make a character of Windows-1252.
void AppendComposed(std::vector<char32_t>& out, char32_t letter, std::vector<char32_t> marks) {
    std::stable_sort(marks.begin(), marks.end(),
                     [](char32_t a, char32_t b) { return CombiningClass(a) < CombiningClass(b); });
    std::vector<char32_t> kept;
    unsigned char lastKeptClass = 0;
    for (const char32_t mark : marks) {
        const unsigned char combiningClass = CombiningClass(mark);
        if (lastKeptClass < combiningClass) {
            if (const char32_t composed = Composed(letter, mark); composed != 0) {
                letter = composed;
                continue;
            }
        }
        kept.push_back(mark);
        lastKeptClass = combiningClass;
    }
    out.push_back(letter);
    out.insert(out.end(), kept.begin(), kept.end());
}

}  // namespace

void ComposeForAnsi(std::vector<char32_t>& characters) {
    const std::vector<char32_t> decomposed = WithEquivalents(characters);
    std::vector<char32_t> out;
    out.reserve(decomposed.size());
    for (std::size_t at = 0; at < decomposed.size();) {
        // A letter (or a mark with no letter before it: the start of the text) and the marks
        // after it.
        std::size_t end = at + 1;
        while (end < decomposed.size() && CombiningClass(decomposed[end]) != 0) {
            ++end;
        }
        if (end == at + 1) {
            out.push_back(decomposed[at]);
        } else {
            AppendComposed(
                out, decomposed[at],
                std::vector<char32_t>(decomposed.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                      decomposed.begin() + static_cast<std::ptrdiff_t>(end)));
        }
        at = end;
    }
    characters = std::move(out);
}

}  // namespace platform
