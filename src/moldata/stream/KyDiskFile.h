#pragma once

// A disk file under a line stream. Opened for reading it is read-only and buffered; opened for
// writing it is built in memory and replaces the file on disk only when it is closed, so a
// failed or abandoned write never leaves a half-written file in place of the old one.

#include <memory>
#include <string>
#include <vector>

#include "moldata/stream/KyFile.h"
#include "moldata/stream/KyMemFile.h"

namespace platform {
class SafeFileWriter;
}

class CKyDiskFile final : public CKyFile {
public:
    // Opens `path` with the framework's open flags (CKyFile::OpenFlags). Throws CFileException
    // when it cannot: a missing file without modeCreate, a folder, a device or pipe, a file that
    // may not be written, a folder where no file can be created.
    CKyDiskFile(const std::string& path, std::uint32_t flags);
    // Without Close() a written file is abandoned: the file on disk stays as it was.
    ~CKyDiskFile() override;

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* data, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, std::uint32_t from) override;
    std::int64_t GetPosition() const override;
    std::uint64_t GetLength() const override;

    // The file's name and extension, without its folder, as the program's text (for messages).
    std::string GetFileName() const;
    // The path the file was opened with.
    const std::string& GetFilePath() const { return m_path; }

    // Ends the file. A written file replaces the file on disk now; when that fails the old file
    // stays and CFileException is thrown. Afterwards the file is closed either way.
    void Close();
    // Ends the file without writing anything to disk.
    void Abort() noexcept;

private:
    void OpenForReading();
    void OpenForWriting(std::uint32_t flags);
    std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count);

    std::string m_path;
    bool m_canRead = false;
    bool m_canWrite = false;

    // Reading: the open descriptor and a buffer of the bytes from m_bufferStart on.
    int m_fd = -1;
    std::vector<char> m_buffer;
    std::size_t m_bufferLength = 0;
    std::uint64_t m_bufferStart = 0;
    std::int64_t m_position = 0;

    // Writing: the content and the file that takes it on Close.
    std::unique_ptr<CKyMemFile> m_content;
    std::unique_ptr<platform::SafeFileWriter> m_writer;
};
