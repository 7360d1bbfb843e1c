/*
 * Maps object type numbers to the program's images, by name, as a single icon, or as a table
 * indexed by type number. The name lookup is the one place where types are told apart, and the two
 * icon functions build on it.
 */
#include "explorer/ObjectIcons.h"

#include "records/explorer/ObjInfo.h"
#include "resources/ProgramImages.h"

namespace explorer {

std::string_view ObjectTypeImageName(std::int32_t type) {
    switch (type) {
        case objMainSet:
            return "object-project";
        case objAssembly:
            return "object-assembly";
        case objFragmentInContig:
            return "object-read-included";
        case objFragmentUnassembled:
            return "object-read-unassembled";
        case objFragmentNotParticipated:
            return "object-read-idle";
        case objContig:
        case objContigItem:
            return "object-contig";
        default:
            return "object-read";
    }
}

QIcon ObjectTypeIcon(std::int32_t type) {
    return resources::OwnImage(ObjectTypeImageName(type));
}

std::vector<QIcon> ObjectTypeIcons() {
    std::vector<QIcon> icons;
    // Runs over the numbers without gaps, so that icons[type] is the image of that type; unknown
    // numbers get the read's image.
    for (std::int32_t type = 0; type <= objContigItem; ++type) {
        icons.push_back(ObjectTypeIcon(type));
    }
    return icons;
}

}  // namespace explorer
