/*
 * Runs the general name rules before looking for a clash, so a malformed name gets the rule's
 * message even if it is also taken.
 */
#include "seqdialogs/model/FragmentNames.h"

#include "sequencing/project/KySeqProject.h"

namespace seqdialogs {

NameStatus CheckSaveAsName(const CKySeqProject* project, const std::string& name) {
    if (NameStatus rule = CheckNewObjectName(name); !rule) {
        return rule;
    }
    if (project != nullptr && project->FindFragmentByName(name, true) != nullptr) {
        return NameRefusal{kFragmentNameTaken, {}};
    }
    return platform::Done{};
}

NameStatus CheckEditedName(const CKySeqProject* project, std::int32_t type,
                           const std::string& openingName, const std::string& name) {
    // An unchanged name skips both checks, so an object whose name breaks the rules can still have
    // its description or comment edited.
    if (name == openingName) {
        return platform::Done{};
    }
    if (NameStatus rule = CheckNewObjectName(name); !rule) {
        return rule;
    }
    return CheckUniqueItemName(project, type, openingName, name);
}

}  // namespace seqdialogs
