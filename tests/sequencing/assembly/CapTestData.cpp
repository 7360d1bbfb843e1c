/*
 * Supplies the reads the assembly tests work on: random strings, reads paired with their reverse
 * complement, real trace files and simulated projects with known origins. Everything random comes
 * from a seeded generator, so a test sees the same reads each time, and MakeRead is where the
 * complement is added. From there the reads go on as views for the engine or as indexed fragments.
 * ColumnCounts works the other way, from a finished contig back to the bases in each column.
 */
#include "tests/sequencing/assembly/CapTestData.h"

#include <io_lib/Read.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "sequencing/assembly/CapWordIndex.h"

namespace cap_test {

CAssemblySettings Defaults() {
    CAssemblySettings s;
    s.SetDefaults();
    return s;
}

// Takes the generator by reference, so successive calls give different strings. The standard fixes
// the output of mt19937, and the plain remainder keeps the bases the same on every platform, which
// a library distribution would not promise.
std::string Random(std::mt19937& rng, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s.push_back("ACGT"[rng() % 4]);
    }
    return s;
}

// Ambiguity letters turn into the letter for the complementary set: R (A or G) becomes Y (T or C).
// Lower case comes back as upper case, and characters outside the list, such as a gap, stay as
// they are.
char ComplementLetter(char c) {
    switch (c) {
        case 'A':
        case 'a':
            return 'T';
        case 'C':
        case 'c':
            return 'G';
        case 'G':
        case 'g':
            return 'C';
        case 'T':
        case 't':
            return 'A';
        case 'R':
        case 'r':
            return 'Y';
        case 'Y':
        case 'y':
            return 'R';
        case 'M':
        case 'm':
            return 'K';
        case 'K':
        case 'k':
            return 'M';
        case 'B':
        case 'b':
            return 'V';
        case 'V':
        case 'v':
            return 'B';
        case 'D':
        case 'd':
            return 'H';
        case 'H':
        case 'h':
            return 'D';
        case 'S':
        case 's':
            return 'S';
        case 'W':
        case 'w':
            return 'W';
        case 'N':
        case 'n':
            return 'N';
        default:
            return c;
    }
}

// AACG is first read backwards as GCAA and then complemented to CGTT.
std::string ReverseComplement(const std::string& s) {
    std::string out(s.rbegin(), s.rend());
    for (char& c : out) {
        c = ComplementLetter(c);
    }
    return out;
}

TestRead MakeRead(std::string name, std::string sequence) {
    TestRead read{std::move(name), std::move(sequence), {}};
    // Uses the member, because the parameter has already been moved from.
    read.complement = ReverseComplement(read.sequence);
    return read;
}

// Lays the bases out from index 1, with '>' in slot 0 and zeros after the last base; the 20 extra
// bytes leave 19 of them. The word index is built last, once the length and both strands are
// filled in.
CapFragment IndexedFragment(const TestRead& read) {
    CapFragment f;
    f.length = static_cast<std::int32_t>(read.sequence.size());
    f.forward.assign(read.sequence.size() + 20, 0);
    f.reverse.assign(read.sequence.size() + 20, 0);
    f.forward[0] = f.reverse[0] = '>';
    std::copy(read.sequence.begin(), read.sequence.end(), f.forward.begin() + 1);
    std::copy_n(read.complement.begin(), std::min(read.complement.size(), read.sequence.size()),
                f.reverse.begin() + 1);
    CapBuildWordIndex(f);
    return f;
}

std::vector<CapFragmentView> Views(const std::vector<TestRead>& reads) {
    std::vector<CapFragmentView> views;
    for (const TestRead& r : reads) {
        views.push_back({r.name, r.sequence, r.complement});
    }
    return views;
}

std::optional<std::string> ReadTraceBases(const std::string& path) {
    // read_reading takes a writable char pointer, hence the copy with its own closing zero.
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    Read* read = read_reading(name.data(), TT_ANY);
    if (read == nullptr) {
        return std::nullopt;
    }
    // The length comes from NBases, with a negative count taken as 0 so that it cannot turn into a
    // huge size. The bases are copied before read_deallocate frees them.
    std::string bases(read->base, static_cast<std::size_t>(std::max(read->NBases, 0)));
    read_deallocate(read);
    for (char& c : bases) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return bases;
}

std::vector<TestRead> MutationReads(const std::string& testdata) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(testdata + "/mutations", error)) {
        if (entry.path().extension() == ".scf") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified. Sorting fixes the read numbers and puts files with
    // neighbouring names side by side.
    std::sort(files.begin(), files.end());
    std::vector<TestRead> reads;
    for (const auto& file : files) {
        if (auto bases = ReadTraceBases(file.string())) {
            reads.push_back(MakeRead(file.stem().string(), *bases));
        }
    }
    return reads;
}

