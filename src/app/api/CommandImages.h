#pragma once

// The images of the commands the fragment, contig and secondary-peak windows share (saving,
// closing, printing, editing, Camera and the Info panes' Edit and Find on Sequence).

#include <span>

#include "platform/qt/CommandMenus.h"
#include "platform/qt/CoolMenuManager.h"

namespace app {

std::span<const platform::qt::CommandImage> SharedCommandImages();

}  // namespace app
