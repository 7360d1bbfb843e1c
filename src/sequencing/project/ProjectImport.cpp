// The project's imports of trace and sequence files, its exports of a fragment or a contig's
// consensus as a sequence file, and the import of a whole project from a text of ">" headers.

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "moldata/dbtime/DBTime.h"
#include "moldata/flatfile/SeqFileDetector.h"
#include "moldata/stream/KyStream.h"
#include "moldata/stream/LineText.h"
#include "platform/Exception.h"
#include "platform/FileException.h"
#include "platform/Windows1252.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/host/SequencingHost.h"
#include "sequencing/project/KySeqFragList.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/traces/KyABIFile.h"
#include "sequencing/traces/KySCFFile.h"

namespace {

// The reader is picked by the file type alone. `lines` is the running line count of the whole
// file, not of one entry; ImportSequenceFile compares it before and after the call to see whether
// a reader took anything.
SeqReadResult ReadEntry(CKySeqFrag& fragment, DocumentFileType type, CKyStream& stream,
                        std::int32_t& lines) {
    switch (type) {
        case docTypeGenBank:
            return fragment.ReadGenBank(stream, lines);
        case docTypeEmbl:
            return fragment.ReadEMBL(stream, lines);
        case docTypeFasta:
            return fragment.ReadFASTA(stream, lines);
        case docTypeRawText:
            return fragment.ReadPlainSequence(stream, lines);
        case docTypeCodedText:
            return fragment.ReadCodedText(stream, lines);
        // Trace types land here as well; the answer ends ImportSequenceFile's loop at once and
        // becomes the report's `ending`.
        default:
            return seqReadNotSupported;
    }
}

// Every fragment is a read of nucleotides: the readers of GenBank and EMBL refuse a GenPept or
// SWISS-PROT entry themselves; an entry of the formats without a kind of their own (FASTA) is
// refused here when its symbols are amino acids.
SeqReadResult RefuseProtein(const CKySeqFrag& fragment, SeqReadResult result) {
    // Only a successful read is looked at, so the end of the file, an empty entry or a reader's
    // own refusal passes through unchanged.
    if (result == seqReadMolecule && HoldsAminoAcidOnlyLetters(fragment.m_sequence)) {
        return seqReadProteinForNucleic;
    }
    return result;
}

// Passes over the rest of a GenBank or EMBL entry whose header line refused it: up to the line
// that ends it ("//"), or up to the header line of the next entry, which is left to be read.
void SkipRestOfEntry(CKyStream& stream, DocumentFileType type, std::int32_t& lines) {
    // The blank after "ID" belongs to the match: a line that merely starts with those two letters
    // does not count as a header.
    const std::string_view nextEntry = type == docTypeGenBank ? "LOCUS" : "ID ";
    std::string line;
    for (;;) {
        // A header is recognised only after its line has been read, so the position is noted first
        // and the stream set back to it; the next ReadEntry then sees the header line whole.
        const std::int64_t lineStart = stream.GetPosition();
        if (!stream.ReadLine(line)) {
            return;
        }
        if (line.starts_with(nextEntry)) {
            stream.Seek(lineStart, CKyFile::begin);
            return;
        }
        // Counted only after the header test: a line that was put back is read again with its own
        // entry and would otherwise count twice.
        ++lines;
        if (line.starts_with("//")) {
            return;
        }
    }
}

// The trace file an experiment file names (its "LN" line, a relative name standing in the
// experiment file's folder); nothing for another file or one that names none.
std::optional<std::string> ExperimentTraceFile(const std::string& path) {
    // The three blanks are part of the tag, so the name is what follows the first five characters
    // of the line.
    constexpr std::string_view kTraceLine = "LN   ";
    constexpr std::string_view kSequenceLine = "SQ";
    std::ifstream file(path);
    std::string line;
    // The search ends at the line of the sequence, so bases are never taken for a name. A file
    // that cannot be opened gives no line and so no name.
    while (std::getline(file, line) && !line.starts_with(kSequenceLine)) {
        if (!line.starts_with(kTraceLine)) {
            continue;
        }
        std::string name = line.substr(kTraceLine.size());
        line_text::TrimRightInPlace(name, " \r\t");
        if (name.empty()) {
            return std::nullopt;
        }
        // With the path "/runs/a.exp", the line "LN   a.scf" gives "/runs/a.scf". An absolute
        // name, or a path without a slash, leaves the name as it stands.
        const std::size_t slash = path.rfind('/');
        return name.front() == '/' || slash == std::string::npos ? name
                                                                 : path.substr(0, slash + 1) + name;
    }
    return std::nullopt;
}

// What the user is told when a trace file is not imported: the file's name once, as every
// refusal of a file names it, and why: that it cannot be opened, that the trace file an
// experiment file names is not there, or, opened (its content told it is a trace), that it is
// damaged, with the reader's reason.
std::string TraceFileProblem(const std::string& path, std::string reason) {
    // The readers name the file before their reason: the message names it once.
    reason = platform::ReasonWithoutFileName(std::move(reason), path);
    // Each message ends with a full stop of its own, so those of the reader are cut off first.
    line_text::TrimRightInPlace(reason, ". ");
    const std::string title = platform::TitleOfPath(path);
    // The file is opened again only to find out why the import failed. `errno` has to be read
    // directly after the failed open, since a later call may overwrite it.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        const std::string system = std::generic_category().message(errno);
        return "The trace file " + title + " cannot be opened: " + system + ".";
    }
    std::error_code error;
    // The form of `exists` that takes an error code does not throw; a path that cannot be examined
    // counts as not there, and the user is given the name to look for.
    if (const std::optional<std::string> named = ExperimentTraceFile(path);
        named && !std::filesystem::exists(*named, error)) {
        return "The experiment file " + title + " names the trace file " +
               platform::TitleOfPath(*named) + ", which cannot be found.";
    }
    return "The trace file " + title + " is damaged" + (reason.empty() ? "" : ": " + reason) + ".";
}

}  // namespace

