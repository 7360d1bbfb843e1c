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
#include "sequencing/traces/TraceReaderProtocol.h"

namespace app {

namespace {

// The first lines of the program's own text files.
constexpr std::string_view kProjectFirstLine = "obj|SequencingProject";
constexpr std::string_view kSetupFirstLine = "obj|AssemblySettings";
constexpr std::string_view kExchangeFirstLine = "obj|BlAssembly|BioLIMS";

// Only regular files are recognised: a folder reads as nothing, and a pipe or a device would
// never end.
bool IsRegularFile(const std::string& path, struct stat& st) {
    return !path.empty() && path.find('\0') == std::string::npos &&
           ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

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

// How far a file is looked at for the marks of its kind.
constexpr std::size_t kHeadBytes = 4096;
constexpr int kMaxHeaderLines = 1000;

// Whether the first bytes of the file hold a NUL byte: no text, so no raw sequence either.
bool BeginsWithBinary(const std::string& path) {
    File file = OpenForReading(path);
    char head[kHeadBytes];
    const std::size_t got = file ? std::fread(head, 1, sizeof head, file.get()) : 0;
    return std::memchr(head, '\0', got) != nullptr;
}

// Whether the file is an experiment file rather than an EMBL entry, both of which begin with an
// "ID" line: its header (the lines before the sequence) holds one of the lines that only
// experiment files have, the entry name ("EN") or its trace file and type ("LN", "LT").
bool IsExperimentFile(const std::string& path) {
    File file = OpenForReading(path);
    if (!file) {
        return false;
    }
    char line[256];
    for (int i = 0; i < kMaxHeaderLines && std::fgets(line, sizeof line, file.get()) != nullptr;
         ++i) {
        const std::string_view text(line);
        if (text.starts_with("SQ")) {
            return false;
        }
        if (text.starts_with("EN   ") || text.starts_with("LN   ") || text.starts_with("LT   ")) {
            return true;
        }
    }
    return false;
}

// Whether the trace library's type of the file is one of the traces it reads: every trace
// format, and experiment files (not EMBL entries, which it takes for them too), but not plain
// sequence text, which the program reads itself.
bool IsTraceLibraryTrace(std::int32_t type, const std::string& path) {
    namespace protocol = trace_reader_protocol;
    switch (type) {
        case protocol::traceTypeScf:
        case protocol::traceTypeAbi:
        case protocol::traceTypeAlf:
        case protocol::traceTypeCtf:
            return true;
        case protocol::traceTypeExperiment:
            return IsExperimentFile(path);
        default:
            return type >= protocol::traceTypeZtr && type <= protocol::traceTypeZtrLast;
    }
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
    struct stat st {};
    if (!IsRegularFile(path, st)) {
        return docTypeUnknown;
    }
    if (FirstLineBeginsWith(path, kProjectFirstLine)) {
        return docTypeProject;
    }
    if (FirstLineBeginsWith(path, kSetupFirstLine)) {
        return docTypeAssemblySetup;
    }
    if (BeginsWithAbif(path)) {
        return docTypeAbif;
    }
    if (probes.traceLibraryType) {
        const std::optional<std::int32_t> type = probes.traceLibraryType(path);
        if (type && IsTraceLibraryTrace(*type, path)) {
            return docTypeOtherTrace;
        }
    }
    if (IsRawNucleotideText(path)) {
        return docTypeRawText;
    }
    if (FirstLineBeginsWith(path, kExchangeFirstLine)) {
        return docTypeExchange;
    }
    const DocumentFileType detected = DetectedMoleculeFormat(path);
    if (detected != docTypeRawText) {
        return detected;
    }
    if (!interactive) {
        return docTypeRawText;
    }
    // Only text can be raw sequence: an empty file or one of binary data is not offered.
    if (st.st_size == 0 || BeginsWithBinary(path)) {
        return docTypeUnknown;
    }
    return probes.confirmRawText && probes.confirmRawText(path) ? docTypeRawText : docTypeUnknown;
}

bool OpensAsProject(const std::string& path) {
    // Every probe that runs before the exchange document's wants a first line or first bytes
    // that such a file cannot begin with.
    struct stat st {};
    return IsRegularFile(path, st) && (FirstLineBeginsWith(path, kProjectFirstLine) ||
                                       FirstLineBeginsWith(path, kExchangeFirstLine));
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

}  // namespace app
