/*
 * Drives a trace reader through eight reads in a fixed order, each filling its own part of the
 * caller's TraceRead, and reports the outcome as a single Step.
 */
#include "tests/sequencing/traces/TraceTestSupport.h"

namespace trace_test {

Step ReadTrace(CKyChromoFile& reader, TraceRead& out, bool stopAtFailure) {
    Step failed = Step::all;
    auto step = [&](Step s, bool ok) {
        if (!ok && failed == Step::all) {
            failed = s;
        }
        // True keeps the && chain going, so without stopAtFailure a failed read still lets the
        // later ones run.
        return ok || !stopAtFailure;
    };
    (void)(step(Step::name, reader.ReadName(out.name)) &&
           step(Step::sequences, reader.ReadSequences(out.edited, out.original)) &&
           step(Step::chromData, reader.ReadChromData(out.chrom)) &&
           step(Step::comment, reader.ReadComment(out.gel)) &&
           step(Step::runStart, reader.ReadRunStart(out.start)) &&
           step(Step::runStop, reader.ReadRunStop(out.stop)) &&
           step(Step::signal, reader.ReadSignalStrengths(out.signal)) &&
           step(Step::spacing, reader.ReadSpacing(out.spacing)));
    return failed;
}

}  // namespace trace_test