// Gives an empty text when no protein was met. The text starts in lower case and leaves out the
// file's name, unlike the notices below; a single unnamed entry reads "the entry without a name is
// a protein, ...".
std::string FragmentFileImport::ProteinRefusal() const {
    if (proteins.empty()) {
        return {};
    }
    std::vector<std::string> names;
    for (const std::string& entry : proteins) {
        names.push_back(entry.empty() ? "without a name" : entry);
    }
    if (names.size() == 1) {
        return "the entry " + names.front() + " is a protein, which cannot be imported as a read.";
    }
    return "the entries " + line_text::JoinWith(names, ", ") +
           " are proteins, which cannot be imported as reads.";
}

std::string FragmentFileImport::LeftOutNotice(std::string_view fileName) const {
    if (featuresLeftOut <= 0) {
        return {};
    }
    const std::string count = std::to_string(featuresLeftOut);
    return "File " + std::string(fileName) + ": " +
           (featuresLeftOut == 1 ? "1 feature of an unknown kind was left out."
                                 : count + " features of unknown kinds were left out.");
}

// Collects what should be told about an import that went through, in a fixed order: features left
// out, lengths that differ, entries without sequence. Refused proteins and an early `ending` are
// not among them; they have to be asked for separately.
std::vector<std::string> FragmentFileImport::Notices(std::string_view fileName) const {
    std::vector<std::string> notices;
    const std::string file = "File " + std::string(fileName) + ": ";
    if (std::string leftOut = LeftOutNotice(fileName); !leftOut.empty()) {
        notices.push_back(std::move(leftOut));
    }
    // These entries were imported all the same; the notice only warns. One that states 1200 bases
    // and gave 1150 is in the list with its 1150.
    for (const LengthMismatch& entry : lengthMismatches) {
        notices.push_back(file + "the entry " + entry.entry + " states " +
                          std::to_string(entry.stated) + " bases, but " +
                          std::to_string(entry.read) + " were read; the file may be cut short.");
    }
    // `skipped` counts each entry without bases, `withoutSequence` holds just the names worth
    // telling, so there can be skipped entries and no name to print.
    if (skipped > 0) {
        std::string names;
        for (const std::string& name : withoutSequence) {
            names += (names.empty() ? "" : ", ") + name;
        }
        // "Nothing was imported" is said only when no entry came in and ReadToTheEnd() holds; in
        // other cases the empty entries were merely passed over.
        const bool nothing = imported == 0 && ReadToTheEnd();
        notices.push_back(file + "No sequence data found" +
                          (names.empty() ? std::string() : " in " + names) +
                          (nothing ? "; nothing was imported." : "; it was passed over."));
    }
    return notices;
}

