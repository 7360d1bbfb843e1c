#pragma once

// The buttons, icon and default button of a message box, and the button the user pressed, with
// the numbers the program's messages have always used, so that a type may travel as one integer
// (`MessageBoxType::FromFlags`) through interfaces that take one.

#include <cstdint>

namespace platform {

enum class MessageButtons : std::uint32_t {
    Ok = 0x0,
    OkCancel = 0x1,
    AbortRetryIgnore = 0x2,
    YesNoCancel = 0x3,
    YesNo = 0x4,
    RetryCancel = 0x5,
};

enum class MessageIcon : std::uint32_t {
    None = 0x00,
    Stop = 0x10,
    Question = 0x20,
    Exclamation = 0x30,
    Information = 0x40,
};

enum class MessageAnswer : std::int32_t {
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
};

struct MessageBoxType {
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    // Which button has the focus: 0 for the first, 1 for the second, 2 for the third.
    int defaultButton = 0;

    // The type of an integer of button (0x0F), icon (0xF0) and default-button (0xF00) bits;
    // values outside those the program uses become the plain OK box, no icon and the first
    // button. Other bits are ignored.
    static constexpr MessageBoxType FromFlags(std::uint32_t flags) {
        MessageBoxType type;
        const std::uint32_t buttons = flags & 0x0Fu;
        if (buttons <= static_cast<std::uint32_t>(MessageButtons::RetryCancel)) {
            type.buttons = static_cast<MessageButtons>(buttons);
        }
        const std::uint32_t icon = flags & 0xF0u;
        if (icon <= static_cast<std::uint32_t>(MessageIcon::Information)) {
            type.icon = static_cast<MessageIcon>(icon);
        }
        const std::uint32_t defaultButton = (flags & 0xF00u) >> 8;
        if (defaultButton <= 2) {
            type.defaultButton = static_cast<int>(defaultButton);
        }
        return type;
    }

    constexpr std::uint32_t Flags() const {
        return static_cast<std::uint32_t>(buttons) | static_cast<std::uint32_t>(icon) |
               (static_cast<std::uint32_t>(defaultButton) << 8);
    }

    friend constexpr bool operator==(const MessageBoxType&, const MessageBoxType&) = default;
};

}  // namespace platform
