/*
 * Works on sequence text held in plain strings, with 1-based positions in CircularSubsequence and
 * 0-based ones in FindIupacPattern. The text functions go letter by letter or codon by codon and
 * lean on TranslateCodon, ComplementBaseLetter and IsIupacMatch for the single step. The remaining
 * functions compare lists and creator records, recognise the line that opens a sequence block and
 * gather ATCC entries. Nothing is kept between calls; results go into the return value or the
 * arguments passed by reference.
 */
#include "moldata/genetics/SequenceHelpers.h"

#include <algorithm>

#include "moldata/genetics/GeneticCode.h"
#include "moldata/model/KyBioObj.h"
#include "moldata/model/SiteLetters.h"
#include "moldata/stream/SeqTextTokens.h"

using seq_text::ToLowerAscii;

std::string CircularSubsequence(std::string_view text, std::int64_t from, std::int64_t to) {
    const auto length = static_cast<std::int64_t>(text.size());
    // This also rejects every position in an empty text, so the substr calls below never start
    // past the end.
    if (from < 1 || to < 1 || from > length || to > length) {
        return {};
    }
    const auto first = static_cast<std::size_t>(from - 1);
    if (from <= to) {
        return std::string(text.substr(first, static_cast<std::size_t>(to - from + 1)));
    }
    // With "acgtt", 4 to 2 gives "tt" and then "ac". When from is to + 1, the result is the whole
    // circle, starting at from.
    return std::string(text.substr(first)) +
           std::string(text.substr(0, static_cast<std::size_t>(to)));
}

std::string TranslateSequence(std::string_view text) {
    // The division drops a partial codon, so each substr below has its full three letters.
    std::string protein(text.size() / 3, 'x');
    for (std::size_t i = 0; i < protein.size(); ++i) {
        protein[i] = TranslateCodon(text.substr(3 * i, 3));
    }
    return protein;
}

std::string ComplementedCopy(std::string_view text) {
    std::string copy(text.size(), ' ');
    std::transform(text.begin(), text.end(), copy.begin(),
                   [](char c) { return ToLowerAscii(ComplementBaseLetter(c)); });
    return copy;
}

void ComplementInPlace(std::string& text) {
    std::transform(text.begin(), text.end(), text.begin(), ComplementBaseLetter);
}

// Replaces each t, whatever it stands for. ToDnaText restores the text only if it held no u
// beforehand.
void ToRnaText(std::string& text) {
    ReplaceCharacter(text, 't', 'u');
    ReplaceCharacter(text, 'T', 'U');
}

void ToDnaText(std::string& text) {
    ReplaceCharacter(text, 'u', 't');
    ReplaceCharacter(text, 'U', 'T');
}

void ReplaceCharacter(std::string& text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
}

// The test is one-sided: pattern r accepts a, g and r, but pattern a does not accept the letter r.
// An ambiguity letter in the sequence is matched only by the same letter or by n. t and u count as
// equal throughout.
bool IsIupacMatch(char pattern, char letter) {
    const char s = ToLowerAscii(letter);
    auto oneOf = [s](std::string_view letters) {
        return letters.find(s) != std::string_view::npos;
    };
    switch (ToLowerAscii(pattern)) {
        case 'a':
            return s == 'a';
        case 'c':
            return s == 'c';
        case 'g':
            return s == 'g';
        case 't':
        case 'u':
            return oneOf("tu");
        case 'r':
            return oneOf("agr");
        case 'y':
            return oneOf("ctuy");
        case 'm':
            return oneOf("acm");
        case 'k':
            return oneOf("gktu");
        case 's':
            return oneOf("cgs");
        case 'w':
            return oneOf("atuw");
        case 'b':
            return oneOf("bcgtu");
        case 'd':
            return oneOf("adgtu");
        case 'h':
            return oneOf("achtu");
        case 'v':
            return oneOf("acgv");
        case 'n':
            return true;
        default:
            return false;
    }
}

