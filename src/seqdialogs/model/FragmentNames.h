#pragma once

// The names the fragment window's Save As and Edit dialogs accept. Save As takes a name only
// when a rename could give it (not empty, none of | " \ $, no blanks around it) and no project
// fragment has it; Edit keeps an unchanged name as it is and checks a changed one as a rename.

#include <cstdint>
#include <string>

#include "sequencing/project/ObjectNames.h"

class CKySeqProject;

namespace seqdialogs {

// The message shown when Save As meets a name a project fragment has.
inline constexpr const char* kFragmentNameTaken = "The fragment with such a name already exists";

// Whether Save As takes the name, or why it refuses it. A taken name's refusal has no caption
// of its own (the program's message box).
NameStatus CheckSaveAsName(const CKySeqProject* project, const std::string& name);

// Whether the Edit dialog takes the new name of an object of the explorer type (fragment or
// contig) that opened as `openingName`, or why it refuses it.
NameStatus CheckEditedName(const CKySeqProject* project, std::int32_t type,
                           const std::string& openingName, const std::string& name);

}  // namespace seqdialogs
