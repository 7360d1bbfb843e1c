/*
 * Gives byte access to a named file over two routes: a descriptor for files opened in place, and a
 * SafeFileWriter for new content that replaces the target on a commit. At most one of them is
 * held, since each open that has a name first runs Close, and Write looks for the writer before
 * the descriptor. Opens store their error and return false, while Read, Write and Seek throw.
 * Created output has to be closed explicitly, because the destructor drops it without a commit.
 */
#include "uikit/model/BinaryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace uikit {

CWyvBinaryFile::CWyvBinaryFile() : openError_(platform::CFileException::none, {}, -1) {}

CWyvBinaryFile::CWyvBinaryFile(const CWyvFileSpec& spec)
    : spec_(spec), openError_(platform::CFileException::none, {}, -1) {}

CWyvBinaryFile::~CWyvBinaryFile() {
    output_.reset();  // abandoned: the target stays as it was
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool CWyvBinaryFile::ChooseOutputFile(FileDialogService& dialogs,
                                      std::span<const WyvFileType> types, std::string_view title) {
    return spec_.SaveDialog(dialogs, types, title);
}

bool CWyvBinaryFile::IsOpen() const {
    return fd_ >= 0 || output_ != nullptr;
}

bool CWyvBinaryFile::OpenInPlace(int flags, bool reading) {
    if (!spec_.IsSet()) {
        return false;
    }
    // Also commits created output still pending, so that reopening the same name after a good
    // commit reads the new content.
    Close();
    reading_ = reading;
    // Opened without waiting, so that a path naming a pipe cannot stall the program, and
    // refused unless it names a regular file.
    const int fd = ::open(spec_.GetPath().c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // Copied at once, since the calls that build the exception may change errno.
        const int error = errno;
        openError_ = platform::CFileException(platform::CFileException::CauseFromErrno(error),
                                              spec_.GetPath(), error);
        return false;
    }
    struct stat info {};
    // A folder opens without error for reading, so it is caught only here and stored as access
    // denied with EISDIR; a pipe or device gets error 0.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        openError_ = platform::CFileException(platform::CFileException::accessDenied,
                                              spec_.GetPath(), S_ISDIR(info.st_mode) ? EISDIR : 0);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    return true;
}

bool CWyvBinaryFile::OpenInput() {
    return OpenInPlace(O_RDONLY, true);
}

bool CWyvBinaryFile::OpenIO() {
    return OpenInPlace(O_RDWR, true);
}

bool CWyvBinaryFile::OpenOutput() {
    return OpenInPlace(O_WRONLY, true);
}

bool CWyvBinaryFile::CreateOutput() {
    if (!spec_.IsSet()) {
        return false;
    }
    Close();
    reading_ = false;
    try {
        output_ = std::make_unique<platform::SafeFileWriter>(spec_.GetPath());
        // A flag left from an earlier output must not condemn this one. When the constructor
        // throws, output_ stays null and the flag is not looked at.
        outputFailed_ = false;
        return true;
    } catch (const platform::CFileException& e) {
        openError_ = e;
        return false;
    }
}

void CWyvBinaryFile::Throw(int error) const {
    throw platform::CFileException(platform::CFileException::CauseFromErrno(error), spec_.GetPath(),
                                   error);
}

std::size_t CWyvBinaryFile::Read(void* buffer, std::size_t size) {
    if (fd_ < 0) {
        throw platform::CFileException(platform::CFileException::invalidFile, spec_.GetPath(), -1);
    }
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    // One read may deliver less than asked, so it repeats until the buffer is full or read gives
    // 0. With size 10 and 4 bytes left, the passes give 4 and 0 and the result is 4.
    while (done < size) {
        const ssize_t n = ::read(fd_, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Throw(errno);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void CWyvBinaryFile::Write(const void* data, std::size_t size) {
    if (output_ != nullptr) {
        try {
            output_->Write(data, size);
        } catch (...) {
            // Stays set even if later writes succeed, so that Close drops the whole output instead
            // of putting a file with a gap in place.
            outputFailed_ = true;
            throw;
        }
        return;
    }
    if (fd_ < 0) {
        throw platform::CFileException(platform::CFileException::invalidFile, spec_.GetPath(), -1);
    }
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Throw(errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

std::uint64_t CWyvBinaryFile::Seek(std::int64_t offset, SeekOrigin from) {
    if (fd_ < 0) {
        throw platform::CFileException(platform::CFileException::badSeek, spec_.GetPath(), -1);
    }
    const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    // Seek(-4, end) on a file of 10 bytes returns 6; a position before the start makes lseek fail.
    const off_t at = ::lseek(fd_, static_cast<off_t>(offset), whence);
    if (at < 0) {
        throw platform::CFileException(platform::CFileException::badSeek, spec_.GetPath(), errno);
    }
    return static_cast<std::uint64_t>(at);
}

bool CWyvBinaryFile::Close() noexcept {
    return CloseReporting(nullptr);
}

bool CWyvBinaryFile::CloseReporting(WyvMessageSink* messages) noexcept {
    bool ok = true;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (output_ != nullptr) {
        // Moved out first, so that output_ is null whatever Commit does: a second Close finds
        // nothing to do and returns true.
        std::unique_ptr<platform::SafeFileWriter> output = std::move(output_);
        if (outputFailed_) {
            ok = false;  // dropped: the target keeps its old content
        } else {
            try {
                output->Commit();
            } catch (const std::exception& e) {
                ok = false;
                if (messages != nullptr) {
                    // Showing the message may throw too, and that must not leave a noexcept
                    // function.
                    try {
                        ReportException(e, *messages);
                    } catch (...) {
                    }
                }
            }
        }
    }
    return ok;
}

void CWyvBinaryFile::ReportError(WyvMessageSink& messages) const {
    spec_.ReportFileException(openError_, reading_, &messages);
}

void CWyvBinaryFile::ReportException(const std::exception& e, WyvMessageSink& messages) const {
    spec_.ReportFileException(e, reading_, &messages);
}

}  // namespace uikit
