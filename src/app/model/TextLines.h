#pragma once

// Whole lines in and out of a text file, without their line ends: what the S-expression
// document reads and writes through.

#include <string>
#include <string_view>

namespace app {

class TextLineSource {
public:
    virtual ~TextLineSource() = default;
    // The next line, however long; false at the end of the text.
    virtual bool ReadLine(std::string& line) = 0;
};

class TextLineSink {
public:
    virtual ~TextLineSink() = default;
    virtual void WriteLine(std::string_view line) = 0;
};

}  // namespace app
