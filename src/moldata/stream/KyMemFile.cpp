/*
 * Keeps a file's bytes in one string and moves a single position through it. Read stops at the end
 * of the string, while Write may pass it only when the buffer can grow. Seek leaves the bounds to
 * KySeekTarget, which the disk file uses as well, so both kinds of file accept and refuse
 * positions by the same rules.
 */
#include "moldata/stream/KyMemFile.h"

#include <cstring>
#include <limits>

#include "platform/FileException.h"

using platform::CFileException;

std::int64_t KySeekTarget(std::int64_t position, std::uint64_t length, std::int64_t offset,
                          std::uint32_t from, const std::string& fileName) {
    std::int64_t base = 0;
    switch (from) {
        case CKyFile::begin:
            base = 0;
            break;
        case CKyFile::current:
            base = position;
            break;
        case CKyFile::end:
            if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                throw CFileException(CFileException::badSeek, fileName);
            }
            base = static_cast<std::int64_t>(length);
            break;
        default:
            throw CFileException(CFileException::badSeek, fileName);
    }
    std::int64_t target = 0;
    // With length 100 and `from` set to end, an offset of -10 gives 90, 5 gives 105 and is
    // allowed, and -101 is refused.
    if (__builtin_add_overflow(base, offset, &target) || target < 0) {
        throw CFileException(CFileException::badSeek, fileName);
    }
    return target;
}

// Only the sign of the step matters here; its size is not kept.
CKyMemFile::CKyMemFile(std::int32_t growBytes) : m_canGrow(growBytes > 0) {}

CKyMemFile::CKyMemFile(std::string buffer, std::size_t size)
    : m_data(std::move(buffer)), m_canGrow(false) {
    m_data.resize(size);
}

std::size_t CKyMemFile::Read(void* buffer, std::size_t count) {
    const auto position = static_cast<std::uint64_t>(m_position);
    if (count == 0 || position >= m_data.size()) {
        return 0;
    }
    const std::size_t n = std::min<std::uint64_t>(count, m_data.size() - position);
    std::memcpy(buffer, m_data.data() + position, n);
    m_position += static_cast<std::int64_t>(n);
    return n;
}

void CKyMemFile::Write(const void* data, std::size_t count) {
    if (count == 0) {
        return;
    }
    const auto position = static_cast<std::uint64_t>(m_position);
    const std::uint64_t endOffset = position + count;
    if (endOffset < position || endOffset > m_data.max_size()) {
        throw CFileException(CFileException::diskFull, std::string());
    }
    // Both size checks come before the copy, so a refused write changes neither bytes nor
    // position. Writing 3 bytes at position 10 of a growing 4-byte file makes it 13 long, with
    // bytes 4 to 9 zero.
    if (endOffset > m_data.size()) {
        if (!m_canGrow) {
            throw CFileException(CFileException::diskFull, std::string());
        }
        m_data.resize(endOffset);
    }
    std::memcpy(m_data.data() + position, data, count);
    m_position = static_cast<std::int64_t>(endOffset);
}

std::int64_t CKyMemFile::Seek(std::int64_t offset, std::uint32_t from) {
    m_position = KySeekTarget(m_position, m_data.size(), offset, from, std::string());
    return m_position;
}

std::string CKyMemFile::Detach() {
    std::string data = std::move(m_data);
    // A moved-from string has unspecified contents, so it is emptied explicitly.
    m_data.clear();
    m_position = 0;
    return data;
}
