/*
 * Reads lines through a small buffer and writes straight to the file underneath. Fill loads the
 * buffer, Consume moves past used bytes, and ReadRaw joins pieces until a line end, the length
 * limit or the end of the file. Opening, closing and seeking empty the buffer, since its bytes
 * belong to the old position.
 */
#include "uikit/model/TextFile.h"

namespace uikit {

CWyvTextFile::CWyvTextFile(const CWyvFileSpec& spec) : file_(spec) {}

bool CWyvTextFile::OpenInput() {
    if (!file_.OpenInput()) {
        return false;
    }
    hasBuffer_ = true;
    cursor_ = 0;
    available_ = 0;
    return true;
}

bool CWyvTextFile::CreateOutput() {
    return file_.CreateOutput();
}

bool CWyvTextFile::OpenOutput() {
    return file_.OpenOutput();
}

bool CWyvTextFile::Close() noexcept {
    return CloseReporting(nullptr);
}

bool CWyvTextFile::CloseReporting(WyvMessageSink* messages) noexcept {
    cursor_ = 0;
    available_ = 0;
    return file_.CloseReporting(messages);
}

void CWyvTextFile::Fill() {
    cursor_ = 0;
    available_ = file_.Read(buffer_.data(), buffer_.size());
}

void CWyvTextFile::Consume(std::size_t count) {
    cursor_ += count;
    available_ -= count;
}

bool CWyvTextFile::ReadRaw(std::string& out, int n) {
    if (!hasBuffer_) {
        throw platform::CFileException(platform::CFileException::invalidFile,
                                       file_.GetFileSpec().GetPath(), -1);
    }
    out.clear();
    if (n <= 1) {
        return false;
    }
    const auto limit = static_cast<std::size_t>(n - 1);
    while (out.size() < limit) {
        if (available_ == 0) {
            Fill();
            // Still nothing after Fill means the end of the file; a last line without a line end
            // is returned as it is.
            if (available_ == 0) {
                break;  // the end of the file
            }
        }
        const char* at = buffer_.data() + cursor_;
        std::size_t d = 0;
        while (d < available_ && at[d] != '\r' && at[d] != '\n') {
            ++d;
        }
        const std::size_t room = limit - out.size();
        if (d == available_) {  // no line end among the bytes available
            if (available_ < room) {
                out.append(at, available_);
                Consume(available_);
                continue;
            }
            out.append(at, room);
            Consume(room);
            break;
        }
        // A line end just past the limit stays unread. With max 12 the limit is 10, so a line of
        // 10 characters comes back whole and the next call returns an empty line.
        if (d >= room) {
            out.append(at, room);
            Consume(room);
            break;
        }
        out.append(at, d);
        const char end = at[d];
        Consume(d + 1);
        if (end == '\r') {
            // The CR may be the last byte in the buffer; without this refill its LF would be taken
            // for another, empty line.
            if (available_ == 0) {
                Fill();
            }
            if (available_ > 0 && buffer_[cursor_] == '\n') {
                Consume(1);
            }
        }
        out += '\n';
        break;
    }
    if (lineCounter_ >= 0) {
        ++lineCounter_;
    }
    return !out.empty();
}

bool CWyvTextFile::ReadLine(std::string& line, int max) {
    // ReadRaw keeps one place back, so the limit becomes max - 2; a max of 2 or less reads nothing
    // and gives false.
    if (!ReadRaw(line, max <= 1 ? 0 : max - 1)) {
        line.clear();
        return false;
    }
    // A chunk of a longer line has no LF and keeps all its characters.
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    return true;
}

void CWyvTextFile::WriteText(std::string_view text) {
    // "a\nb" is written as "a", CR LF, "b". A CR already before an LF is kept, so callers pass
    // bare LF.
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos;
         lf = text.find('\n', start)) {
        file_.Write(text.substr(start, lf - start));
        file_.Write("\r\n");
        if (lineCounter_ >= 0) {
            ++lineCounter_;
        }
        start = lf + 1;
    }
    file_.Write(text.substr(start));
}

void CWyvTextFile::WriteLine(std::string_view text) {
    // Text that ends in LF gets a second line end.
    WriteText(text);
    WriteText("\n");
}

void CWyvTextFile::WriteLine() {
    WriteText("\n");
}

void CWyvTextFile::SeekToStart() {
    file_.Seek(0, CWyvBinaryFile::begin);
    cursor_ = 0;
    available_ = 0;
}

void CWyvTextFile::SeekToEnd() {
    file_.Seek(0, CWyvBinaryFile::end);
    cursor_ = 0;
    available_ = 0;
}

}  // namespace uikit
