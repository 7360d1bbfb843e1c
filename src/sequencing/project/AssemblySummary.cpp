// The plain-text summary report of one assembly of the project.

#include <cstdio>
#include <ctime>
#include <exception>

#include "moldata/dbtime/DBTime.h"
#include "moldata/stream/KyStream.h"
#include "platform/Exception.h"
#include "platform/Windows1252.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/fragment/KySeqFragPos.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/KySeqProject.h"
#include "sequencing/util/Utilities.h"

namespace {

std::string CreatedAndModified(DBTime created, DBTime modified) {
    return "Created: " + DBTimeText(created) + "\tLast modified: " + DBTimeText(modified);
}

// Looks up the placement by the read's key, since name, length and author come from the contig's
// copy of the read but the position is kept in the placement.
void WriteFragmentBlock(CKyStream& out, const CKyContig& contig, const CKySeqFrag& placed) {
    char line[512];
    out.WriteLine("");
    out.WriteLine(placed.m_name + ":\t" + std::to_string(placed.m_sequence.size()));
    out.WriteLine("Description: " + placed.m_description);
    if (placed.m_has_chrom == 1) {
        out.WriteLine("Gel file name: " + placed.m_gel_name);
        out.WriteLine("Start date of the gel run: " + DBTimeText(placed.m_run_start));
        out.WriteLine("Stop date of the gel run: " + DBTimeText(placed.m_run_stop));
    }
    out.WriteLine("Author: " + placed.m_author.m_name +
                  "\tOriginal author: " + placed.m_owner.m_name);
    out.WriteLine(CreatedAndModified(placed.m_created, placed.m_modified));
    const CKySeqFragPos* placement = contig.FindPlacementByKey(placed.m_key);
    // Without a placement the position line still appears, as 0 and 0 with the forward arrow.
    const std::int32_t start = placement != nullptr ? placement->m_start : 0;
    const std::int32_t end = placement != nullptr ? placement->m_end : 0;
    // The arrows are the Windows-1252 bytes 187 and 171.
    if (placement != nullptr && placement->m_reversed != 0)
        std::snprintf(line, sizeof line, "Position on contig: %d \xAB %d (complementary)", start,
                      end);
    else
        std::snprintf(line, sizeof line, "Position on contig: %d \xBB %d", start, end);
    out.WriteLine(line);
}

void WriteContig(CKyStream& out, const CKyContig& contig) {
    out.WriteLine("Contig " + contig.m_name);
    out.WriteLine(std::string(80, '-'));
    out.WriteLine("Length: " + std::to_string(contig.m_consensus.size()));
    out.WriteLine(CreatedAndModified(contig.m_created, contig.m_modified));
    out.WriteLine("");
    out.WriteLine("Consensus:");
    const std::string& consensus = contig.m_consensus;
    // The <= lets an empty consensus print one blank line; substr at exactly the size is valid and
    // gives empty text. 150 columns give lines of 72, 72 and 6; 144 give two full lines and a
    // blank one.
    for (std::size_t from = 0; from <= consensus.size(); from += 72)
        out.WriteLine(consensus.substr(from, 72));
    out.WriteLine("");
    out.WriteLine("Fragments entered to contig:");
    for (const auto& placed : contig.m_placed)
        WriteFragmentBlock(out, contig, *placed);
    out.WriteLine("");
}

}  // namespace

// Writes the report and turns a failure to open, or a CException on the way, into a Failure whose
// text names the file. The file is created before the assembly is looked up, so an unknown name
// leaves a file without a report and returns Done.
platform::Status CKySeqProject::WriteAssemblySummary(const std::string& assemblyName,
                                                     const std::string& path) const {
    const auto failed = [&path](const std::string& why) {
        // An empty reason ends the sentence with a full stop; otherwise the reason follows a
        // colon.
        return platform::Failure{"The assembly summary could not be written to " +
                                 platform::TextOfFileName(path) + (why.empty() ? "." : ": " + why)};
    };
    CKyStream out;
    if (!out.Open(path, CKyFile::modeCreate | CKyFile::modeWrite))
        return failed("the file cannot be created");
    try {
        // Both steps may give null, for an unknown name and for a node without an assembly; the
        // report is then skipped.
        const CAssemblyTree* node = FindAssemblyByName(assemblyName);
        const CAssembly* assembly = node != nullptr ? node->GetAssembly() : nullptr;
        if (assembly != nullptr) {
            out.WriteLine("***** Tarnwickglade Assembly Summary (" + assembly->m_name + ") " +
                          FormatDateTime(std::time(nullptr)));
            out.WriteLine("");
            out.WriteLine("Assembly settings description: " + assembly->m_description);
            out.WriteLine(CreatedAndModified(assembly->m_created, assembly->m_modified));
            out.WriteLine("Number of contigs: " + std::to_string(assembly->m_contigs.size()));
            out.WriteLine("");
            out.WriteLine("Detailed display of contigs:");
            out.WriteLine("");
            for (const auto& contig : assembly->m_contigs)
                WriteContig(out, *contig);
        }
        // Closed inside the try, so a CException raised while closing is reported like one from a
        // write.
        out.Close();
    } catch (const CException& e) {
        // The stream is given up before the message is built; exceptions other than CException
        // pass through to the caller.
        out.Abort();
        return failed(e.GetErrorMessage());
    }
    return platform::Done{};
}
