#pragma once

// A read of the test data loaded as the program loads a trace: its letters upper-cased, its
// complement and base map built.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/traces/KyABIFile.h"
#include "sequencing/traces/KySCFFile.h"
#include "sequencing/util/ObjectIds.h"
#include "tests/support/TestDataFolder.h"

namespace test_support {

// `relativePath` names a file under the test data folder ("mutations/000256_11cF.scf",
// "abi/310.ab1"); the reader follows its extension. A file that does not load stops the case,
// which would otherwise go on with an empty read.
inline std::unique_ptr<CKySeqFrag> LoadTraceRead(const std::string& relativePath) {
    RequireTestData();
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
        throw std::runtime_error("cannot load " + path);
    }
    fragment->UpperCaseSequences();
    fragment->RebuildComplement();
    fragment->BuildBaseMap();
    return fragment;
}

}  // namespace test_support
