/*
 * Opens a regular file for reading and serves reads at any offset through pread, which leaves the
 * descriptor's own position alone. The size is taken once, at opening, and does not limit later
 * reads.
 */
#include "platform/RandomAccessFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileException.h"

namespace platform {

RandomAccessFile::RandomAccessFile(const std::string& path) : path_(path) {
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        throw CFileException(CFileException::CauseFromErrno(error), path, error);
    }
    struct stat st {};
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        // A directory can be opened read-only, so it is turned away here. The error is taken
        // before close, which may change errno.
        const int error = S_ISDIR(st.st_mode) ? EISDIR : (errno != 0 ? errno : EINVAL);
        // A constructor that throws gets no destructor call, so the descriptor must be closed
        // here.
        close(fd_);
        fd_ = -1;
        throw CFileException(CFileException::CauseFromErrno(error), path, error);
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
}

RandomAccessFile::~RandomAccessFile() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

std::size_t RandomAccessFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
    std::size_t done = 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (done < size) {
        // One pread may give less than asked, so the loop continues from what is done. Asking for
        // 20 bytes at offset 90 of a 100-byte file returns 10.
        const ssize_t n = pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            throw CFileException(CFileException::CauseFromErrno(error), path_, error);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

}  // namespace platform
