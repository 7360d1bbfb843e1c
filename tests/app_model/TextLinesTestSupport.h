/*
 * Lets code that works on line sources and sinks run on strings: the source splits its text into
 * lines up front and hands them out in order, and the sink joins what it is given.
 */
#pragma once

// Text lines in memory, for the S-expression tests.

#include <sstream>
#include <string>
#include <vector>

#include "app/model/TextLines.h"

class StringLineSource : public app::TextLineSource {
public:
    explicit StringLineSource(const std::string& text) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            m_lines.push_back(line);
    }
    bool ReadLine(std::string& line) override {
        if (m_next == m_lines.size())
            return false;
        line = m_lines[m_next++];
        return true;
    }

private:
    std::vector<std::string> m_lines;
    std::size_t m_next = 0;
};

class StringLineSink : public app::TextLineSink {
public:
    void WriteLine(std::string_view line) override {
        m_text += line;
        // Lines arrive without their newline, so the finished text ends in one.
        m_text += '\n';
    }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};