// Reads entry after entry into `list` and leaves the project's own fragments alone; adding them is
// up to the caller. A Failure means an unknown type, a file that does not open or an exception
// while reading. A reader's refusal is no Failure: it is returned in the report as `ending` and
// `line`, with the entries before it kept in `list`.
platform::Result<FragmentFileImport> CKySeqProject::ImportSequenceFile(DocumentFileType type,
                                                                       const std::string& path,
                                                                       FragmentList& list) {
    if (type == docTypeUnknown) {
        return platform::Failure{"The kind of " + platform::TitleOfPath(path) + " is not known."};
    }
    CKyStream stream;
    if (!stream.Open(path, CKyFile::modeRead)) {
        return platform::Failure{"The file " + platform::TitleOfPath(path) + " cannot be opened."};
    }
    FragmentFileImport report;
    std::int32_t lines = 0;
    try {
        for (;;) {
            auto fragment = std::make_unique<CKySeqFrag>(1, "", "", "");
            // Kept to tell a reader that moved on from one that stands still; going on after the
            // latter would loop for ever.
            const std::int32_t before = lines;
            const SeqReadResult result =
                RefuseProtein(*fragment, ReadEntry(*fragment, type, stream, lines));
            // A GenBank entry keeps the creation date its reader left in the fragment; the other
            // types get the time of the import.
            if (type != docTypeGenBank)
                fragment->m_created = GetCurrentDBTime();
            // Entries of these two types are set to linear here; those of the other types keep
            // what their reader set.
            if (type == docTypeFasta || type == docTypeRawText)
                fragment->m_linear = 1;
            // The regular end of the file: `ending` and `line` keep their initial values.
            if (result == seqReadNoMore)
                break;
            if (result == seqReadNoSequence) {
                // An entry without bases is passed over and the rest of the file read on; a
                // reader that took no line would only give the same answer again.
                ++report.skipped;
                if (!fragment->m_name.empty() && fragment->m_name != "NONAME")
                    report.withoutSequence.push_back(fragment->m_name);
                // A plain text is not read on after an empty result, even when lines were taken.
                if (lines == before || type == docTypeRawText)
                    break;
                continue;
            }
            // If no line was taken, the refusal falls through to the general stop below instead,
            // as another round would meet the same line again.
            if (result == seqReadProteinForNucleic && lines != before) {
                // Refused by name; the entries after it are read on.
                report.proteins.push_back(fragment->m_name);
                // These two readers can refuse at the header line, with the body still unread. A
                // FASTA entry refused by RefuseProtein has already been read, so the stream needs
                // no moving on.
                if (type == docTypeGenBank || type == docTypeEmbl)
                    SkipRestOfEntry(stream, type, lines);
                continue;
            }
            // Any other result ends the import. `line` tells how far the file was read, and the
            // entries before it stay in the list.
            if (result != seqReadMolecule) {
                report.ending = result;
                report.line = lines;
                break;
            }
            // A negative stated length is not compared; it must not be reported as a mismatch.
            if (fragment->m_stated_length >= 0 && fragment->m_stated_length != fragment->m_length)
                report.lengthMismatches.push_back(
                    {fragment->m_name, fragment->m_stated_length, fragment->m_length});
            fragment->m_modified = fragment->m_created;
            fragment->AssignNewId(*this);
            // The order counts: `m_original` takes the letters as they were read, before the
            // upper-casing, and the complement, chromatogram and base map come after it so that
            // they match the final sequence.
            fragment->m_original = fragment->m_sequence;
            fragment->UpperCaseSequences();
            fragment->RebuildComplement();
            fragment->CreateSyntheticChromatogram(*this);
            fragment->BuildBaseMap();
            fragment->m_from_contig = 0;
            if (m_host != nullptr)
                fragment->m_view_settings = m_host->GetFragViewSettings();
            // Added up before the move in the next line, which leaves `fragment` null.
            report.featuresLeftOut += fragment->m_features_left_out;
            list.push_back(std::move(fragment));
            ++report.imported;
        }
    } catch (const CException& e) {
        // The report is lost with the exception, but the entries finished before it are still in
        // the caller's `list`; ImportFragmentFile relies on that.
        return platform::Failure{"Reading " + platform::TitleOfPath(path) +
                                 " failed: " + e.GetErrorMessage()};
    }
    return report;
}

