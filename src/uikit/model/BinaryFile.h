#pragma once

// A byte file bound to a file name (CWyvFileSpec): it opens, closes and reports its own errors, so
// that callers handle no paths. Opening never throws: it answers false and keeps the error for
// ReportError. Reads and writes throw platform::CFileException.
//
// A file made by CreateOutput is written beside its target and replaces it only when Close
// finds every write done: a failed or abandoned write leaves the old file as it was.

#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string_view>

#include "platform/ByteStream.h"
#include "platform/DiskFile.h"
#include "platform/FileException.h"
#include "uikit/model/FileDialog.h"
#include "uikit/model/FileSpec.h"
#include "uikit/model/KitMessages.h"

namespace uikit {

class CWyvBinaryFile {
public:
    enum SeekOrigin { begin = 0, current = 1, end = 2 };

    // No file yet; choose one with ChooseOutputFile.
    CWyvBinaryFile();
    explicit CWyvBinaryFile(const CWyvFileSpec& spec);
    // Closes an open file; output that was not closed is abandoned.
    ~CWyvBinaryFile();
    CWyvBinaryFile(const CWyvBinaryFile&) = delete;
    CWyvBinaryFile& operator=(const CWyvBinaryFile&) = delete;

    const CWyvFileSpec& GetFileSpec() const { return spec_; }
    WyvFileType GetFileType() const { return spec_.GetFileType(); }
    // The save dialog over the types, on the file's own name; true on OK.
    bool ChooseOutputFile(FileDialogService& dialogs, std::span<const WyvFileType> types,
                          std::string_view title);

    // Each opens the named file (closing one already open) and answers whether it did; false
    // without opening anything when the name is not set (the stored error then stays as it
    // was).
    bool OpenInput();     // reading
    bool OpenIO();        // reading and writing an existing file, in place
    bool CreateOutput();  // writing a new content that replaces the file on Close
    bool OpenOutput();    // writing an existing file in place, from its start, without emptying it

    bool IsOpen() const;
    // Reads up to `size` bytes; fewer only at the end of the file.
    std::size_t Read(void* buffer, std::size_t size);
    void Write(const void* data, std::size_t size);
    void Write(std::string_view text) { Write(text.data(), text.size()); }
    // Moves the position of a file opened in place; returns the new position.
    std::uint64_t Seek(std::int64_t offset, SeekOrigin from);

    // Closes the file; created output then replaces its target when every write succeeded.
    // Never throws; false when the output could not be put in place (or was abandoned).
    bool Close() noexcept;
    // Close, with a failure to put the output in place shown when `messages` is given.
    bool CloseReporting(WyvMessageSink* messages) noexcept;

    // The error of the last failed open (cause none and error -1 before any).
    const platform::CFileException& GetOpenError() const { return openError_; }
    // Whether the messages of this file use the reading wording (the last open was not
    // CreateOutput).
    bool IsReading() const { return reading_; }
    // Shows the message of the stored open error.
    void ReportError(WyvMessageSink& messages) const;
    // Shows the message of a read or write error on this file.
    void ReportException(const std::exception& e, WyvMessageSink& messages) const;

private:
    bool OpenInPlace(int flags, bool reading);
    [[noreturn]] void Throw(int error) const;

    CWyvFileSpec spec_;
    platform::CFileException openError_;
    bool reading_ = true;
    int fd_ = -1;                                       // a file opened in place
    std::unique_ptr<platform::SafeFileWriter> output_;  // created output
    bool outputFailed_ = false;
};

// The writers' byte sink over an open kit file; writes throw as the file's do.
class BinaryFileSink final : public platform::ByteSink {
public:
    explicit BinaryFileSink(CWyvBinaryFile& file) : file_(file) {}
    void Write(const void* data, std::size_t size) override { file_.Write(data, size); }

private:
    CWyvBinaryFile& file_;
};

}  // namespace uikit
