#pragma once

// A vector for the vector trimmer that every one of the twenty mutation reads holds at both of
// its ends, made from two of the reads when a test runs, and written into the vector folder of a
// program's main data folder, used and with its insertion point checked.
//
// The reads cover the whole amplicon from primer to primer: a forward read begins, past its
// primer's poor bases, with the bases its reverse read shows only at its 3' end (reverse
// complemented), and the other way round. The vector is the 30 bases of the first forward read
// (000256_11cF) from its 41st base on, the insertion point, then the reverse complement of the
// 30 bases of its reverse read (000256_11cR) from its 41st base on. The trimmer looks at a read's
// 5' end for the bases before the insertion point and the reverse complement of those after it,
// and at its 3' end for the bases after it and the reverse complement of those before it; so it
// finds in every forward read the first stretch at the 5' end and the second at the 3' end, and in
// every reverse read the reverse complement of the second stretch at the 5' end and that of the
// first at the 3' end, with 29 or 30 of their 30 bases the same (its default threshold asks for
// more than 80 per cent). Each read as imported then loses 53 to 70 bases at its 5' end (up to
// the end of its stretch) and 93 to 108 at its 3' end (from the start of its stretch). A read
// trimmed there already (the vector trimmer's OK cuts both stretches), or edited in a stretch
// past the threshold, no longer shows it there.
//
// The vector trimmer reads the folder whenever its window opens: the vector may be written before
// the program starts or at any time before that window opens.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/IniFile.h"
#include "sequencing/trim/FragVecTimSettings.h"
#include "sequencing/util/Iupac.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TraceRead.h"

namespace program_test {

// The vector's name, as the trimmer's settings list it (its file is the name with ".seq").
inline constexpr const char* kRoadVectorName = "RoadVector";

struct RoadVector {
    std::string sequence;
    std::int32_t insertion = 0;  // the index of the first base after the insertion point
};

// The vector, made from the two reads as the program imports them.
inline RoadVector MakeRoadVector() {
    constexpr std::size_t kFrom = 40;
    constexpr std::size_t kLength = 30;
    const auto stretch = [](const char* read) {
        const std::string bases =
            test_support::LoadTraceRead(std::string("mutations/") + read)->m_sequence;
        const std::string piece =
            bases.size() >= kFrom + kLength ? bases.substr(kFrom, kLength) : std::string();
        if (piece.size() != kLength || piece.find_first_not_of("ACGT") != std::string::npos) {
            throw std::runtime_error(std::string("the read ") + read +
                                     " holds no clean stretch for the vector");
        }
        return piece;
    };
    const std::string before = stretch("000256_11cF.scf");
    return {before + ReverseComplementIupac(stretch("000256_11cR.scf")),
            static_cast<std::int32_t>(before.size())};
}

// Writes the vector's file into the vector folder of the main data folder of `folders`, and its
// section (used, its insertion point checked) into the folder's marks file, keeping the sections
// of other vectors there. Throws when a file cannot be written.
inline void WriteRoadVector(const app_test::AppFolders& folders) {
    // The reads do not change: one vector serves every start.
    static const RoadVector vector = MakeRoadVector();
    const std::filesystem::path folder =
        std::filesystem::path(folders.mainDir()) / CFragVecTimSettings::folderName;
    std::filesystem::create_directories(folder);
    const std::string sequencePath = (folder / kRoadVectorName).string() + ".seq";
    std::ofstream file(sequencePath, std::ios::binary | std::ios::trunc);
    file << vector.sequence << '\n';
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + sequencePath);
    }
    const std::string marksPath = (folder / CFragVecTimSettings::profileFileName).string();
    platform::IniFile marks = platform::IniFile::Load(marksPath);
    marks.WriteString(kRoadVectorName, "isUsed", "1");
    marks.WriteString(kRoadVectorName, "sCheckedPoss", std::to_string(vector.insertion));
    marks.WriteString(kRoadVectorName, "sUnCheckedPoss", "");
    if (!marks.Save(marksPath)) {
        throw std::runtime_error("cannot write " + marksPath);
    }
}

}  // namespace program_test
