#pragma once

// What each tool input type (0 to 50) means: which test decides whether the tool's command is
// enabled, and how its input is prepared (the file format, the kind of molecule, how many).

#include <cstdint>
#include <optional>

namespace app {

// The molecule kinds of tool input.
enum ToolMoleculeKind : std::int32_t {
    toolKindCurrent = 0,  // the kind of the current input
    toolKindNucleotide = 1,
    toolKindProtein = 2,
};

struct ToolInputRule {
    enum class Check {
        always,       // the tool just runs
        oneSequence,  // exactly one molecule of the kind
        oneItem,      // exactly one molecule
        anyInput,     // the context gives input
        assembly,     // the explorer's current set is an assembly
        molecules,    // between the counts, the last of the kind
        never,        // molecule sets and special input: not offered by this program
    };
    enum class Prepare {
        nothing,
        sequence,     // one sequence as raw or FASTA text, range and strand chosen
        genBank,      // one molecule as a GenBank entry
        embl,         // one molecule as an EMBL entry
        document,     // the project file
        exchange,     // the current assembly as an exchange document
        fastaList,    // the molecules as FASTA entries in one file
        genBankList,  // ... as GenBank entries
        emblList,     // ... as EMBL entries
        never,
    };

    Check check = Check::always;
    Prepare prepare = Prepare::nothing;
    std::int32_t kind = toolKindNucleotide;
    bool translationAllowed = false;  // a nucleotide may go to a protein tool, translated
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;  // 0 = no limit
    bool fasta = false;        // sequence input as FASTA text rather than raw text
};

// The rule of the input type; nothing for types above 50 (never enabled, never run) and below 0.
std::optional<ToolInputRule> InputRuleFor(std::int32_t inputType);

}  // namespace app
