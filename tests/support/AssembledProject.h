#pragma once

// A project of real reads with a tree of assemblies, for tests that show or print a project
// tree. It is built by the sequencing suite's support library: a suite that uses it links
// sequencing_tests_support.

#include <cstddef>
#include <functional>
#include <memory>

class CKyContig;
class CKySeqProject;

namespace test_support {

class AssembledProject {
public:
    virtual ~AssembledProject() = default;
    virtual CKySeqProject& project() = 0;
};

// The twenty reads of the mutations folder (forward and reverse reads of ten patients)
// imported into a new project and assembled with the assembly engine, `rounds` times: each
// round is a run over all twenty reads from the main set ("Assembly n") and, under it, one run
// per patient over its two reads ("Assembly n.1" to "Assembly n.10"). The tree then has
// 1 + 11 × rounds nodes. Null when a run fails; reads that cannot be read stop the case
// (tests/support/TestDataFolder.h).
std::unique_ptr<AssembledProject> AssembleMutationProject(int rounds);

// The first `count` of the same reads (the forward and reverse reads of the first patients)
// imported and assembled once from the main set into "Assembly 1" by the engine on the calling
// thread alone (it starts no thread). Null when the run fails; reads that cannot be read stop
// the case.
std::unique_ptr<AssembledProject> AssembleFirstMutationReads(std::size_t count);

// The twenty reads, each changed by `prepare` once the project holds them all (as a user
// trims them first), assembled once from the main set into "Assembly 1" by the engine on the
// calling thread alone (it starts no thread). Null when the run fails; reads that cannot be
// read stop the case.
std::unique_ptr<AssembledProject> AssemblePreparedMutationReads(
    const std::function<void(CKySeqProject&)>& prepare);

// The first contig of "Assembly 1"; null when there is none.
CKyContig* FirstAssembledContig(AssembledProject& assembled);

}  // namespace test_support