std::int64_t FindIupacPattern(std::string_view text, std::string_view pattern, std::int64_t start) {
    // The cut comes before the empty check, so a pattern that begins with "|" finds nothing.
    // Without a "|", find gives npos and the whole pattern stays.
    pattern = pattern.substr(0, pattern.find('|'));
    const auto length = static_cast<std::int64_t>(text.size());
    const auto width = static_cast<std::int64_t>(pattern.size());
    if (pattern.empty() || start < 0 || start >= length) {
        return -1;
    }
    // Matches do not run across the end of the text, and a pattern longer than the text skips the
    // loop. For "gryc" in "ggatcc", position 0 fails at y against a, and position 1 matches gatc.
    for (std::int64_t at = start; at + width <= length; ++at) {
        bool matches = true;
        for (std::int64_t k = 0; k < width && matches; ++k) {
            matches = IsIupacMatch(pattern[static_cast<std::size_t>(k)],
                                   text[static_cast<std::size_t>(at + k)]);
        }
        if (matches) {
            return at;
        }
    }
    return -1;
}

bool HaveSameStrings(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const auto holdsAll = [](const std::vector<std::string>& in,
                             const std::vector<std::string>& of) {
        return std::all_of(of.begin(), of.end(), [&in](const std::string& s) {
            return std::find(in.begin(), in.end(), s) != in.end();
        });
    };
    // Both directions are needed, since one alone would accept a mere subset. {a, a, b} and {b, a}
    // count as the same.
    return holdsAll(a, b) && holdsAll(b, a);
}

bool AreEqualStringLists(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return a == b;
}

// An empty text passes whatever the characters; an empty character set fails any other text.
bool ContainsOnly(std::string_view text, std::string_view characters) {
    return std::all_of(text.begin(), text.end(), [characters](char c) {
        return characters.find(c) != std::string_view::npos;
    });
}

bool IsSequenceStartLine(int format, std::string_view key, bool flag, std::string_view line) {
    const auto holds = [line](std::string_view s) {
        return line.find(s) != std::string_view::npos;
    };
    if (format == 1) {
        // The flag holds back only the ORIGIN test; the three header words count regardless of it,
        // in any order but in this exact case.
        return (!flag && key == "ORIGIN") || (holds("Length") && holds("Check") && holds("Type"));
    }
    if (format == 2) {
        return key == "SQ";
    }
    return false;
}

void CollectAtccTokens(std::string_view rest, std::string& atcc, CKyBioObj& object) {
    for (const std::string_view piece : seq_text::Tokens(rest, ",\f\r\n")) {
        // Trimming comes before the test, so a piece that is just "ATCC" with blanks after it does
        // not qualify: something must follow the blank.
        const std::string_view token = seq_text::TrimmedBlanks(piece);
        if (token.find("ATCC ") == std::string_view::npos) {
            continue;
        }
        if (!atcc.empty()) {
            atcc += ", ";
        }
        // Entries are added to what atcc already holds and repeats are kept; only the keyword is
        // checked for duplicates.
        atcc += token;
        auto& keywords = object.m_keywords;
        if (std::find(keywords.begin(), keywords.end(), "ATCC") == keywords.end()) {
            keywords.emplace_back("ATCC");
        }
    }
}

// Compares exactly, including case and blanks. A member added to CCreatorData has to be added here
// too, or records differing only in it count as the same.
bool IsSameCreator(const CCreatorData& a, const CCreatorData& b) {
    return a.m_name == b.m_name && a.m_phone == b.m_phone && a.m_fax == b.m_fax &&
           a.m_email == b.m_email && a.m_ftp == b.m_ftp && a.m_www == b.m_www &&
           a.m_address1 == b.m_address1 && a.m_address2 == b.m_address2 &&
           a.m_address3 == b.m_address3 && a.m_address4 == b.m_address4;
}
