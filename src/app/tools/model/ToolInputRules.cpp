/*
 * Maps a tool's input type number to the rule that says when the tool is enabled and how its input
 * is prepared. Single-input types are spelled out in a switch, with small helpers filling in the
 * shared fields. The list types are computed from a table in which each row covers three
 * consecutive numbers. Every type from 0 to 50 has a rule, and any other number gives none.
 */
#include "app/tools/model/ToolInputRules.h"

namespace app {

namespace {

using Check = ToolInputRule::Check;
using Prepare = ToolInputRule::Prepare;

ToolInputRule Sequence(std::int32_t kind, bool fasta) {
    // Translation is allowed for each of these rules, but it takes effect only where the kind is
    // protein and the input is a nucleotide.
    return {Check::oneSequence, Prepare::sequence, kind, true, 1, 1, fasta};
}

ToolInputRule Molecule(Prepare prepare, std::int32_t kind) {
    return {Check::oneSequence, prepare, kind, false, 1, 1, false};
}

ToolInputRule List(Prepare prepare, std::int32_t kind, std::int32_t minimum, std::int32_t maximum) {
    return {Check::molecules, prepare, kind, false, minimum, maximum, false};
}

}  // namespace

std::optional<ToolInputRule> InputRuleFor(std::int32_t type) {
    switch (type) {
        case 0:
        case 7:
            return ToolInputRule{};
        case 1:
        case 2:
        case 8:
            return Sequence(toolKindNucleotide, false);
        case 17:
            return Sequence(toolKindNucleotide, true);
        case 21:
            return Sequence(toolKindProtein, false);
        case 30:
            return Sequence(toolKindProtein, true);
        case 34:
            return Sequence(toolKindCurrent, false);
        case 35:
            return Sequence(toolKindCurrent, true);
        case 4:
        case 9:
            return Molecule(Prepare::genBank, toolKindNucleotide);
        case 5:
            // Unlike types 4 and 9, the enabling test here looks at the count alone and not at the
            // kind.
            return ToolInputRule{Check::oneItem, Prepare::genBank, toolKindNucleotide, false, 1, 1,
                                 false};
        case 22:
            return Molecule(Prepare::genBank, toolKindProtein);
        case 39:
            return Molecule(Prepare::genBank, toolKindCurrent);
        case 13:
            return Molecule(Prepare::embl, toolKindNucleotide);
        case 26:
            return Molecule(Prepare::embl, toolKindProtein);
        case 43:
            return Molecule(Prepare::embl, toolKindCurrent);
        case 6:
            return ToolInputRule{Check::anyInput, Prepare::document};
        case 47:
            return ToolInputRule{Check::assembly, Prepare::exchange};
        case 48:
        case 49:
        case 50:
            return ToolInputRule{Check::never, Prepare::never};
        default:
            break;
    }
    // The lists: per format three rows of kinds, each exactly two / one or more / two or more.
    struct ListRow {
        std::int32_t first;
        Prepare prepare;
        std::int32_t kind;
    };
    static constexpr ListRow kRows[] = {
        {18, Prepare::fastaList, toolKindNucleotide},
        {31, Prepare::fastaList, toolKindProtein},
        {36, Prepare::fastaList, toolKindCurrent},
        {10, Prepare::genBankList, toolKindNucleotide},
        {23, Prepare::genBankList, toolKindProtein},
        {40, Prepare::genBankList, toolKindCurrent},
        {14, Prepare::emblList, toolKindNucleotide},
        {27, Prepare::emblList, toolKindProtein},
        {44, Prepare::emblList, toolKindCurrent},
    };
    // Type 3 is handled as 19, the nucleotide FASTA list of one or more.
    if (type == 3) {
        type = 19;
    }
    // The distance from a row's first number picks the count limits, where a maximum of 0 means no
    // limit. Type 28 is 1 above 27, so it is the EMBL list of one or more proteins. The rows must
    // not overlap, since the first match wins, nor reuse a number the switch above already
    // answers.
    for (const ListRow& row : kRows) {
        switch (type - row.first) {
            case 0:
                return List(row.prepare, row.kind, 2, 2);
            case 1:
                return List(row.prepare, row.kind, 1, 0);
            case 2:
                return List(row.prepare, row.kind, 2, 0);
            default:
                break;
        }
    }
    return std::nullopt;
}

}  // namespace app
