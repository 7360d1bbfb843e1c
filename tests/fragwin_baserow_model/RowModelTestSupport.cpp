/*
 * Support code for the row model tests: it loads a trace file into a fragment, sets up an editor
 * row over it, and records the notices the row sends.
 */
#include "RowModelTestSupport.h"

#include <gtest/gtest.h>

#include "sequencing/traces/KyABIFile.h"
#include "sequencing/traces/KySCFFile.h"
#include "sequencing/util/ObjectIds.h"

namespace row_test {

// The ending .scf, in lower case, selects the SCF reader, and other names go to the ABI reader. A
// failed load marks the test as failed but still returns an empty fragment, never null, because
// Row uses the result at once.
std::unique_ptr<CKySeqFrag> LoadRead(const std::string& relativePath) {
    const std::string path = std::string(QV_TESTDATA_DIR) + "/" + relativePath;
    std::unique_ptr<CKyChromoFile> reader;
    if (relativePath.ends_with(".scf")) {
        reader = std::make_unique<CKySCFFile>();
    } else {
        reader = std::make_unique<CKyABIFile>();
    }
    auto fragment = std::make_unique<CKySeqFrag>();
    ObjectIdCounter ids;
    if (!reader->Open(path) || !fragment->LoadFromChromoFile(*reader, ids)) {
        ADD_FAILURE() << "cannot load " << path;
        return fragment;
    }
    fragment->UpperCaseSequences();
    fragment->RebuildComplement();
    fragment->BuildBaseMap();
    fragment->m_key = 41;
    return fragment;
}

// Keeps the code and the record of the message, then answers 1 whatever it was.
platform::MessageResult NoticeLog::Send(platform::Message message) {
    heard.push_back({static_cast<std::int32_t>(message.wParam), std::move(message.lParam)});
    return 1;
}

std::vector<std::int32_t> NoticeLog::Codes() const {
    std::vector<std::int32_t> codes;
    for (const Heard& h : heard) {
        codes.push_back(h.code);
    }
    return codes;
}

std::vector<notices::CEditSnapshot> NoticeLog::Pieces() const {
    std::vector<notices::CEditSnapshot> pieces;
    for (const Heard& h : heard) {
        // The pointer form of any_cast gives null for another type, so notices without an edit
        // snapshot are skipped.
        if (const auto* piece = std::any_cast<notices::CEditSnapshot>(&h.record)) {
            pieces.push_back(*piece);
        }
    }
    return pieces;
}

Row::Row(const std::string& read, std::int32_t flags) : host(LoadRead(read)) {
    host.fragment->SetEditFlags(static_cast<std::uint32_t>(flags));
    if ((flags & baserow::kEditGapMode) != 0) {
        // A row in gap mode shows its trace on the contig's grid of nine samples a base.
        host.fragment->SyncChromatogramToMap(kSamplesPerBase);
    }
    editor.SetEditContext(flags, 0);
}

void Row::Type(const std::string& letters) {
    for (const char c : letters) {
        // A gap is entered with the space key, so Type("A-C") sends A, space and C.
        editor.HandleKey(c == '-' ? baserow::kVkSpace : c, {});
    }
}

}  // namespace row_test
