#pragma once

// What a contig and its placements look up in the project that holds them: the project's
// reads, the contigs of its assemblies, and the format version the project was read in. The
// project implements it; a contig reads it from the archive's context while it is being read,
// and takes it as an argument everywhere else.

#include <memory>
#include <string>
#include <vector>

#include "sequencing/fragment/KySeqFragPos.h"

class CKyContig;
class CKySeqFrag;

class ContigSources {
public:
    virtual ~ContigSources() = default;

    // The project read whose id text equals the placement's; null when none has.
    virtual CKySeqFrag* FindFragmentForPlacement(const CKySeqFragPos& placement) const = 0;
    // The project read of each placement, in the placements' order: what
    // FindFragmentForPlacement gives for each. A project with many reads finds them all in one
    // pass over its reads.
    virtual std::vector<CKySeqFrag*> FindFragmentsForPlacements(
        const std::vector<std::unique_ptr<CKySeqFragPos>>& placements) const {
        std::vector<CKySeqFrag*> reads;
        reads.reserve(placements.size());
        for (const auto& placement : placements) {
            reads.push_back(FindFragmentForPlacement(*placement));
        }
        return reads;
    }
    // A read with that id text: with `projectFirst` the project's list is searched first, then
    // the reads of the assemblies; without it only the assemblies'. Null when none has it.
    virtual CKySeqFrag* FindFragmentById(const std::string& id, bool projectFirst) const = 0;
    // A contig anywhere in the project; null when none has the id text.
    virtual CKyContig* FindContigById(const std::string& id) const = 0;
    // The format version of the project: its file's while it is read, else the current one.
    virtual float GetVersion() const = 0;
};
