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

DocumentFileType DetectedMoleculeFormat(const std::string& path) {
    CKyStream stream;
    if (path.find('\0') != std::string::npos || !stream.Open(path, CKyFile::modeRead)) {
        return docTypeUnknown;
    }
    try {
        const SeqFileDetection detection = DetectSeqFileFormat(stream);
        switch (detection.format) {
            case seqFormatGenBank:
                return docTypeGenBank;
            case seqFormatEmbl:
                return docTypeEmbl;
            case seqFormatFasta:
                return docTypeFasta;
            case seqFormatCoded:
                return docTypeCodedText;
            case seqFormatNone:
                return docTypeRawText;  // nothing recognised: the caller decides
        }
    } catch (const std::exception&) {
        // A file error while reading: not to be opened.
    }
    return docTypeUnknown;
}

}  // namespace

FileRecognitionProbes DefaultFileRecognitionProbes() {
    FileRecognitionProbes probes;
    // A file the library's reader cannot probe is no trace file of the library's.
    probes.traceLibraryType = [](const std::string& path) -> std::optional<std::int32_t> {
        const platform::Result<std::int32_t> type = ProbeTraceLibraryType(path);
        return type ? std::optional(type.value()) : std::nullopt;
    };
    probes.confirmRawText = [](const std::string&) { return false; };
    return probes;
}

DocumentFileType SniffFileType(const std::string& path, bool interactive,
                               const FileRecognitionProbes& probes) {
    // Only regular files: a folder reads as nothing, and a pipe or a device would never end.
    struct stat st {};
    if (path.empty() || path.find('\0') != std::string::npos || ::stat(path.c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode)) {
        return docTypeUnknown;
    }
    if (FirstLineBeginsWith(path, "obj|SequencingProject")) {
        return docTypeProject;
    }
    if (FirstLineBeginsWith(path, "obj|AssemblySettings")) {
        return docTypeAssemblySetup;
    }
    if (BeginsWithAbif(path)) {
        return docTypeAbif;
    }
    if (probes.traceLibraryType) {
        const std::optional<std::int32_t> type = probes.traceLibraryType(path);
        if (type && (*type == 1 || *type == 3)) {
            return docTypeOtherTrace;
        }
    }
    if (IsRawNucleotideText(path)) {
        return docTypeRawText;
    }
    if (FirstLineBeginsWith(path, "obj|BlAssembly|BioLIMS")) {
        return docTypeExchange;
    }
    const DocumentFileType detected = DetectedMoleculeFormat(path);
    if (detected != docTypeRawText) {
        return detected;
    }
    if (!interactive) {
        return docTypeRawText;
    }
    return probes.confirmRawText && probes.confirmRawText(path) ? docTypeRawText : docTypeUnknown;
}

const char* FileContentTypeName(DocumentFileType type) {
    switch (type) {
        case docTypeUnknown:
            return "not recognised";
        case docTypeGenBank:
            return "GenBank";
        case docTypeEmbl:
            return "EMBL";
        case docTypeFasta:
            return "FASTA";
        case docTypeAbif:
            return "ABIF trace";
        case docTypeRawText:
            return "raw nucleotide text";
        case docTypeProject:
            return "project";
        case docTypeAssemblySetup:
            return "assembly setup";
        case docTypeCodedText:
            return "line-coded molecule text";
        case docTypeExchange:
            return "exchange document";
        case docTypeOtherTrace:
            return "trace library format";
    }
    return "?";
}