// Draws a random genome, cuts reads of 600 to 800 bases from either strand, and adds errors and
// poor ends. The order of the draws is part of the result: one more or one fewer changes all that
// follows and may upset counts the tests expect.
SimulatedReads SimulatedProjectWithOrigins(int readCount, std::uint32_t seed, double coverage,
                                           double noise) {
    std::mt19937 rng(seed);
    const auto below = [&rng](std::uint32_t n) { return static_cast<std::uint32_t>(rng() % n); };
    // Keeps 24 bits and scales them to the range from 0 up to but not including 1. A probability
    // of 0 is therefore never met, and a noise of 0 gives error-free reads.
    const auto chance = [&rng](double p) { return (rng() >> 8) * (1.0 / 16777216.0) < p; };
    const char* bases = "ACGT";
    // 700 is the mean read length: 90 reads at a coverage of 7 give 9000 + 800 = 9800 bases. The
    // added 800 makes room for the longest read even in a tiny project, so the range of start
    // positions below cannot fall under 1.
    const auto genomeLength = static_cast<std::uint32_t>(readCount * 700 / coverage) + 800;
    SimulatedReads out;
    std::string& genome = out.genome;
    genome.assign(genomeLength, 'A');
    for (char& c : genome) {
        c = bases[below(4)];
    }
    for (int k = 0; k < readCount; ++k) {
        const std::uint32_t length = 600 + below(201);
        const std::uint32_t start = below(genomeLength - length + 1);
        std::string piece = genome.substr(start, length);
        const bool reversed = below(2) == 1;
        // The strand is turned before errors are added, so the poor ends belong to the read as
        // sequenced. The origin keeps the start on the forward genome and the length before
        // insertions and deletions.
        if (reversed) {
            piece = ReverseComplement(piece);
        }
        const double rate = (0.01 + 0.02 * (below(1001) / 1000.0)) * noise;
        std::string read;
        for (char c : piece) {
            if (!chance(rate)) {
                read.push_back(c);
                continue;
            }
            switch (below(3)) {
                case 0:  // substitution
                    // Steps 1 to 3 places on from the true base, so the result always differs: C
                    // (1) with a draw of 2 gives (1 + 1 + 2) % 4 = 0, an A.
                    read.push_back(bases[(std::string("ACGT").find(c) + 1 + below(3)) % 4]);
                    break;
                case 1:  // insertion
                    read.push_back(c);
                    read.push_back(bases[below(4)]);
                    break;
                default:  // deletion
                    break;
            }
        }
        // Poor ends: a quarter of the first 15 to 35 and of the last 30 to 70 bases read as N.
        const std::size_t head = 15 + below(21);
        const std::size_t tail = 30 + below(41);
        for (std::size_t i = 0; i < read.size(); ++i) {
            // Adding tail to i, rather than taking it from the size, avoids wrapping below zero.
            if ((i < head || i + tail >= read.size()) && chance(0.25 * noise)) {
                read[i] = 'N';
            }
        }
        char name[32];
        std::snprintf(name, sizeof name, "simulated_read_%04d", k + 1);
        out.reads.push_back(MakeRead(name, read));
        out.origins.push_back({start, length, reversed});
    }
    return out;
}

std::vector<TestRead> SimulatedProject(int readCount, std::uint32_t seed, double coverage) {
    return SimulatedProjectWithOrigins(readCount, seed, coverage).reads;
}

std::vector<TestRead> SimulatedProjectWithUnrelated(int readCount, std::uint32_t seed,
                                                    int unrelatedPercent) {
    const int unrelated = readCount * unrelatedPercent / 100;
    std::vector<TestRead> reads = SimulatedProject(readCount - unrelated, seed);
    // A seed of its own keeps these reads from repeating the draws that made the genome.
    std::mt19937 rng(seed ^ 0x5bd1e995u);
    for (int k = 0; k < unrelated; ++k) {
        const std::size_t length = 600 + rng() % 201;
        std::string bases(length, 'A');
        for (char& c : bases) {
            c = "ACGT"[rng() % 4];
        }
        char name[32];
        std::snprintf(name, sizeof name, "unrelated_read_%04d", k + 1);
        // Spreads the unrelated reads through the list, whose size grows with each insertion. With
        // 120 simulated and 30 unrelated reads, the first go to 0, 5 and 10; the last works out as
        // 144 + 29 = 173 and is held to the end of the list at 149.
        const std::size_t at = unrelated > 0 ? static_cast<std::size_t>(k) * reads.size() /
                                                       static_cast<std::size_t>(unrelated) +
                                                   static_cast<std::size_t>(k)
                                             : 0;
        reads.insert(reads.begin() + static_cast<std::ptrdiff_t>(std::min(at, reads.size())),
                     MakeRead(name, bases));
    }
    return reads;
}

namespace {

// The placed text of a read in a contig: its oriented bases with the placement's gaps.
std::string PlacedText(const TestRead& read, const CapPlacement& p) {
    const std::string& bases = p.reversed != 0 ? read.complement : read.sequence;
    std::string text;
    std::size_t next = 0;
    std::size_t gap = 0;
    const auto symbols = static_cast<std::size_t>(p.end - p.start + 1);
    while (text.size() < symbols) {
        if (gap < p.gaps.size() && p.gaps[gap] == static_cast<std::int32_t>(text.size())) {
            text.push_back('-');
            ++gap;
        } else {
            text.push_back(next < bases.size() ? bases[next++] : '?');
        }
    }
    return text;
}

}  // namespace

// Counts each column from the placements alone, taking only the width from the consensus, so the
// result can be held against it. The six slots are A, C, G, T, any other character and gap;
// symbols beyond the consensus are left out.
std::vector<std::array<std::int32_t, 6>> ColumnCounts(const CapContigLayout& contig,
                                                      const std::vector<TestRead>& reads) {
    std::vector<std::array<std::int32_t, 6>> counts(contig.consensus.size());
    for (const CapPlacement& p : contig.placements) {
        const std::string text = PlacedText(reads[static_cast<std::size_t>(p.fragment)], p);
        for (std::size_t k = 0; k < text.size(); ++k) {
            const auto column = static_cast<std::size_t>(p.start) + k;
            if (column < counts.size()) {
                const char ch = text[k];
                ++counts[column][ch == '-'   ? 5
                                 : ch == 'A' ? 0
                                 : ch == 'C' ? 1
                                 : ch == 'G' ? 2
                                 : ch == 'T' ? 3
                                             : 4];
            }
        }
    }
    return counts;
}

}  // namespace cap_test
