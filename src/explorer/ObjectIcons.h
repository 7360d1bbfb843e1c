#pragma once

// The images of the explorer's object kinds, one for each: the main set (a project), an
// assembly, a read, a read placed in a contig, a read the run left out, a read that took no part
// in the run, and a contig. The list, the set tree and the property sheets show them.

#include <QIcon>
#include <cstdint>
#include <string_view>
#include <vector>

namespace explorer {

// The name of the program's image of the object type; a read's for a type of no kind of its own.
std::string_view ObjectTypeImageName(std::int32_t type);
// The image of the object type.
QIcon ObjectTypeIcon(std::int32_t type);
// The images by type number, from 0 to the highest type, as the list and the tree take them.
std::vector<QIcon> ObjectTypeIcons();

}  // namespace explorer
