#pragma once

// The alignment control's style bits: which columns it shows, what a click or a drag selects,
// how its tool tips behave. The control keeps them; its lanes and its pieces read them through
// their hosts.

namespace lanes {

// Control style bits.
inline constexpr unsigned kStyleScroll = 0x1;
inline constexpr unsigned kStyleFit = 0x2;
inline constexpr unsigned kStyleNames = 0x4;
inline constexpr unsigned kStyleNumbers = 0x8;
inline constexpr unsigned kStyleNoLabelSelect = 0x10;
inline constexpr unsigned kStyleMultiSelect = 0x20;
inline constexpr unsigned kStyleTopNotSelectable = 0x40;
inline constexpr unsigned kStyleBottomNotSelectable = 0x80;
inline constexpr unsigned kStyleWholeLabel = 0x100;
inline constexpr unsigned kStyleNoFocusRect = 0x200;
inline constexpr unsigned kStyleDeleteCurrent = 0x400;
inline constexpr unsigned kStyleDeleteSelected = 0x800;
inline constexpr unsigned kStyleNoLaneDrag = 0x1000;
inline constexpr unsigned kStyleTipsMask = 0x70000;
inline constexpr unsigned kStyleTipsFollow = 0x20000;
inline constexpr unsigned kStyleNoTips = 0x40000;
inline constexpr unsigned kStyleNoColumnSelect = 0x100000;
inline constexpr unsigned kStyleNoRangeMarks = 0x400000;
inline constexpr unsigned kStyleBlockSelect = 0x800000;
inline constexpr unsigned kStyleNoClickDrag = 0x1000000;
inline constexpr unsigned kStyleAlwaysControl = 0x2000000;
inline constexpr unsigned kDefaultCtrlStyle = 0x1040D;

}  // namespace lanes
