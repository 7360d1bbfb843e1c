#pragma once

// Cuts one line of text into tokens the way the C runtime tokenizer does (each call names its own
// delimiters; runs of delimiters count as one; the delimiter after a token is used up), but keeps
// its position in the object instead of in hidden per-thread state. A reader that hands the rest
// of a line to a key parser hands it this object.

#include <optional>
#include <string_view>

class CLineTokenizer {
public:
    // The tokenizer holds a view: `text` must outlive it.
    explicit CLineTokenizer(std::string_view text) : m_text(text) {}

    // The next token: delimiters skipped, then every character up to the next delimiter, which is
    // consumed too. Empty when only delimiters are left.
    std::optional<std::string_view> Next(std::string_view delimiters) {
        std::size_t start = m_text.find_first_not_of(delimiters, m_pos);
        if (start == std::string_view::npos) {
            m_pos = m_text.size();
            return std::nullopt;
        }
        std::size_t end = m_text.find_first_of(delimiters, start);
        if (end == std::string_view::npos) {
            m_pos = m_text.size();
            return m_text.substr(start);
        }
        m_pos = end + 1;
        return m_text.substr(start, end - start);
    }

    // Where the next call goes on, as an index into the text.
    std::size_t Position() const { return m_pos; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};
