#include "seqdialogs/model/FragmentNames.h"

#include "explorer/model/ExplorerColumns.h"
#include "sequencing/project/KySeqProject.h"

namespace seqdialogs {

namespace {

std::optional<NameRefusal> CheckNewName(const std::string& name) {
    std::string reason = CheckNewObjectName(name);
    if (reason.empty()) {
        return std::nullopt;
    }
    return NameRefusal{std::move(reason), kNewObjectNameCaption};
}

}  // namespace

std::optional<NameRefusal> CheckSaveAsName(const CKySeqProject* project, const std::string& name) {
    if (auto refusal = CheckNewName(name)) {
        return refusal;
    }
    if (project != nullptr && project->FindFragmentByName(name, true) != nullptr) {
        return NameRefusal{kFragmentNameTaken, {}};
    }
    return std::nullopt;
}

std::optional<NameRefusal> CheckEditedName(const CKySeqProject* project, std::int32_t type,
                                           const std::string& openingName,
                                           const std::string& name) {
    if (name == openingName) {
        return std::nullopt;
    }
    if (auto refusal = CheckNewName(name)) {
        return refusal;
    }
    return CheckUniqueItemName(project, type, openingName, name);
}

}  // namespace seqdialogs
