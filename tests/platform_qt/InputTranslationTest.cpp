/*
 * Checks how Qt's key codes, keyboard modifiers and slider actions are turned into the shared
 * types of the platform namespace. Each test walks a table of inputs and expected results in one
 * loop, without a widget, an event or state shared between tests, so a new mapping needs just a
 * new row. The translated values are also passed on to LetterOf, Command and EndsAsThumb, which
 * ties the translation to what is later derived from it.
 */
#include "platform/qt/InputTranslation.h"

#include <gtest/gtest.h>

#include <QAbstractSlider>

#include <optional>

namespace {

using platform::NavKey;
using platform::ScrollCode;

TEST(InputTranslation, QtKeysBecomeTheSharedKeys) {
    struct Case {
        int qtKey;
        NavKey key;
    };
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, so both tab keys must give the same
    // code. Letters are expected as the code of their capital, 'A' to 'Z'.
    const Case cases[] = {
        {Qt::Key_PageUp, NavKey::pageUp},
        {Qt::Key_PageDown, NavKey::pageDown},
        {Qt::Key_End, NavKey::end},
        {Qt::Key_Home, NavKey::home},
        {Qt::Key_Left, NavKey::left},
        {Qt::Key_Up, NavKey::up},
        {Qt::Key_Right, NavKey::right},
        {Qt::Key_Down, NavKey::down},
        {Qt::Key_Tab, NavKey::tab},
        {Qt::Key_Backtab, NavKey::tab},
        {Qt::Key_Insert, NavKey::insert},
        {Qt::Key_Delete, NavKey::del},
        {Qt::Key_Backspace, NavKey::backspace},
        {Qt::Key_Space, NavKey::space},
        {Qt::Key_BracketLeft, NavKey::openBracket},
        {Qt::Key_BracketRight, NavKey::closeBracket},
        {Qt::Key_Shift, NavKey::shift},
        {Qt::Key_Control, NavKey::control},
        {Qt::Key_A, static_cast<NavKey>('A')},
        {Qt::Key_Z, static_cast<NavKey>('Z')},
        // Keys no control reads through the shared codes.
        {Qt::Key_Return, NavKey::none},
        {Qt::Key_Enter, NavKey::none},
        {Qt::Key_Escape, NavKey::none},
        {Qt::Key_F2, NavKey::none},
        {Qt::Key_0, NavKey::none},
        {Qt::Key_Minus, NavKey::none},
        {Qt::Key_Menu, NavKey::none},
        {Qt::Key_Alt, NavKey::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::qt::KeyOf(c.qtKey), c.key) << std::hex << c.qtKey;
    }
    // G is not in the table, so this also tries a letter between the two ends. A key that is no
    // letter gives '\0'.
    EXPECT_EQ(platform::LetterOf(platform::qt::KeyOf(Qt::Key_G)), 'G');
    EXPECT_EQ(platform::LetterOf(platform::qt::KeyOf(Qt::Key_Left)), '\0');
}

TEST(InputTranslation, ModifiersAreReadEachAlone) {
    struct Case {
        Qt::KeyboardModifiers held;
        platform::KeyModifiers modifiers;
        bool command;  // a menu's or a shortcut's key, never text
    };
    // The flags stand in the order shift, control, alt, meta. Qt adds KeypadModifier for keys of
    // the numeric pad; it must leave no trace, so Shift+Control+Keypad gives just the first two
    // flags.
    const Case cases[] = {
        {Qt::NoModifier, {false, false, false, false}, false},
        {Qt::ShiftModifier, {true, false, false, false}, false},
        {Qt::ControlModifier, {false, true, false, false}, true},
        {Qt::AltModifier, {false, false, true, false}, true},
        {Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier,
         {true, true, false, false},
         true},
        {Qt::MetaModifier, {false, false, false, true}, true},
        {Qt::KeypadModifier, {false, false, false, false}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::qt::ModifiersOf(c.held), c.modifiers) << c.held.toInt();
        EXPECT_EQ(platform::qt::ModifiersOf(c.held).Command(), c.command) << c.held.toInt();
    }
}

TEST(InputTranslation, SliderActionsBecomeScrollCodes) {
    struct Case {
        int action;
        std::optional<ScrollCode> code;
        ScrollCode endsAsThumb;  // the code for bars that read either end as the thumb there
    };
    const Case cases[] = {
        {QAbstractSlider::SliderSingleStepSub, ScrollCode::LineUp, ScrollCode::LineUp},
        {QAbstractSlider::SliderSingleStepAdd, ScrollCode::LineDown, ScrollCode::LineDown},
        {QAbstractSlider::SliderPageStepSub, ScrollCode::PageUp, ScrollCode::PageUp},
        {QAbstractSlider::SliderPageStepAdd, ScrollCode::PageDown, ScrollCode::PageDown},
        {QAbstractSlider::SliderMove, ScrollCode::ThumbTrack, ScrollCode::ThumbTrack},
        {QAbstractSlider::SliderToMinimum, ScrollCode::Top, ScrollCode::ThumbPosition},
        {QAbstractSlider::SliderToMaximum, ScrollCode::Bottom, ScrollCode::ThumbPosition},
        {QAbstractSlider::SliderNoAction, std::nullopt, ScrollCode::EndScroll},
    };
    for (const Case& c : cases) {
        const std::optional<ScrollCode> code = platform::qt::ScrollCodeOf(c.action);
        EXPECT_EQ(code, c.code) << c.action;
        // SliderNoAction has no code, so EndScroll stands in for it and must come back unchanged,
        // whereas Top and Bottom both become ThumbPosition.
        EXPECT_EQ(platform::EndsAsThumb(code.value_or(ScrollCode::EndScroll)), c.endsAsThumb)
            << c.action;
    }
}

}  // namespace
