/*
 * Ties archive class names to the C++ classes stored under them, once per process. Records carry
 * these names, so changing one would cut off files already written with it.
 */
#include "records/seqviewer/SeqviewerArchiveClasses.h"

#include <mutex>

#include "moldata/archive/RhClassRegistry.h"
#include "records/seqviewer/AnlzPropList.h"
#include "records/seqviewer/Signal.h"

void RegisterSeqviewerArchiveClasses() {
    static std::once_flag once;
    // Later calls return without registering again.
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
