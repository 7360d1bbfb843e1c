/*
 * Decides what single words and short texts of a flat-file entry mean, and cuts list texts into
 * their items. The functions keep no state: the tests look only at the text they are given, and
 * the two splitters append to the caller's list without emptying it. Dates are handled in two
 * steps that share one month table: IsFlatFileDate checks the shape of a word, while
 * IsLaterFlatFileDate cuts two dates itself and compares their parts through MonthIndex.
 */
#include "moldata/flatfile/FlatFileWords.h"

#include <algorithm>

#include "moldata/stream/LineText.h"
#include "moldata/stream/LineTokenizer.h"
#include "platform/TextCase.h"

bool IsMoleculeKindWord(int kind, std::string_view word) {
    switch (kind) {
        case 1:
            // Found anywhere in the word but only in capitals, so "mRNA" and "ds-DNA" pass and
            // "rna" does not.
            return word.find("RNA") != std::string_view::npos ||
                   word.find("DNA") != std::string_view::npos ||
                   platform::EqualsIgnoringCase(word, "circular") ||
                   platform::EqualsIgnoringCase(word, "bp");
        case 2:
            return platform::EqualsIgnoringCase(word, "aa") ||
                   platform::EqualsIgnoringCase(word, "prt");
        default:
            return false;
    }
}

namespace {

// Each name with its bar takes four characters, so a name's position divided by four is its index:
// "MAR" stands at 8 and gives 2.
constexpr std::string_view monthNames = "JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC";

// An empty text passes too, which is why IsFlatFileDate refuses an empty day or year itself.
bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The date's day, month and year: the text cut at "-", form feed, CR and LF (empty pieces
// vanish). False without three pieces.
bool DateParts(std::string_view date, std::string_view parts[3]) {
    CLineTokenizer tokens(date);
    for (int i = 0; i < 3; ++i) {
        const auto part = tokens.Next("-\f\r\n");
        if (!part) {
            return false;
        }
        parts[i] = *part;
    }
    return true;
}

}  // namespace

bool IsDivisionCode(std::string_view word) {
    static constexpr std::string_view codes =
        "FUN|HUM|ORG|PRO|UNC|PRI|ROD|MAM|VRT|INV|PLN|BCT|RNA|VRL|PHG|SYN|UNA|EST|PAT|STS|GSS|HTG";
    // The empty word needs its own test, because searching for an empty text succeeds at position
    // 0.
    return !word.empty() && codes.find(word) != std::string_view::npos;
}

bool IsEmblDataClass(std::string_view word) {
    const std::string lower = line_text::ToLower(word);
    for (const std::string_view dataClass :
         {"standard", "preliminary", "unreviewed", "unannotated", "backbone"}) {
        if (lower == dataClass) {
            return true;
        }
    }
    return false;
}

bool IsFlatFileDate(std::string_view word) {
    const std::size_t first = word.find('-');
    if (first == std::string_view::npos || first == 0 || first + 1 == word.size() ||
        !AllDigits(word.substr(0, first))) {
        return false;
    }
    // For "12-MAR-1999" the first "-" is at 2, the rest is "MAR-1999" and its "-" is at 3. A third
    // "-" would fall into the year and fail the digit test there.
    const std::string_view rest = word.substr(first + 1);
    const std::size_t second = rest.find('-');
    if (second == std::string_view::npos || second == 0 || second + 1 == rest.size()) {
        return false;
    }
    const std::string_view month = rest.substr(0, second);
    return monthNames.find(month) != std::string_view::npos && AllDigits(rest.substr(second + 1));
}

int MonthIndex(std::string_view month) {
    const std::string upper = line_text::ToUpper(month);
    // An empty month would be found at position 0 and pass for a match, so it is sent the way of
    // an unknown one. The result 0 is shared by January and unknown months.
    const std::size_t at = upper.empty() ? std::string_view::npos : monthNames.find(upper);
    return at == std::string_view::npos ? 0 : static_cast<int>(at / 4);
}

// The first part that differs decides: 01-FEB-1999 is later than 31-JAN-1999 by its month, and the
// days are not compared. Equal dates give false in both directions.
bool IsLaterFlatFileDate(std::string_view a, std::string_view b) {
    std::string_view first[3];
    std::string_view second[3];
    if (!DateParts(a, first) || !DateParts(b, second)) {
        return false;
    }
    const std::int32_t yearA = line_text::ToInt(first[2]);
    const std::int32_t yearB = line_text::ToInt(second[2]);
    if (yearA != yearB) {
        return yearA > yearB;
    }
    const int monthA = MonthIndex(first[1]);
    const int monthB = MonthIndex(second[1]);
    if (monthA != monthB) {
        return monthA > monthB;
    }
    return line_text::ToInt(first[0]) > line_text::ToInt(second[0]);
}

int ClassifyLineage(std::string_view lineage) {
    const std::string lower = line_text::ToLower(lineage);
    // Tested first, so a lineage that also holds one of the words below still counts as 1.
    if (lower.find("eukaryota") != std::string::npos) {
        return 1;
    }
    for (const std::string_view word : {"prokaryotae", "e.coli", "bacteria", "phage"}) {
        if (lower.find(word) != std::string::npos) {
            return 2;
        }
    }
    return 0;
}

void SplitListText(std::string_view text, std::vector<std::string>& list) {
    CLineTokenizer tokens(text);
    while (const auto piece = tokens.Next(".;\f\r\n")) {
        // A piece made of blanks alone is appended as an empty item, whereas SplitKeywordText
        // drops it.
        list.emplace_back(line_text::Trim(*piece));
    }
}

void SplitKeywordText(std::string_view text, std::vector<std::string>& list) {
    text = line_text::Trim(text);
    if (text.ends_with('.')) {
        text.remove_suffix(1);
    }
    while (!text.empty()) {
        std::size_t end = text.find(';');
        // A ";" with no blank after it belongs to the keyword: "a;b; c." gives "a;b" and "c",
        // because the search passes the ";" before "b" and stops at the next one.
        while (end != std::string_view::npos && end + 1 < text.size() && text[end + 1] != ' ') {
            end = text.find(';', end + 1);
        }
        const std::string_view keyword = line_text::Trim(text.substr(0, end));
        if (!keyword.empty()) {
            list.emplace_back(keyword);
        }
        // Without a further ";" the keyword just taken was the rest of the text, so emptying the
        // text ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
}

// The first line with a known key settles the answer, and later lines are not looked at.
int ReferenceLineStyle(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const std::string_view text = line_text::TrimLeft(line);
        // A key counts only with a blank after it, so a line of one word is passed over.
        if (text.size() < 2 || text.find(' ', 1) == std::string_view::npos) {
            continue;
        }
        const std::string_view word = text.substr(0, text.find(' '));
        for (const std::string_view key :
             {"REFERENCE", "JOURNAL", "AUTHORS", "TITLE", "MEDLINE", "REMARK"}) {
            if (word == key) {
                return 1;
            }
        }
        for (const std::string_view key : {"RN", "RP", "RC", "RX", "RA", "RT", "RL"}) {
            if (word == key) {
                return 2;
            }
        }
    }
    return 0;
}
