#include "sequencing/traces/KyChromoFile.h"

#include "platform/FileException.h"

bool CKyChromoFile::Open(const std::string& path) {
    Close();
    try {
        m_file = std::make_unique<platform::RandomAccessFile>(path);
    } catch (const platform::CFileException& e) {
        SetErrorText(e.GetErrorMessage());
        return false;
    }
    m_path = path;
    return true;
}

void CKyChromoFile::Close() {
    m_file.reset();
}
