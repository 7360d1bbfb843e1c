#pragma once

// The names the fragment window's Save As and Edit dialogs accept. Save As takes a name only
// when a rename could give it (not empty, none of | " \ $, no blanks around it) and no project
// fragment has it; Edit keeps an unchanged name as it is and checks a changed one as a rename.

#include <cstdint>
#include <optional>
#include <string>

#include "explorer/model/ObjectRules.h"

class CKySeqProject;

namespace seqdialogs {

// The message shown when Save As meets a name a project fragment has.
inline constexpr const char* kFragmentNameTaken = "The fragment with such a name already exists";

// Why Save As refuses the name; nothing when it takes it. A taken name's refusal has no caption
// of its own (the program's message box).
std::optional<NameRefusal> CheckSaveAsName(const CKySeqProject* project, const std::string& name);

// Why the Edit dialog refuses the new name of an object of the explorer type (fragment or
// contig) that opened as `openingName`; nothing when it takes it.
std::optional<NameRefusal> CheckEditedName(const CKySeqProject* project, std::int32_t type,
                                           const std::string& openingName, const std::string& name);

}  // namespace seqdialogs
