// Random, mutated and truncated archives never crash the reader: every outcome is a loaded
// object or one of the archive's two exceptions. The seed loads whole, no part of it does, and
// random text never does.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhArchiveException.h"
#include "moldata/archive/RhTokenizerException.h"
#include "tests/moldata/archive/ArchiveTestClasses.h"

namespace {

using namespace archive_test;

// Loads `bytes` as each kind of root the tests know; how many of them loaded.
int LoadEveryWay(const std::string& bytes) {
    int loaded = 0;
    const auto attempt = [&](auto&& read) {
        platform::MemFile file(bytes.data(), bytes.size());
        CRhArchive ar(file, CRhArchive::load);
        try {
            read(ar);
            ++loaded;
        } catch (const CRhArchiveException&) {
        } catch (const CRhTokenizerException&) {
        }
    };
    attempt([](CRhArchive& ar) {
        Holder h;
        ar.XObject(h, "Holder");
    });
    attempt([](CRhArchive& ar) {
        Container c;
        ar.XObject(c, "Container");
    });
    attempt([](CRhArchive& ar) {
        std::unique_ptr<CObject> p;
        ar.XObjectPtr(p);
        if (p != nullptr) {
            // Whatever was read writes again.
            platform::MemFile out;
            CRhArchive writer(out, CRhArchive::store);
            writer.XObjectPtr(p);
        }
    });
    attempt([](CRhArchive& ar) {
        CRhArchive::SharedObjectList list;
        ar.XObList(list, CRhArchive::shared, nullptr);
    });
    return loaded;
}

std::string Seed() {
    RegisterTestClasses();
    Holder h;
    h.text = "some text | with escapes \\ and more than twenty characters";
    h.bytes = {0, '|', '\r'};
    h.ints = {1, 2, 3};
    h.doubles = {0.5};
    h.strings = {"a", "b"};
    h.words = {1};
    h.dwords = {2};
    h.stringMap = {{"k", "v"}};
    h.objectMap["m"] = std::make_unique<Mark>();
    h.spot = std::make_unique<Spot>();
    h.any = std::make_unique<Spot>();
    h.objects.push_back(std::make_unique<Mark>());
    h.marks.push_back(std::make_unique<Spot>());
    h.array.push_back(std::make_unique<LongNamed>());
    return Write(h);
}

TEST(RhArchiveFuzz, TruncatedAndMutatedArchives) {
    const std::string seed = Seed();
    // The whole seed loads; a reader that refuses what it should read fails here.
    ASSERT_GT(LoadEveryWay(seed), 0);
    int prefixesLoaded = 0;
    for (std::size_t n = 0; n < seed.size(); ++n) {
        prefixesLoaded += LoadEveryWay(seed.substr(0, n)) > 0 ? 1 : 0;
    }
    // Every prefix is cut inside the object, which needs its end.
    EXPECT_EQ(prefixesLoaded, 0);
    int mutantsLoaded = 0;
    std::mt19937 rng(20261214);
    const std::string alphabet = "|\\\r\n\f0123456789:-objendnullrefdefver*String>Object";
    for (int round = 0; round < 20000; ++round) {
        std::string bytes = seed;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % (bytes.size() + 1);
            switch (rng() % 4) {
                case 0:
                    if (at < bytes.size()) {
                        bytes[at] = alphabet[rng() % alphabet.size()];
                    }
                    break;
                case 1:
                    bytes.insert(at, 1, alphabet[rng() % alphabet.size()]);
                    break;
                case 2:
                    if (at < bytes.size()) {
                        bytes.erase(at, 1 + rng() % 8);
                    }
                    break;
                default:
                    bytes.insert(at, 1, static_cast<char>(rng() & 0xFF));
                    break;
            }
        }
        mutantsLoaded += LoadEveryWay(bytes) > 0 ? 1 : 0;
    }
    // Edits in the text of a string or a number leave a readable archive; others break it.
    EXPECT_GT(mutantsLoaded, 0);
    EXPECT_LT(mutantsLoaded, 20000);
}

TEST(RhArchiveFuzz, RandomBytes) {
    RegisterTestClasses();
    std::mt19937 rng(7);
    const std::string alphabet = "|\\\r\n\f0123456789:-objendnullrefdefver*ABC";
    int randomLoaded = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string bytes(rng() % 200, '\0');
        for (char& c : bytes) {
            c = (rng() % 4 == 0) ? static_cast<char>(rng() & 0xFF)
                                 : alphabet[rng() % alphabet.size()];
        }
        bytes.insert(0, "\r\nobj|");
        randomLoaded += LoadEveryWay(bytes) > 0 ? 1 : 0;
    }
    // Random text is never a whole archive: a reader that takes broken text fails here.
    EXPECT_EQ(randomLoaded, 0);
}

}  // namespace
