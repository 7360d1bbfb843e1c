/*
 * Cuts lines out of whichever file is open, on disk or in memory, and writes lines to it. At most
 * one of the two is set, and CurrentFile picks it for the calls that read, write or seek. A line
 * read takes a block, looks for the first line end and seeks back to just after it, so no bytes
 * are held in the stream between calls and line reads can be mixed with Read and Seek.
 */
#include "moldata/stream/KyStream.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "platform/FileException.h"

namespace {

constexpr char kLineEnd[] = {'\r', '\n'};

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The other byte of a two-byte line end (CR LF or LF CR).
char PartnerOf(char c) {
    return c == '\r' ? '\n' : '\r';
}

// The position just after the line end whose first byte `at` is at file position
// `endPosition`; `next` points at the byte after it within what was read, or is null when that
// byte was the last read (the next byte then comes from the file).
std::int64_t AfterLineEnd(CKyFile& file, std::int64_t endPosition, char at, const char* next) {
    // Only the opposite byte joins a line end: CR LF is one end, while LF LF is two with an empty
    // line between. With CR at position 7, a following LF gives 9 and a following CR gives 8.
    std::int64_t after = endPosition + 1;
    if (next != nullptr) {
        if (*next == PartnerOf(at)) {
            ++after;
        }
    } else {
        // The block may end between the two bytes of a pair, so one more byte is fetched. Where
        // this leaves the position does not matter, as both callers then seek to the result.
        file.Seek(after, CKyFile::begin);
        char byte = 0;
        if (file.Read(&byte, 1) == 1 && byte == PartnerOf(at)) {
            ++after;
        }
    }
    return after;
}

}  // namespace

CKyStream::CKyStream() = default;

CKyStream::CKyStream(const std::string& path, std::uint32_t flags) {
    Open(path, flags);
}

CKyStream::CKyStream(std::int32_t growBytes) : m_memFile(std::make_unique<CKyMemFile>(growBytes)) {}

CKyStream::CKyStream(std::unique_ptr<std::string> text, std::int32_t length) {
    std::string buffer = text ? std::move(*text) : std::string();
    const std::size_t size = length > 0 ? static_cast<std::size_t>(length) : buffer.size();
    m_memFile = std::make_unique<CKyMemFile>(std::move(buffer), size);
}

CKyStream::~CKyStream() {
    // Compared with the count at opening rather than with zero, so a stream opened and finished by
    // cleanup code during unwinding is still saved.
    if (m_file && std::uncaught_exceptions() > m_uncaughtAtOpen) {
        Abort();
        return;
    }
    try {
        Close();
    } catch (...) {
        // A destructor cannot report it; the file on disk stays as it was.
    }
}

bool CKyStream::Open(const std::string& path, std::uint32_t flags) {
    // Stands outside the try, so a failure to save the previous file reaches the caller as an
    // exception and is not mistaken for a path that cannot be opened.
    Close();
    try {
        m_file = std::make_unique<CKyDiskFile>(path, flags | CKyFile::typeBinary);
    } catch (const platform::CFileException&) {
        return false;
    }
    m_uncaughtAtOpen = std::uncaught_exceptions();
    return true;
}

void CKyStream::Close() {
    m_memFile.reset();
    if (m_file) {
        // Moved to a local first, so the stream is already closed if the call below throws.
        std::unique_ptr<CKyDiskFile> file = std::move(m_file);
        file->Close();
    }
}

void CKyStream::Abort() noexcept {
    m_memFile.reset();
    m_file.reset();
}

CKyFile* CKyStream::CurrentFile() const {
    if (m_file) {
        return m_file.get();
    }
    return m_memFile.get();
}

void CKyStream::WriteBytes(const void* data, std::size_t count) {
    if (CKyFile* file = CurrentFile(); file != nullptr && count != 0) {
        file->Write(data, count);
    }
}

void CKyStream::WriteLine(const std::string& text) {
    WriteBytes(text.data(), text.size());
    WriteBytes(kLineEnd, sizeof kLineEnd);
}

void CKyStream::WriteLine(const char* text) {
    if (text != nullptr) {
        WriteBytes(text, std::strlen(text));
    }
    WriteBytes(kLineEnd, sizeof kLineEnd);
}

