/*
 * Builds a selection once, as a constant block of object pointers and their common type that
 * copies share. An empty list makes no block, so a null pointer and an empty selection mean the
 * same.
 */
#include "explorer/model/ObjectSelection.h"

#include <algorithm>

#include "records/explorer/ObjInfo.h"

namespace explorer {

namespace {

std::int32_t CommonTypeOf(const ObjectSelection::Items& objects) {
    if (objects.empty()) {
        return 0;
    }
    const std::int32_t first = objects.front()->m_type;
    const bool same = std::all_of(objects.begin(), objects.end(), [first](const CObjInfo* object) {
        return object->m_type == first;
    });
    return same ? first : 0;
}

}  // namespace

ObjectSelection::ObjectSelection(Items objects) {
    if (objects.empty()) {
        return;
    }
    // Found before the list is moved into the block, as the moved-from vector can no longer be
    // relied on.
    const std::int32_t common = CommonTypeOf(objects);
    shared_ = std::make_shared<const Shared>(Shared{std::move(objects), common});
}

ObjectSelection::ObjectSelection(std::initializer_list<const CObjInfo*> objects)
    : ObjectSelection(Items(objects)) {}

const ObjectSelection::Items& ObjectSelection::Objects() const {
    // Static, so the returned reference outlives the call.
    static const Items none;
    return shared_ ? shared_->objects : none;
}

}  // namespace explorer
