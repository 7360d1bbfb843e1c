#include "platform/DiskFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>

#include "platform/FileException.h"

namespace platform {

namespace {

[[noreturn]] void ThrowErrno(const std::string& path, int error) {
    throw CFileException(CFileException::CauseFromErrno(error), path, error);
}

// A save gathers this many bytes into one write.
constexpr std::size_t kWriteBufferBytes = std::size_t{1} << 20;
// Every so many bytes written, the disk writes of them are started.
constexpr std::uint64_t kWritebackBytes = std::uint64_t{8} << 20;

// --- Saving -----------------------------------------------------------------------------------

// A save of "name" writes ".name.quorvane-save-" and six letters or digits, a name no one else
// gives a file. The name is shortened so that the temporary name stays within the system's
// limit of 255 bytes.
constexpr std::string_view kTempMarker = ".quorvane-save-";
constexpr std::size_t kTempRandomLength = 6;
constexpr std::size_t kTempNameKept = 200;
constexpr std::string_view kTempLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string TempPrefix(std::string_view name) {
    const std::string_view kept = name.substr(0, kTempNameKept);
    std::string prefix;
    prefix.reserve(1 + kept.size() + kTempMarker.size());
    prefix += '.';
    prefix += kept;
    prefix += kTempMarker;
    return prefix;
}

bool IsTempName(std::string_view entry, std::string_view prefix) {
    if (entry.size() != prefix.size() + kTempRandomLength || !entry.starts_with(prefix)) {
        return false;
    }
    entry.remove_prefix(prefix.size());
    return entry.find_first_not_of(kTempLetters) == std::string_view::npos;
}

// The file a save of `path` writes: the path itself, or for a symbolic link (or a chain of them)
// the file it finally names, which need not exist yet.
std::string FollowLinks(const std::string& path) {
    constexpr int kMaxLinks = 40;
    std::string current = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return current;  // what is wrong with it is for the caller to find
        }
        if (hops == kMaxLinks) {
            ThrowErrno(path, ELOOP);
        }
        std::string named(4096, '\0');
        const ssize_t n = ::readlink(current.c_str(), named.data(), named.size());
        if (n < 0) {
            ThrowErrno(path, errno);
        }
        if (static_cast<std::size_t>(n) == named.size()) {
            ThrowErrno(path, ENAMETOOLONG);
        }
        named.resize(static_cast<std::size_t>(n));
        if (named.empty() || named.front() != '/') {
            // Relative to the link's folder.
            const auto slash = current.find_last_of('/');
            named =
                (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + named;
        }
        current = std::move(named);
    }
}

// Removes the temporary files of saves that were killed before they finished: those named as
// this program names them whose lock no writer holds any more.
void RemoveLeftoverTempFiles(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTempName(entry->d_name, prefix)) {
            continue;
        }
        const int fd = ::openat(dirFd, entry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat held {};
        struct stat named {};
        // A file whose lock is held belongs to a save in progress; one that cannot be locked at
        // all (on a file system without locks) is left alone.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            ::unlinkat(dirFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// Makes the temporary file and takes its lock, which stays held as long as the returned
// descriptor (or a duplicate) is open. The file gets the permissions a new file gets.
int CreateLockedTempFile(const std::string& folder, const std::string& prefix,
                         const std::string& path, std::string& tempPath) {
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kTempLetters.size() - 1);
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string candidate = folder + prefix;
        for (std::size_t i = 0; i < kTempRandomLength; ++i) {
            candidate += kTempLetters[pick(device)];
        }
        const int fd =
            ::open(candidate.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            ThrowErrno(path, errno);
        }
        // A save that removes leftovers at this moment may have locked the new file before this
        // one could: it removes the name, and this save takes another.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            continue;
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) != 0 || ::lstat(candidate.c_str(), &named) != 0 ||
            named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
            ::close(fd);
            continue;
        }
        tempPath = std::move(candidate);
        return fd;
    }
    ThrowErrno(path, EEXIST);
}

// Flushes the folder's entries to disk, so that a completed rename survives a crash. Folders
// that cannot be opened for that (no read permission) or flushed (file systems without it)
// are passed over.
void SyncFolder(const std::string& folder, const std::string& path) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(),
                          O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0 && error != EINVAL && error != ENOTSUP) {
        ThrowErrno(path, error);
    }
}

}  // namespace

void RefuseNonRegularFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        throw CFileException(CFileException::accessDenied, path,
                             S_ISDIR(info.st_mode) ? EISDIR : 0);
    }
}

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
    target_ = FollowLinks(path_);
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            throw CFileException(CFileException::accessDenied, path_, EISDIR);
        }
        if (!S_ISREG(st.st_mode)) {
            throw CFileException(CFileException::accessDenied, path_);
        }
        if (::access(target_.c_str(), W_OK) != 0) {
            ThrowErrno(path_, errno);
        }
        existed_ = true;
    } else if (errno != ENOENT) {
        ThrowErrno(path_, errno);
    }
    const auto slash = target_.find_last_of('/');
    folder_ = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    const std::string name = target_.substr(folder_.size());
    if (name.empty()) {
        throw CFileException(CFileException::badPath, path_);
    }
    const std::string prefix = TempPrefix(name);
    RemoveLeftoverTempFiles(folder_, prefix);
    lockFd_ = CreateLockedTempFile(folder_, prefix, path_, tempPath_);
    if (existed_) {
        // The new file keeps the old one's permissions, and its group where the owner may give it.
        ::fchmod(lockFd_, st.st_mode & 07777);
        if (::fchown(lockFd_, static_cast<uid_t>(-1), st.st_gid) != 0) {
            // The group of a new file.
        }
    }
    fd_ = ::dup(lockFd_);
    if (fd_ < 0) {
        const int error = errno;
        Discard();
        ThrowErrno(path_, error);
    }
    buffer_ = std::make_unique_for_overwrite<char[]>(kWriteBufferBytes);
}

SafeFileWriter::~SafeFileWriter() {
    Discard();
}

void SafeFileWriter::Write(const void* data, std::size_t size) {
    if (fd_ < 0) {
        throw CFileException(CFileException::invalidFile, path_);
    }
    if (size == 0) {
        return;  // `data` may be null
    }
    if (size <= kWriteBufferBytes - buffered_) {
        std::memcpy(buffer_.get() + buffered_, data, size);
        buffered_ += size;
        return;
    }
    FlushBuffer();
    if (size < kWriteBufferBytes) {
        std::memcpy(buffer_.get(), data, size);
        buffered_ = size;
        return;
    }
    WriteOut(data, size);
}

void SafeFileWriter::FlushBuffer() {
    const std::size_t size = buffered_;
    buffered_ = 0;
    WriteOut(buffer_.get(), size);
}

void SafeFileWriter::WriteOut(const void* data, std::size_t size) {
    if (const int error = WriteAll(data, size); error != 0) {
        ThrowErrno(path_, error);
    }
}

int SafeFileWriter::WriteAll(const void* data, std::size_t size) noexcept {
    const char* bytes = static_cast<const char*>(data);
    while (size != 0) {
        const ssize_t n = ::write(fd_, bytes, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
        written_ += static_cast<std::uint64_t>(n);
    }
    if (written_ - writeback_ >= kWritebackBytes) {
        // Only a head start for the flush of Commit(), which reports what goes wrong.
        ::sync_file_range(fd_, static_cast<off_t>(writeback_),
                          static_cast<off_t>(written_ - writeback_), SYNC_FILE_RANGE_WRITE);
        writeback_ = written_;
    }
    return 0;
}

void SafeFileWriter::Commit() {
    if (fd_ < 0) {
        throw CFileException(CFileException::invalidFile, path_);
    }
    int error = WriteAll(buffer_.get(), buffered_);
    buffered_ = 0;
    if (error == 0 && ::fsync(fd_) != 0) {
        error = errno;
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (error == 0 && closed != 0) {
        error = errno;
    }
    if (error == 0 && std::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        Discard();
        ThrowErrno(path_, error);
    }
    // The temporary name is gone: the lock may go.
    tempPath_.clear();
    Discard();
    SyncFolder(folder_, path_);
}

void SafeFileWriter::Discard() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
    if (lockFd_ >= 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

}  // namespace platform