// Sequence files may bring many fragments and go through ImportSequenceFile; a trace file brings
// exactly one, which is loaded, checked and completed here. Either way the fragments enter the
// project through AddFragment.
platform::Result<FragmentFileImport> CKySeqProject::ImportFragmentFile(DocumentFileType type,
                                                                       const std::string& path) {
    if (type != docTypeAbif && type != docTypeOtherTrace) {
        FragmentList list;
        platform::Result<FragmentFileImport> read = ImportSequenceFile(type, path, list);
        // The entries read before a failure are added all the same.
        std::int32_t added = 0;
        for (auto& fragment : list) {
            // The first refusal ends the import; fragments added before it stay in the project and
            // the rest of `list` is dropped.
            if (!AddFragment(std::move(fragment))) {
                return platform::Failure{"The project refused a fragment of " +
                                         platform::TitleOfPath(path) + "."};
            }
            ++added;
        }
        // After a failed read there is no report to fill in, so the Failure goes back as it is
        // although fragments may have been added.
        if (read) {
            read.value().imported = added;
        }
        return read;
    }

    std::unique_ptr<CKyChromoFile> reader;
    if (type == docTypeAbif)
        reader = std::make_unique<CKyABIFile>();
    else
        reader = std::make_unique<CKySCFFile>();
    if (!reader->Open(path)) {
        return platform::Failure{TraceFileProblem(path, reader->GetErrorText())};
    }
    auto fragment = std::make_unique<CKySeqFrag>(1, "", "", "");
    if (const platform::Status loaded = fragment->LoadTrace(*reader, *this); !loaded) {
        return platform::Failure{TraceFileProblem(path, loaded.reason())};
    }
    if (!fragment->CheckPeaksMatchBases()) {
        const std::string question =
            "The fragment file " + platform::TitleOfPath(path) +
            " has peaks/bases on the original sequence that do not correspond to bases on the "
            "edited sequence. In order to import this fragment file, Tarnwickglade will remove "
            "bases on the original sequence corresponding to those peaks. Do you want to "
            "continue?";
        // Without a host nobody can be asked, and the import counts as declined, just as with any
        // answer other than Yes. Nothing has been added to the project at this point.
        if (m_host == nullptr ||
            m_host->TwMessageBox(question,
                                 SequencingHost::MbYesNo | SequencingHost::MbIconWarning) !=
                SequencingHost::IdYes) {
            return platform::Failure{"The import of " + platform::TitleOfPath(path) +
                                     " was declined."};
        }
    }
    // Unlike for a sequence file, neither `m_original` nor a synthetic chromatogram is made here,
    // since the fragment was loaded from a real trace.
    fragment->m_linear = 1;
    fragment->AssignNewId(*this);
    fragment->m_created = fragment->m_modified = GetCurrentDBTime();
    fragment->UpperCaseSequences();
    fragment->RebuildComplement();
    fragment->BuildBaseMap();
    fragment->m_from_contig = 0;
    if (m_host != nullptr)
        fragment->m_view_settings = m_host->GetFragViewSettings();
    // A trace without a sample name is called after its file, cut to 255 bytes.
    if (fragment->m_name.empty())
        fragment->m_name = platform::TitleOfPath(path).substr(0, 255);
    if (!AddFragment(std::move(fragment))) {
        return platform::Failure{"The project refused the fragment of " +
                                 platform::TitleOfPath(path) + "."};
    }
    FragmentFileImport report;
    report.imported = 1;
    return report;
}

// A contig is exported as a fragment built from its consensus for this call, any other object as
// the fragment of that name. The result reports a missing object, an unknown format and a writer's
// exception alike as a Failure; the stream is left open for the caller.
platform::Status CKySeqProject::ExportToStream(SequenceExportFormat format, const CObjInfo& object,
                                               CKyStream& stream) {
    // Owns the consensus fragment until the writing is done; `fragment` merely points to it or to
    // one of the project's own.
    std::unique_ptr<CKySeqFrag> consensus;
    CKySeqFrag* fragment = nullptr;
    if (object.m_type == objContig || object.m_type == objContigItem) {
        // Contigs are looked up by their id written as text, 12 as "12", not by name. If none is
        // found, `consensus` stays empty and the null test below reports it.
        const CKyContig* contig = FindContigById(std::to_string(object.m_id));
        if (contig != nullptr)
            consensus = contig->CreateConsensusFragment(*this);
        fragment = consensus.get();
    } else {
        fragment = FindFragmentByName(object.m_name, true);
    }
    if (fragment == nullptr)
        return platform::Failure{"There is no " + object.m_name + " to export."};
    try {
        switch (format) {
            case exportGenBank:
                fragment->WriteGenBank(stream, 2, 2);
                break;
            case exportEmbl:
                fragment->WriteEMBL(stream, 2, 2);
                break;
            case exportFasta:
                fragment->WriteFASTA(stream, 2, 2);
                break;
            case exportNumbered:
                fragment->WriteNumberedSequence(stream, 2, 2);
                break;
            default:
                return platform::Failure{"The export format is not known."};
        }
    } catch (const CException& e) {
        return platform::Failure{"Writing " + object.m_name + " failed: " + e.GetErrorMessage()};
    }
    return platform::Done{};
}

