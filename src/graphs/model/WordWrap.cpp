/*
 * Breaks a title into lines by walking it once and stepping back when a line grows too wide. Run
 * adds characters to a buffer and calls TestLine at separators and at the end. TestLine either
 * notes a break opportunity or has CutBackToBreak rewind the shared index i_ and EndLine emit the
 * buffer.
 */
#include "graphs/model/WordWrap.h"

namespace graphs {

bool IsWrapSeparator(char c) {
    static constexpr std::string_view kSeparators = " .,:;{}()~`!@#$%^&*_-+|/\"'?<>\\\n\r\t";
    return kSeparators.find(c) != std::string_view::npos;
}

namespace {

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

class TitleWrapper {
public:
    TitleWrapper(std::string_view text, int width,
                 const std::function<int(std::string_view)>& widthOf)
        : text_(text), width_(width), widthOf_(widthOf) {}

    std::vector<std::string> Run() {
        const std::size_t length = text_.size();
        for (i_ = 0; i_ <= length; ++i_) {
            const bool atEnd = i_ == length;
            // The separator is tested before it is buffered, so a break falls in front of it. If
            // "ab cd" is too wide, the line becomes "ab" and i_ returns to 2; the blank then opens
            // the next line and EndLine drops it, leaving "cd".
            if (atEnd || IsWrapSeparator(text_[i_])) {
                TestLine();
            }
            // TestLine may have moved i_ back, so the index is compared with the length again
            // instead of using atEnd.
            if (i_ < length && text_[i_] != '\n' && text_[i_] != '\r') {
                if (line_.size() >= kWrapBufferSize) {
                    CutBackToBreak();
                    EndLine();
                }
                line_.push_back(text_[i_]);
            }
        }
        TestLine();
        return std::move(lines_);
    }

private:
    void TestLine() {
        const bool continues = i_ < text_.size();
        const bool newline = continues && text_[i_] == '\n';
        const bool fits = widthOf_(line_) <= width_;
        if (continues && fits && !newline) {
            lastBreak_ = i_;
            return;
        }
        if (!fits) {
            CutBackToBreak();
        }
        EndLine();
    }

    // Gives the characters after the last break opportunity back to the next line.
    void CutBackToBreak() {
        // With no break since the line's start, an overwide word stays whole. This also guarantees
        // progress, since a cut always ends beyond the line's start.
        if (lastBreak_ <= lineStart_) {
            return;
        }
        // Line breaks were never buffered, so they must not be counted when the buffer is
        // shortened.
        std::size_t kept = 0;
        for (std::size_t k = lastBreak_; k < i_; ++k) {
            kept += (text_[k] != '\n' && text_[k] != '\r') ? 1 : 0;
        }
        line_.resize(line_.size() - kept);
        i_ = lastBreak_;
    }

    // Draws the buffer (without its leading blanks) when it holds more than blanks.
    void EndLine() {
        std::size_t first = 0;
        while (first < line_.size() && IsBlankOrTab(line_[first])) {
            ++first;
        }
        if (first < line_.size()) {
            lines_.push_back(line_.substr(first));
        }
        line_.clear();
        lineStart_ = i_;
        lastBreak_ = i_;
    }

    std::string_view text_;
    int width_;
    // A reference is enough because WrapTitle builds and runs the wrapper in one expression.
    const std::function<int(std::string_view)>& widthOf_;
    std::string line_;
    std::vector<std::string> lines_;
    std::size_t i_ = 0;
    std::size_t lastBreak_ = 0;
    std::size_t lineStart_ = 0;
};

}  // namespace

std::vector<std::string> WrapTitle(std::string_view text, int width,
                                   const std::function<int(std::string_view)>& widthOf) {
    return TitleWrapper(text, width, widthOf).Run();
}

}  // namespace graphs
