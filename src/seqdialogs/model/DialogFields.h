#pragma once

// The whole-number fields of the fragment window's dialogs: what a field's text must hold, and
// the message that refuses it ("Please enter an integer.", "Please enter a positive integer.",
// "Please enter an integer between 1 and 300.").

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace seqdialogs {

// A field of signed or of unsigned 32-bit whole numbers within minimum..maximum.
struct WholeNumberField {
    bool isUnsigned = false;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
};

// The number the text holds (blanks around it and a leading "+" allowed); the message when it
// holds none of the field's kind or one outside its range.
platform::Result<std::int64_t> TakeWholeNumber(const WholeNumberField& field,
                                               std::string_view text);

}  // namespace seqdialogs
