#pragma once

// The keys of a frame's menu bar as the program's windows want them.
//
// Esc closes a menu of the bar and gives the keyboard back: the widget that had the focus before
// the menu opened has it again, so that its keys and the window's shortcuts work at once. (Left
// alone, the bar would keep the focus with its title highlighted until a second Esc or a click.)
//
// Alt and a letter open the menu of the window the user works in: a bar that stands above the
// active window's own bar gives up the Alt letters that the window's bar uses.

class QMenuBar;

namespace platform::qt {

// Makes Esc in the bar's menus give the focus back; once per bar, later calls do nothing.
void ReturnFocusOnMenuEscape(QMenuBar& bar);

// The Alt letters of `bar`'s menus that `front` (may be null) uses are taken off them; the
// others, and all of them when `front` is null, are as the menus' titles first gave them.
void YieldMnemonics(QMenuBar& bar, const QMenuBar* front);

}  // namespace platform::qt
