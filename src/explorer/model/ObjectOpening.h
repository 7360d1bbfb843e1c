#pragma once

// The explorer's Open on several objects: their windows open one after the other, and a
// progress hears of each window before it opens and may stop the run there (the user cancelled
// a long open); the windows already open stay. The objects are copies: the program paints and
// hears its events between windows, and the list they were selected in may be made anew
// meanwhile.

#include <functional>
#include <vector>

#include "records/explorer/ObjInfo.h"

namespace explorer {

class OpenProgress {
public:
    virtual ~OpenProgress() = default;
    // Before the window of the object, the `done`th of `count` (counted from 0), opens; false
    // stops the run there.
    virtual bool BeforeWindow(const CObjInfo& object, int done, int count) = 0;
};

// Opens each object in order through `open` while the progress (may be null) lets the run go
// on; the number of objects opened.
int OpenEach(const std::vector<CObjInfo>& objects, const std::function<void(const CObjInfo&)>& open,
             OpenProgress* progress);

}  // namespace explorer
