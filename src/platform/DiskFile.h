#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/ByteStream.h"

namespace platform {

// Throws CFileException (access denied) when something other than a regular file stands at the
// path, so that a pipe or a device under a setup file's name cannot stall a reader. A path with
// nothing at it passes: opening it reports that.
void RefuseNonRegularFile(const std::string& path);

// A file opened for reading only. Throws CFileException when it cannot be opened or read.
class FileReader final : public ByteSource {
public:
    explicit FileReader(const std::string& path);

    std::size_t Read(void* buffer, std::size_t size) override;
    std::uint64_t Remaining() const override;
    const std::string& path() const { return path_; }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::string path_;
    std::unique_ptr<std::FILE, Closer> file_;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
};

// Writes a file safely: the bytes go to a temporary file beside the file the path names, which
// replaces it only on Commit(), flushed to disk together with its folder. Dropped without
// Commit(), it leaves the target as it was. A symbolic link is followed: the file it names is
// replaced, in its own folder, and keeps its permissions and group; a new file gets the
// permissions a new file gets. The bytes are gathered into large writes, and the system is
// asked to start putting each few megabytes on disk while the rest is still being written, so
// that the flush of Commit() waits only for the last of them.
class SafeFileWriter final : public ByteSink {
public:
    // Throws CFileException when the target is a folder or not a regular file, may not be
    // written, or no file can be made in its folder. The temporary files that saves of the same
    // target left behind when they were killed are removed first.
    explicit SafeFileWriter(std::string path);
    ~SafeFileWriter() override;
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    void Write(const void* data, std::size_t size) override;
    // Flushes the data to disk, puts the file in place of the target and flushes the folder.
    // On failure the target stays as it was (unless only the folder's flush failed).
    void Commit();

    // The file that Commit() replaces: the path with its symbolic links followed.
    const std::string& target() const { return target_; }
    // Whether the target existed when the writer was made.
    bool ReplacesExistingFile() const { return existed_; }

private:
    // Hands the bytes to the system and, every few megabytes, starts the disk writes of what
    // it holds; WriteAll returns the system's error number, 0 on success.
    void WriteOut(const void* data, std::size_t size);
    int WriteAll(const void* data, std::size_t size) noexcept;
    void FlushBuffer();
    void Discard() noexcept;

    std::string path_;
    std::string target_;
    std::string folder_;    // the target's folder, "" for the current one, else ending in "/"
    std::string tempPath_;  // while it exists
    bool existed_ = false;
    int lockFd_ = -1;  // holds the temporary file's lock until it is renamed or removed
    int fd_ = -1;      // the temporary file for writing, while it is open
    std::unique_ptr<char[]> buffer_;  // bytes not yet handed to the system
    std::size_t buffered_ = 0;
    std::uint64_t written_ = 0;    // bytes handed to the system
    std::uint64_t writeback_ = 0;  // bytes whose disk writes were started
};

}  // namespace platform
