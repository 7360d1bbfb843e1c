/*
 * Opens objects one by one through a callback, asking an optional progress before each; its first
 * refusal ends the run with the count so far.
 */
#include "explorer/model/ObjectOpening.h"

namespace explorer {

int OpenEach(const std::vector<CObjInfo>& objects, const std::function<void(const CObjInfo&)>& open,
             OpenProgress* progress) {
    const int count = static_cast<int>(objects.size());
    int opened = 0;
    for (const CObjInfo& object : objects) {
        if (progress != nullptr && !progress->BeforeWindow(object, opened, count)) {
            break;
        }
        open(object);
        ++opened;
    }
    return opened;
}

}  // namespace explorer
