/*
 * Turns a cause number, a class path and a detail into the single message of an archive error, and
 * keeps the three parts for separate access.
 */
#include "moldata/archive/RhArchiveException.h"

#include <array>

namespace {

// Indexed by the cause number, so order and length must follow the Cause enum: 13, badListCount,
// picks "Invalid number of list elements in archive."
constexpr std::array<const char*, 25> causeTexts = {
    "No error message available.",
    "Bad Archive.",
    "Bad Class. Expected:",
    "Write only",
    "Read only",
    "Close error on read:",
    "Bad TAG_OBJECT:",
    "Bad label (read/expect):",
    "Class not found:",
    "No current class.",
    "Can't create class ",
    "Not implemented yet",
    "XMember parameter is out of limits.",
    "Invalid number of list elements in archive.",
    "Invalid number of list elements in archive. Last element:",
    "More array elements than expected.",
    "Invalid number of elements in CMapStringToString. Last key/element:",
    "Invalid number of elements in CMap. Last key:",
    "Invalid shared reference.",
    "Invalid shared definition.",
    "Unexpected sharing: expecting ",
    "Cannot clone the object starting with tag ",
    "Cannot skip the object starting with tag ",
    "Unsupported version tag",
    "Not implemented.",
};

}  // namespace

// The base class is built first, so the message copies the strings before the member initialisers
// move them away.
CRhArchiveException::CRhArchiveException(int cause, std::string classPath, std::string detail)
    : CException(std::string(CauseText(cause)) + ' ' + detail + " (" + classPath + ")"),
      cause_(cause),
      classPath_(std::move(classPath)),
      detail_(std::move(detail)) {}

const char* CRhArchiveException::CauseText(int cause) {
    // A number outside the table gets text 0, while cause_ still keeps the number as given.
    if (cause < 0 || cause >= static_cast<int>(causeTexts.size())) {
        return causeTexts[0];
    }
    return causeTexts[static_cast<std::size_t>(cause)];
}
