// Random roads through the program's windows: seeded sequences of a user's actions on the twenty
// mutation reads, each box answered at random, run through the program's real windows and checked
// after every step by the road's own record of what its user did (tests/program/roads/, whose
// walker's header says what is checked). A failing road prints its seed and its steps, each
// written out as a road kept below holds it, so that a fault it found is kept as a list of steps
// that a change of the random choices leaves as it is. QV_RANDOM_ROADS_SEED chooses the first
// seed and QV_RANDOM_ROADS_COUNT the number of sequences, shared among the shards (the cases of
// the suite, which CTest runs side by side).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/program/roads/RoadWalker.h"

namespace random_window_roads_test {

using roads::Act;
using roads::Step;

// The sequences CI runs, shared among the shards; each sequence has kSteps steps.
constexpr int kDefaultSequences = 200;
constexpr std::uint32_t kDefaultFirstSeed = 1;
constexpr int kShards = 6;
constexpr int kSteps = 12;

int EnvironmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    return std::atoi(text);
}

// Runs the road of the seed, adding what it did to `tally`; a failure names it, with its steps
// and how to replay it alone.
void RunRoad(std::uint32_t seed, roads::Walker::Tally& tally) {
    roads::Walker walker(seed);
    ASSERT_TRUE(walker.Start()) << "seed " << seed;
    for (int step = 1; step <= kSteps; ++step) {
        if (!walker.RandomStep(step)) {
            FAIL() << "the road of seed " << seed << " failed at step " << step
                   << "; it replays alone with QV_RANDOM_ROADS_SEED=" << seed
                   << " QV_RANDOM_ROADS_COUNT=1:\n"
                   << walker.Steps();
        }
    }
    tally.Add(walker.Counts());
}

// How often the shard's roads took each action and gave each reply, as the test's output shows
// it.
void PrintTally(int shard, int roadsWalked, const roads::Walker::Tally& tally) {
    std::ostringstream text;
    text << "shard " << shard << ": " << roadsWalked << " roads of " << kSteps << " steps;";
    for (const auto& [act, count] : tally.acts) {
        text << " " << roads::ActName(act) << " " << count;
    }
    text << "; replies";
    for (const auto& [reply, count] : tally.replies) {
        text << " " << reply << " " << count;
    }
    std::cout << text.str() << std::endl;
}

// --- The shards ----------------------------------------------------------------------------------

class RandomWindowRoads : public ::testing::TestWithParam<int> {};

TEST_P(RandomWindowRoads, KeepEveryEditAndEveryWindowTrue) {
    const int shard = GetParam();
    const auto first =
        static_cast<std::uint32_t>(EnvironmentNumber("QV_RANDOM_ROADS_SEED", kDefaultFirstSeed));
    const int count = EnvironmentNumber("QV_RANDOM_ROADS_COUNT", kDefaultSequences);
    ASSERT_FALSE(roads::BaseProjectPath().empty());
    roads::Walker::Tally tally;
    int walked = 0;
    for (int sequence = shard; sequence < count && !HasFailure(); sequence += kShards) {
        RunRoad(first + static_cast<std::uint32_t>(sequence), tally);
        ++walked;
    }
    PrintTally(shard, walked, tally);
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomWindowRoads, ::testing::Range(0, kShards),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "Shard" + std::to_string(param.param);
                         });

// --- The roads that found faults -----------------------------------------------------------------

// A road that found a fault, kept as its steps written out (with the objects' keys in the project
// every road starts from), so that it replays as it did whatever the random choices become.
struct FoundRoad {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const FoundRoad& road, std::ostream* out) {
    *out << road.name;
}

const FoundRoad kFoundRoads[] = {
    // Reads assembled below Assembly 2, then a second start hands the project's own file over,
    // Yes to its save question: the program read the file before it wrote the project into it,
    // and opened the project as it was before the assembly.
    {"HandedOwnFileAfterItsSave",
     {
         {Act::assemble, {11, 7}, 65, 0, ""},
         {Act::handedProject, {}, 0, 0, "Y"},
     }},
    // A GenBank read with a functional map added and opened, a viewing option changed ("*"),
    // then a letter typed, No to the map's warning: the window turned read-only and dropped the
    // option's change, its "*" and its close question with it.
    {"MapWarningNoAfterAViewingOption",
     {
         {Act::addFragments, {}, 0, 20, ""},
         {Act::openRead, {78}, 0, 0, ""},
         {Act::viewOptionInRead, {78}, 0, 1, ""},
         {Act::typeIntoRead, {78}, 10, 0, "N"},
         {Act::closeRead, {78}, 0, 0, "N"},
     }},
    // Two reads of the assemblies deleted together, Yes to each one's question: after the first
    // read went with its assemblies, the list still held its entry while the second read's
    // question was up, and painted it; and the place the list kept while it was filled anew was
    // taken through the selected rows' objects, the deleted read's entry among them (both reads
    // of freed memory under the sanitizers).
    {"DeleteOfTwoAssembledReads",
     {
         {Act::deleteRead, {19, 11}, 0, 0, "YY"},
     }},
    // A letter typed into a read's row in the contig window of Assembly 1.1, the read's own window
    // opened, then Dismiss Assembly on Assembly 1 from the set tree's context menu, Yes to the
    // contig window's question: its save took Assembly 1 away, and the explorer's commands, brought
    // up to date while the read window's reload was told, read the set the menu had been opened on
    // (a read of freed memory under the sanitizers).
    {"DismissOfAnAssemblyThatTheSaveBelowTakesAway",
     {
         {Act::openContig, {65}, 0, 0, ""},
         {Act::typeIntoReadRow, {65, 11}, 6439, 0, "y"},
         {Act::openRead, {11}, 0, 0, ""},
         {Act::dismissAssembly, {42}, 0, 0, "YYO"},
     }},
};

class RandomWindowRoadsFound : public ::testing::TestWithParam<FoundRoad> {};

TEST_P(RandomWindowRoadsFound, KeepEveryEditAndEveryWindowTrue) {
    ASSERT_FALSE(roads::BaseProjectPath().empty());
    roads::Walker walker(std::nullopt);
    ASSERT_TRUE(walker.Start());
    int number = 0;
    for (const Step& step : GetParam().steps) {
        if (!walker.GivenStep(++number, step)) {
            FAIL() << "the road failed at step " << number << ":\n" << walker.Steps();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, RandomWindowRoadsFound, ::testing::ValuesIn(kFoundRoads),
                         [](const ::testing::TestParamInfo<FoundRoad>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace random_window_roads_test
