#include "platform/DiskFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/FileException.h"

namespace platform {

namespace {

[[noreturn]] void ThrowErrno(const std::string& path, int error) {
    throw CFileException(CFileException::CauseFromErrno(error), path, error);
}

}  // namespace

FileReader::FileReader(const std::string& path) : path_(path) {
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_) {
        ThrowErrno(path, errno);
    }
    struct stat st {};
    if (fstat(fileno(file_.get()), &st) != 0) {
        ThrowErrno(path, errno);
    }
    if (S_ISDIR(st.st_mode)) {
        throw CFileException(CFileException::accessDenied, path, EISDIR);
    }
    size_ = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
}

std::size_t FileReader::Read(void* buffer, std::size_t size) {
    const std::size_t n = std::fread(buffer, 1, size, file_.get());
    if (n < size && std::ferror(file_.get())) {
        ThrowErrno(path_, errno != 0 ? errno : EIO);
    }
    position_ += n;
    return n;
}

std::uint64_t FileReader::Remaining() const {
    return position_ < size_ ? size_ - position_ : 0;
}

SafeFileWriter::SafeFileWriter(std::string path) : path_(std::move(path)) {
    std::string pattern = path_ + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        ThrowErrno(path_, errno);
    }
    tempPath_ = pattern;
    // Keep the permissions a newly created file would get.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
        const int error = errno;
        close(fd);
        unlink(tempPath_.c_str());
        ThrowErrno(path_, error);
    }
}

SafeFileWriter::~SafeFileWriter() {
    Discard();
}

void SafeFileWriter::Write(const void* data, std::size_t size) {
    if (file_ == nullptr) {
        throw CFileException(CFileException::invalidFile, path_);
    }
    if (size != 0 && std::fwrite(data, 1, size, file_) != size) {
        ThrowErrno(path_, errno != 0 ? errno : EIO);
    }
}

void SafeFileWriter::Commit() {
    if (file_ == nullptr) {
        throw CFileException(CFileException::invalidFile, path_);
    }
    if (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0) {
        const int error = errno;
        Discard();
        ThrowErrno(path_, error);
    }
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0 || std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        unlink(tempPath_.c_str());
        tempPath_.clear();
        ThrowErrno(path_, error);
    }
    tempPath_.clear();
}

void SafeFileWriter::Discard() noexcept {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!tempPath_.empty()) {
        unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

}  // namespace platform
