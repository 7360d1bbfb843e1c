/*
 * Ties archive class names to the viewer's record types, so that the registry knows them by these
 * strings.
 */
#include "seqviewer/records/SeqviewerArchiveClasses.h"

#include <mutex>

#include "moldata/archive/RhClassRegistry.h"
#include "seqviewer/records/AnlzPropList.h"
#include "seqviewer/records/Signal.h"

void RegisterSeqviewerArchiveClasses() {
    static std::once_flag once;
    // Later calls do nothing, and a concurrent one waits until the first has registered every
    // class.
    std::call_once(once, [] {
        RegisterArchiveClass<SequenceViewer::CSignal>("Signal");
        RegisterArchiveClass<CAnlzPropList>("AnlzPropList");
        RegisterArchiveClass<CAnlzFontNameItem>("AnlzFontNameItem");
        RegisterArchiveClass<CAnlzFontMaskItem>("AnlzFontMaskItem");
        RegisterArchiveClass<CAnlzFontColorItem>("AnlzFontColorItem");
        RegisterArchiveClass<CAnlzFontSizeItem>("AnlzFontSizeItem");
        RegisterArchiveClass<CAnlzXLATItem>("AnlzXLATItem");
    });
}
