#include "app/model/FileRecognition.h"

#include <sys/stat.h>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string_view>

#include "moldata/flatfile/SeqFileDetector.h"
#include "moldata/stream/KyFile.h"
#include "moldata/stream/KyStream.h"
#include "sequencing/traces/TraceLibraryRecord.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenForReading(const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        return nullptr;
    }
    return File(std::fopen(path.c_str(), "rb"));
}

// Whether the first line that does not begin with NUL, CR or LF begins with `prefix`. Lines are
// read in pieces of at most 255 bytes, so a long run of empty lines or a long first line costs
// no more memory than that.
bool FirstLineBeginsWith(const std::string& path, std::string_view prefix) {
    File file = OpenForReading(path);
    if (!file) {
        return false;
    }
    char buffer[256];
    for (;;) {
        if (std::fgets(buffer, sizeof buffer, file.get()) == nullptr) {
            return false;  // the end, or a read error
        }
        if (buffer[0] != '\0' && buffer[0] != '\r' && buffer[0] != '\n') {
            break;
        }
    }
    if (std::ferror(file.get())) {
        return false;
    }
    return std::strncmp(buffer, prefix.data(), prefix.size()) == 0;
}

bool BeginsWithAbif(const std::string& path) {
    File file = OpenForReading(path);
    char magic[4];
    return file && std::fread(magic, 1, sizeof magic, file.get()) == sizeof magic &&
           std::memcmp(magic, "ABIF", 4) == 0;
}

bool IsNucleotideLetter(char c) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
        case 'A':
        case 'C':
        case 'G':
        case 'T':
        case 'N':
            return true;
        default:
            return false;
    }
}

// Every line holds only the letters A, C, G, T and N in either case (an empty line passes), and
// there is at least one line. Long lines are checked in pieces.
bool IsRawNucleotideText(const std::string& path) {
    CKyStream stream;
    if (path.find('\0') != std::string::npos || !stream.Open(path, CKyFile::modeRead)) {
        return false;
    }
    char buffer[4096];
    bool any = false;
    while (stream.ReadLine(buffer, sizeof buffer) != nullptr) {
        any = true;
        for (const char* p = buffer; *p != '\0'; ++p) {
            if (*p == '\r' || *p == '\n') {
                continue;
            }
            if (!IsNucleotideLetter(*p)) {
                return false;
            }
        }
    }
    return any;
}

FileContentType DetectedMoleculeFormat(const std::string& path) {
    CKyStream stream;
    if (path.find('\0') != std::string::npos || !stream.Open(path, CKyFile::modeRead)) {
        return docFileUnknown;
    }
    try {
        const SeqFileDetection detection = DetectSeqFileFormat(stream);
        switch (detection.format) {
            case seqFormatGenBank:
                return docFileGenBank;
            case seqFormatEmbl:
                return docFileEmbl;
            case seqFormatFasta:
                return docFileFasta;
            case seqFormatCoded:
                return docFileCodedText;
            case seqFormatNone:
                return docFileRawText;  // nothing recognised: the caller decides
        }
    } catch (const std::exception&) {
        // A file error while reading: not to be opened.
    }
    return docFileUnknown;
}

}  // namespace

FileRecognitionProbes DefaultFileRecognitionProbes() {
    FileRecognitionProbes probes;
    probes.traceLibraryType = [](const std::string& path) {
        std::string error;
        return ProbeTraceLibraryType(path, error);
    };
    probes.confirmRawText = [](const std::string&) { return false; };
    return probes;
}

FileContentType SniffFileType(const std::string& path, bool interactive,
                              const FileRecognitionProbes& probes) {
    // Only regular files: a folder reads as nothing, and a pipe or a device would never end.
    struct stat st {};
    if (path.empty() || path.find('\0') != std::string::npos || ::stat(path.c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode)) {
        return docFileUnknown;
    }
    if (FirstLineBeginsWith(path, "obj|SequencingProject")) {
        return docFileProject;
    }
    if (FirstLineBeginsWith(path, "obj|AssemblySettings")) {
        return docFileAssemblySetup;
    }
    if (BeginsWithAbif(path)) {
        return docFileAbif;
    }
    if (probes.traceLibraryType) {
        const std::optional<std::int32_t> type = probes.traceLibraryType(path);
        if (type && (*type == 1 || *type == 3)) {
            return docFileOtherTrace;
        }
    }
    if (IsRawNucleotideText(path)) {
        return docFileRawText;
    }
    if (FirstLineBeginsWith(path, "obj|BlAssembly|BioLIMS")) {
        return docFileExchange;
    }
    const FileContentType detected = DetectedMoleculeFormat(path);
    if (detected != docFileRawText) {
        return detected;
    }
    if (!interactive) {
        return docFileRawText;
    }
    return probes.confirmRawText && probes.confirmRawText(path) ? docFileRawText : docFileUnknown;
}

const char* FileContentTypeName(FileContentType type) {
    switch (type) {
        case docFileUnknown:
            return "not recognised";
        case docFileGenBank:
            return "GenBank";
        case docFileEmbl:
            return "EMBL";
        case docFileFasta:
            return "FASTA";
        case docFileAbif:
            return "ABIF trace";
        case docFileRawText:
            return "raw nucleotide text";
        case docFileProject:
            return "project";
        case docFileAssemblySetup:
            return "assembly setup";
        case docFileCodedText:
            return "line-coded molecule text";
        case docFileExchange:
            return "exchange document";
        case docFileOtherTrace:
            return "trace library format";
    }
    return "?";
}
