#pragma once

// The line text stream through which the program reads and writes line-oriented files, over a
// disk file or a memory buffer. Lines read may end in CR, LF, CR LF or LF CR; lines written end
// in CR LF.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "moldata/archive/RhObject.h"
#include "moldata/stream/KyDiskFile.h"
#include "moldata/stream/KyMemFile.h"

class CKyStream : public CObject {
public:
    // A closed stream, to be opened by Open().
    CKyStream();
    // A stream opened by Open(path, flags); GetStdioFile() is null when that failed.
    CKyStream(const std::string& path, std::uint32_t flags);
    // A memory stream with an empty buffer of its own that grows by the given step.
    explicit CKyStream(std::int32_t growBytes);
    // A memory stream over the text, which it takes over: `length` bytes of it (cut or filled up
    // with zero bytes), or all of it when `length` is 0 or less. The buffer does not grow.
    CKyStream(std::unique_ptr<std::string> text, std::int32_t length);
    // Closes the stream. A disk file being written is kept as by Close(), except while an
    // exception leaves the scope that opened it: then it is abandoned as by Abort(). Errors
    // cannot be reported here; call Close() to see them.
    ~CKyStream() override;
    CKyStream(const CKyStream&) = delete;
    CKyStream& operator=(const CKyStream&) = delete;

    // Closes whatever was open, then opens the path as a disk file with the caller's flags
    // (CKyFile::OpenFlags); files are always binary. A file opened for reading is read-only.
    // A file opened for writing replaces the file on disk only when the stream is closed.
    // False, and a closed stream, when the file cannot be opened.
    bool Open(const std::string& path, std::uint32_t flags);
    // Ends the stream: a disk file being written now replaces the file on disk (CFileException
    // when that fails, the old file then stays); a memory stream drops its buffer. Afterwards
    // the stream is closed.
    void Close();
    // Ends the stream without writing anything to disk: a file being written is abandoned and
    // the file on disk stays as it was. For callers whose writing failed.
    void Abort() noexcept;

    // Writing on a closed stream does nothing.
    virtual void WriteLine(const std::string& text);
    virtual void WriteLine(const char* text);
    // The first `count` characters of the text (all of them when it is shorter).
    virtual void Write(const std::string& text, std::int32_t count);
    virtual void Write(const void* data, std::uint32_t count);
    virtual void Write(const std::string& text);
    virtual void Write(const char* text);
    // Reads up to `count` bytes and returns how many came; 0 on a closed stream.
    virtual std::uint32_t Read(void* buffer, std::uint32_t count);
    // Reads one line into a buffer of `size` bytes: at most size - 1 bytes of it, ended by a NUL.
    // A longer line comes in several pieces. Null at the end of the data or on a closed stream.
    virtual char* ReadLine(char* buffer, std::int32_t size);
    // Moves the position (CKyFile::begin, current or end) and returns it; 0 on a closed stream.
    virtual std::int64_t Seek(std::int64_t offset, std::uint32_t from);
    // The length of the file or buffer in bytes; 0 on a closed stream.
    virtual std::uint64_t GetLength() const;

    // Reads the next line, without its line end, into `line`. False only at the end of the data
    // when nothing was read (and on a closed stream).
    bool ReadLine(std::string& line);
    void SeekToBegin();
    std::int64_t SeekToEnd();
    // The current position; 0 on a closed stream.
    std::int64_t GetPosition() const;

    // The disk file, null for a memory stream or a closed stream.
    CKyDiskFile* GetStdioFile() const { return m_file.get(); }
    // The disk file's name and extension as the program's text; empty for a memory stream or a
    // closed stream.
    std::string GetFileName() const;
    // Memory stream only (nothing otherwise): gives the buffer to the caller, as the bytes before
    // the current position; the stream goes on with an empty buffer.
    std::optional<std::string> TakeBuffer();

    // How many bytes a line read takes from the file at a time.
    static constexpr std::size_t kLineChunk = 255;

private:
    CKyFile* CurrentFile() const;
    void WriteBytes(const void* data, std::size_t count);

    std::unique_ptr<CKyDiskFile> m_file;
    std::unique_ptr<CKyMemFile> m_memFile;
    // Exceptions in flight when the disk file was opened; more of them at destruction mean an
    // exception is leaving the scope that owns the stream.
    int m_uncaughtAtOpen = 0;
};