platform::Status CKySeqProject::ExportToFile(SequenceExportFormat format, const CObjInfo& object,
                                             const std::string& path) {
    CKyStream stream;
    // The file is created before it is known whether the object exists, so each failure after this
    // point has to deal with an open stream.
    if (!stream.Open(path, CKyFile::modeCreate | CKyFile::modeWrite))
        return platform::Failure{"The file " + platform::TextOfFileName(path) +
                                 " cannot be written."};
    platform::Status written = ExportToStream(format, object, stream);
    if (!written.ok()) {
        // The stream is given up with Abort instead of Close, and the caller gets the reason of
        // the failed export, not one that comes from closing.
        stream.Abort();
        return written;
    }
    // Closing can fail too, for instance when the last data cannot be written, so success is
    // reported only once Close has returned.
    try {
        stream.Close();
    } catch (const CException& e) {
        return platform::Failure{"The file " + platform::TextOfFileName(path) +
                                 " cannot be written: " + e.GetErrorMessage()};
    }
    return platform::Done{};
}

// Builds a complete new tree beside the present one and puts it in place at the end, so the
// project's old contents are replaced, not added to. A text without any ">" gives a project with
// an empty fragment list, and the result is still true.
bool CKySeqProject::ImportProjectText(platform::ByteSource& file) {
    auto root = MakeRoot();
    auto fragments = std::make_unique<CKySeqFragList>();
    std::unique_ptr<CKySeqFrag> current;
    // Completes the entry being gathered and moves it to the list, which leaves `current` null. It
    // runs at each header and once after the text; at the first header there is nothing to
    // complete yet.
    const auto finish = [&] {
        if (current == nullptr)
            return;
        current->m_linear = 1;
        current->m_created = current->m_modified = GetCurrentDBTime();
        current->m_original = current->m_sequence;
        current->UpperCaseSequences();
        current->RebuildComplement();
        current->CreateSyntheticChromatogram(*this);
        current->BuildBaseMap();
        // A plain pointer to the new root. It stays valid when `root` is moved into `m_root`
        // below, as the move does not relocate the node itself.
        current->SetAssemblyTree(root.get());
        if (m_host != nullptr)
            current->m_view_settings = m_host->GetFragViewSettings();
        fragments->m_fragments.push_back(std::move(current));
    };

    // The text, up to its end or a zero byte.
    std::string text;
    char buffer[4096];
    while (const std::size_t n = file.Read(buffer, sizeof buffer)) {
        const std::string_view chunk(buffer, n);
        const std::size_t zero = chunk.find('\0');
        // Without a zero byte `zero` is npos, and the substr takes the whole chunk.
        text.append(chunk.substr(0, zero));
        if (zero != std::string_view::npos)
            break;
    }
    // Whatever stands before the first ">" is passed over. The first line is therefore a header,
    // which is why `current` is never null when sequence lines are appended. With no ">" at all,
    // npos is beyond the size and the loop does not start.
    std::size_t at = text.find('>');
    while (at < text.size()) {
        // A ">" counts only as the first character of a line, after any blanks; further on it is
        // part of the name or the sequence.
        const bool header = text[at] == '>';
        if (header)
            ++at;
        // The last line may lack a line end; `min` then turns npos into the end of the text.
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        const std::string line = text.substr(at, end - at);
        if (header) {
            finish();
            current = std::make_unique<CKySeqFrag>(1, "", "", "");
            current->AssignNewId(*this);
            current->m_name = line;
        } else {
            current->m_sequence += line;
        }
        at = end;
        // Passes over line ends, empty lines and indentation in one go: ">a", "ACG", an empty line
        // and "TT" give the name "a" and the sequence "ACGTT". The cast is needed because isspace
        // is undefined for negative char values.
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
    }
    // The last entry has no header after it to complete it.
    finish();
    root->SetNodeData(std::move(fragments));
    // The old tree goes only here, after the whole text has been read and the new one filled;
    // BuildContents then works on the new root.
    m_root = std::move(root);
    m_root->BuildContents();
    SetModified();
    return true;
}