void CKyStream::Write(const std::string& text, std::int32_t count) {
    // A negative count would convert to a huge size, so it is taken as 0.
    WriteBytes(text.data(), std::min<std::size_t>(text.size(), count > 0 ? count : 0));
}

void CKyStream::Write(const void* data, std::uint32_t count) {
    WriteBytes(data, count);
}

void CKyStream::Write(const std::string& text) {
    WriteBytes(text.data(), text.size());
}

void CKyStream::Write(const char* text) {
    if (text != nullptr) {
        WriteBytes(text, std::strlen(text));
    }
}

std::uint32_t CKyStream::Read(void* buffer, std::uint32_t count) {
    CKyFile* file = CurrentFile();
    if (file == nullptr || count == 0) {
        return 0;
    }
    return static_cast<std::uint32_t>(file->Read(buffer, count));
}

bool CKyStream::ReadLine(std::string& line) {
    line.clear();
    CKyFile* file = CurrentFile();
    if (file == nullptr) {
        return false;
    }
    char chunk[kLineChunk];
    for (;;) {
        // Taken anew for each block, since the line end is found as an index into that block. For
        // a line of 300 characters starting at 0, the second block starts at 255 and has the line
        // end at index 45, which gives endPosition 300.
        const std::int64_t start = file->GetPosition();
        const std::size_t got = file->Read(chunk, sizeof chunk);
        if (got == 0) {
            // The data ended without a line end.
            return !line.empty();
        }
        const char* const end = chunk + got;
        const char* const lineEnd = std::find_if(static_cast<const char*>(chunk), end, IsLineEnd);
        line.append(chunk, static_cast<std::size_t>(lineEnd - chunk));
        if (lineEnd == end) {
            continue;
        }
        const std::int64_t endPosition = start + (lineEnd - chunk);
        const char* next = lineEnd + 1 < end ? lineEnd + 1 : nullptr;
        file->Seek(AfterLineEnd(*file, endPosition, *lineEnd, next), CKyFile::begin);
        return true;
    }
}

char* CKyStream::ReadLine(char* buffer, std::int32_t size) {
    CKyFile* file = CurrentFile();
    if (file == nullptr || buffer == nullptr || size < 1) {
        return nullptr;
    }
    const std::int64_t start = file->GetPosition();
    // One byte is held back for the NUL, so a size of 1 reads nothing and returns null.
    const std::size_t got = file->Read(buffer, static_cast<std::size_t>(size) - 1);
    if (got == 0) {
        return nullptr;
    }
    char* const end = buffer + got;
    char* const lineEnd = std::find_if(buffer, end, IsLineEnd);
    if (lineEnd == end) {
        *end = '\0';
        return buffer;
    }
    const std::int64_t endPosition = start + (lineEnd - buffer);
    const char* next = lineEnd + 1 < end ? lineEnd + 1 : nullptr;
    // Must come before the NUL is stored, because it needs the line-end byte still in the buffer
    // to know which partner to look for.
    const std::int64_t after = AfterLineEnd(*file, endPosition, *lineEnd, next);
    *lineEnd = '\0';
    file->Seek(after, CKyFile::begin);
    return buffer;
}

std::int64_t CKyStream::Seek(std::int64_t offset, std::uint32_t from) {
    CKyFile* file = CurrentFile();
    return file != nullptr ? file->Seek(offset, from) : 0;
}

std::uint64_t CKyStream::GetLength() const {
    const CKyFile* file = CurrentFile();
    return file != nullptr ? file->GetLength() : 0;
}

void CKyStream::SeekToBegin() {
    Seek(0, CKyFile::begin);
}

std::int64_t CKyStream::SeekToEnd() {
    return Seek(0, CKyFile::end);
}

std::int64_t CKyStream::GetPosition() const {
    const CKyFile* file = CurrentFile();
    return file != nullptr ? file->GetPosition() : 0;
}

std::string CKyStream::GetFileName() const {
    return m_file ? m_file->GetFileName() : std::string();
}

std::optional<std::string> CKyStream::TakeBuffer() {
    if (!m_memFile) {
        return std::nullopt;
    }
    // Read before Detach, which resets the position to 0. After writing 10 bytes and seeking to 4,
    // the caller gets only the first 4.
    const std::int64_t position = m_memFile->GetPosition();
    std::string data = m_memFile->Detach();
    data.resize(static_cast<std::size_t>(position));
    return data;
}
