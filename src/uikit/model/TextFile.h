#pragma once

// A line file bound to a file name (CWyvFileSpec): a buffered reader of lines ended by CR, LF or
// CR LF, and a writer whose lines end in CR LF. Opening never throws (it answers false and keeps
// the error for ReportError); reading and writing throw platform::CFileException. Created output
// replaces its target only when it is closed after every write succeeded.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "uikit/model/BinaryFile.h"

namespace uikit {

class CWyvTextFile {
public:
    // The bytes read from the file at a time.
    static constexpr std::size_t kBufferSize = 200;

    explicit CWyvTextFile(const CWyvFileSpec& spec);

    const CWyvFileSpec& GetFileSpec() const { return file_.GetFileSpec(); }

    // Opens the file for reading, with an empty read buffer.
    bool OpenInput();
    // Writes a new content that replaces the file on Close.
    bool CreateOutput();
    // Writes the existing file in place.
    bool OpenOutput();
    // Empties the read buffer and closes; never throws. False when created output could not be
    // put in place.
    bool Close() noexcept;
    bool CloseReporting(WyvMessageSink* messages) noexcept;

    // The next line without its line end, at most max - 2 characters of it: a longer line comes
    // in chunks of max - 2 characters (and a line whose length is a multiple of that is
    // followed by an empty one). False at the end of the file, with the line empty. Throws
    // CFileException (invalid file) when the file was not opened with OpenInput.
    bool ReadLine(std::string& line, int max);
    // Writes the text, then a line end.
    void WriteLine(std::string_view text);
    // Writes a line end only.
    void WriteLine();
    // Writes the text with every LF in it written as CR LF.
    void WriteText(std::string_view text);

    // Seek to the start or the end of the file and empty the read buffer.
    void SeekToStart();
    void SeekToEnd();

    // The line counter: -1 (not counting) after construction; once started at 0, every line
    // read and every line end written adds one.
    void StartLineCount() { lineCounter_ = 0; }
    int GetLineCount() const { return lineCounter_; }

    const platform::CFileException& GetOpenError() const { return file_.GetOpenError(); }
    void ReportError(WyvMessageSink& messages) const { file_.ReportError(messages); }
    void ReportException(const std::exception& e, WyvMessageSink& messages) const {
        file_.ReportException(e, messages);
    }

private:
    // Reads up to n - 1 characters of one line into `out` (its LF stored as "\n"); false when
    // nothing was stored.
    bool ReadRaw(std::string& out, int n);
    void Fill();
    void Consume(std::size_t count);

    CWyvBinaryFile file_;
    bool hasBuffer_ = false;  // the file was opened with OpenInput
    std::array<char, kBufferSize> buffer_{};
    std::size_t cursor_ = 0;     // the next unread byte
    std::size_t available_ = 0;  // unread bytes from the cursor on
    int lineCounter_ = -1;
};

}  // namespace uikit
