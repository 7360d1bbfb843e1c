#pragma once

// The integer edits of the program's dialogs: the whole text, blanks around it allowed, read as
// a 32-bit integer in the C convention whatever the user's locale, with the messages the user
// sees when it is not one or lies outside the field's range.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Result.h"

namespace explorer {

// The text without the blanks (spaces and tabs) around it.
std::string_view WithoutDialogBlanks(std::string_view text);

// The whole text as an integer ("+5" and "-5" included); nothing when it is not one.
std::optional<std::int32_t> ParseDialogInteger(std::string_view text);

// The integer of the text within minimum..maximum; the reason is "Please enter an integer." or
// "Please enter an integer between 1 and 100.".
platform::Result<std::int32_t> TakeDialogInteger(std::string_view text, std::int32_t minimum,
                                                 std::int32_t maximum);
// Any integer.
platform::Result<std::int32_t> TakeDialogInteger(std::string_view text);

}  // namespace explorer
