/*
 * Exercises two things: a registry that hands out message ids by name, and the conversion of
 * message box flags into buttons, icon and default button. The registry is tested alone, from four
 * threads at once, and filled to its limit. The flags are taken apart and put together again, and
 * flags with unknown parts are compared with a default box.
 */
#include "platform/Message.h"
#include "platform/MessageBoxType.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

using platform::MessageBoxType;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageRegistry;

TEST(MessageRegistry, ANameAlwaysGetsItsOwnIdCaseIgnored) {
    MessageRegistry registry;
    const auto menuChange = registry.Register("WM_MENUCHANGE");
    const auto progress = registry.Register("WM_CAP_INPROGRESS");
    EXPECT_GE(menuChange, MessageRegistry::FirstId);
    EXPECT_NE(menuChange, progress);
    EXPECT_EQ(registry.Register("wm_menuchange"), menuChange);
    // 0 means no id; it lies outside the range that starts at FirstId.
    EXPECT_EQ(registry.Register(""), 0u);
}

TEST(MessageRegistry, ThreadsRegisteringTheSameNamesGetTheSameIds) {
    MessageRegistry registry;
    const std::vector<std::string> names = {"WM_CAP_INPROGRESS", "WM_CAP_SUCCESS", "WM_CAP_FAILURE",
                                            "WM_MENUCHANGE"};
    std::vector<std::vector<platform::MessageId>> ids(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < ids.size(); ++t) {
        // t is captured by value because the loop changes it while the threads run. Each thread
        // appends to its own ids[t], and ids has its full size beforehand, so the registry is the
        // one object they share.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 100; ++round) {
                for (const auto& name : names) {
                    ids[t].push_back(registry.Register(name));
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Each list holds 400 ids, 100 rounds of four names in the same order, so equal lists mean
    // equal ids per name.
    for (const auto& seen : ids) {
        EXPECT_EQ(seen, ids[0]);
    }
    EXPECT_EQ(std::set<platform::MessageId>(ids[0].begin(), ids[0].end()).size(), names.size());
}

TEST(MessageRegistry, AFullTableGivesNoId) {
    MessageRegistry registry;
    // Both ends of the range are usable, hence the + 1.
    const auto capacity = MessageRegistry::LastId - MessageRegistry::FirstId + 1;
    for (platform::MessageId i = 0; i < capacity; ++i) {
        ASSERT_NE(registry.Register("m" + std::to_string(i)), 0u);
    }
    EXPECT_EQ(registry.Register("one too many"), 0u);
    // A full table still answers for names it knows; m0 came first and holds the first id.
    EXPECT_EQ(registry.Register("m0"), MessageRegistry::FirstId);
}

TEST(MessageBoxType, FlagsOfTheProgramsMessagesRoundTrip) {
    struct Case {
        std::uint32_t flags;
        MessageButtons buttons;
        MessageIcon icon;
        int defaultButton;
    };
    // 0x115 is 0x5 for the buttons, 0x10 for the icon and 0x100 for the second button, which
    // counts as 1 because defaultButton starts at 0.
    const Case cases[] = {
        {0x000, MessageButtons::Ok, MessageIcon::None, 0},
        {0x004, MessageButtons::YesNo, MessageIcon::None, 0},
        {0x024, MessageButtons::YesNo, MessageIcon::Question, 0},
        {0x033, MessageButtons::YesNoCancel, MessageIcon::Exclamation, 0},
        {0x115, MessageButtons::RetryCancel, MessageIcon::Stop, 1},
        {0x242, MessageButtons::AbortRetryIgnore, MessageIcon::Information, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const auto type = MessageBoxType::FromFlags(c.flags);
        EXPECT_EQ(type.buttons, c.buttons);
        EXPECT_EQ(type.icon, c.icon);
        EXPECT_EQ(type.defaultButton, c.defaultButton);
        EXPECT_EQ(type.Flags(), c.flags);
    }
}

TEST(MessageBoxType, UnknownBitsGiveThePlainBox) {
    // Button set 6, the user icon 0x80, the fourth default button 0x300, the modality bits.
    const auto type = MessageBoxType::FromFlags(0x2000 | 0x300 | 0x80 | 0x6);
    EXPECT_EQ(type, MessageBoxType{});
}

}  // namespace
