/*
 * Serves a line stream from a file on disk in one of two ways, chosen from the open flags. A file
 * opened for reading keeps a descriptor and a 64 KB window of its bytes, which Read refills
 * through ReadAt. A file opened for writing leaves m_fd at -1: its bytes sit in m_content, where
 * Read, Write and Seek act, and only Close passes them on to m_writer. Abort releases whatever
 * either way holds and is the common last step of Close and the destructor.
 */
#include "moldata/stream/KyDiskFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/DiskFile.h"
#include "platform/FileException.h"
#include "platform/Windows1252.h"

using platform::CFileException;

namespace {

constexpr std::size_t kReadBufferSize = 64 * 1024;

[[noreturn]] void ThrowErrno(const std::string& path, int error) {
    throw CFileException(CFileException::CauseFromErrno(error), path, error);
}

}  // namespace

CKyDiskFile::CKyDiskFile(const std::string& path, std::uint32_t flags) : m_path(path) {
    // modeRead is 0, so reading is recognised by the absence of both write bits.
    if ((flags & (modeWrite | modeReadWrite)) == 0) {
        OpenForReading();
    } else {
        OpenForWriting(flags);
    }
}

CKyDiskFile::~CKyDiskFile() {
    Abort();
}

void CKyDiskFile::OpenForReading() {
    // Non-blocking, so that opening a pipe by mistake does not wait for a writer.
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        ThrowErrno(m_path, errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Saved first, because close may itself change errno.
        const int error = errno;
        ::close(fd);
        ThrowErrno(m_path, error);
    }
    // The line reader moves back and forth in the file, which only a regular file allows.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw CFileException(CFileException::accessDenied, m_path,
                             S_ISDIR(st.st_mode) ? EISDIR : 0);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
    m_buffer.resize(kReadBufferSize);
    m_canRead = true;
}

void CKyDiskFile::OpenForWriting(std::uint32_t flags) {
    // The writer follows a symbolic link to the file it names and keeps that file's
    // permissions; it refuses folders, devices and files that may not be written.
    auto writer = std::make_unique<platform::SafeFileWriter>(m_path);
    const bool exists = writer->ReplacesExistingFile();
    if (!exists && (flags & modeCreate) == 0) {
        throw CFileException(CFileException::fileNotFound, m_path, ENOENT);
    }
    auto content = std::make_unique<CKyMemFile>(static_cast<std::int32_t>(kReadBufferSize));
    // For an existing file, modeWrite alone loads the old bytes, modeWrite with modeCreate starts
    // empty, and adding modeNoTruncate loads them again.
    if (exists && ((flags & modeCreate) == 0 || (flags & modeNoTruncate) != 0)) {
        platform::FileReader reader(writer->target());
        std::vector<char> chunk(kReadBufferSize);
        for (std::size_t n; (n = reader.Read(chunk.data(), chunk.size())) != 0;) {
            content->Write(chunk.data(), n);
        }
        // Loading left the position at the end; from 0, later writes overwrite the old bytes from
        // the front.
        content->Seek(0, begin);
    }
    m_writer = std::move(writer);
    m_content = std::move(content);
    m_canWrite = true;
    m_canRead = (flags & modeReadWrite) != 0;
}

// pread leaves the descriptor's own position alone, so m_position is the one that counts. The loop
// goes on after short reads and interrupted calls, so a result below `count` means the end of the
// file.
std::size_t CKyDiskFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t count) {
    std::size_t total = 0;
    while (total < count) {
        const ssize_t n = ::pread(m_fd, static_cast<char*>(buffer) + total, count - total,
                                  static_cast<off_t>(offset + total));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno(m_path, errno);
        }
        if (n == 0) {
            break;
        }
        total += static_cast<std::size_t>(n);
    }
    return total;
}

// Each pass copies from the window when it covers m_position, reads straight into the caller's
// memory when at least a whole buffer is still wanted, or refills the window at m_position and
// goes round again. With bytes 0 to 65535 in the window and the position at 65530, a read of 10 in
// a longer file copies 6, refills from 65536 and copies 4.
std::size_t CKyDiskFile::Read(void* buffer, std::size_t count) {
    if (!m_canRead) {
        throw CFileException(CFileException::accessDenied, m_path, EBADF);
    }
    if (m_content) {
        return m_content->Read(buffer, count);
    }
    char* out = static_cast<char*>(buffer);
    std::size_t total = 0;
    while (total < count) {
        const auto position = static_cast<std::uint64_t>(m_position);
        std::size_t n = 0;
        if (position >= m_bufferStart && position < m_bufferStart + m_bufferLength) {
            n = std::min<std::uint64_t>(count - total, m_bufferStart + m_bufferLength - position);
            std::memcpy(out + total, m_buffer.data() + (position - m_bufferStart), n);
        } else if (count - total >= m_buffer.size()) {
            n = ReadAt(position, out + total, count - total);
        } else {
            m_bufferStart = position;
            m_bufferLength = ReadAt(position, m_buffer.data(), m_buffer.size());
            if (m_bufferLength == 0) {
                break;
            }
            continue;
        }
        if (n == 0) {
            break;
        }
        total += n;
        m_position += static_cast<std::int64_t>(n);
    }
    return total;
}

void CKyDiskFile::Write(const void* data, std::size_t count) {
    if (!m_canWrite) {
        throw CFileException(CFileException::accessDenied, m_path, EBADF);
    }
    m_content->Write(data, count);
}

std::int64_t CKyDiskFile::Seek(std::int64_t offset, std::uint32_t from) {
    if (!m_canRead && !m_canWrite) {
        throw CFileException(CFileException::invalidFile, m_path);
    }
    const std::int64_t target = KySeekTarget(GetPosition(), GetLength(), offset, from, m_path);
    if (m_content) {
        return m_content->Seek(target, begin);
    }
    // The window stays as it is: Read checks it against the position, so a short seek back needs
    // no new disk read.
    m_position = target;
    return m_position;
}

std::int64_t CKyDiskFile::GetPosition() const {
    return m_content ? m_content->GetPosition() : m_position;
}

std::uint64_t CKyDiskFile::GetLength() const {
    if (m_content) {
        return m_content->GetLength();
    }
    if (m_fd < 0) {
        return 0;
    }
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
        ThrowErrno(m_path, errno);
    }
    return static_cast<std::uint64_t>(st.st_size);
}

std::string CKyDiskFile::GetFileName() const {
    return platform::TitleOfPath(m_path);
}

void CKyDiskFile::Close() {
    // Taken out before Abort, which would otherwise destroy them. The object is thus already
    // closed if Write or Commit throws, and a second Close finds no writer and leaves the disk
    // alone.
    std::unique_ptr<platform::SafeFileWriter> writer = std::move(m_writer);
    std::unique_ptr<CKyMemFile> content = std::move(m_content);
    Abort();
    if (writer) {
        // On failure the writer, dropped, removes its temporary file; the old file stays.
        const std::string& data = content->GetData();
        writer->Write(data.data(), data.size());
        writer->Commit();
    }
}

void CKyDiskFile::Abort() noexcept {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_writer.reset();
    m_content.reset();
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_bufferLength = 0;
    m_canRead = false;
    m_canWrite = false;
}
