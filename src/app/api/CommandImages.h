#pragma once

// The images of the commands the fragment, contig and secondary-peak windows share (saving,
// closing, printing, editing, Camera and the Info panes' Edit and Find on Sequence), and how a
// document window gives its menu manager every image it shows.

#include <functional>
#include <initializer_list>
#include <span>

#include "platform/qt/CommandMenus.h"
#include "platform/qt/CoolMenuManager.h"

namespace app {

std::span<const platform::qt::CommandImage> SharedCommandImages();

// The buttons of a pane toolbar type.
using PaneButtons = std::function<std::span<const platform::qt::ToolButtonSpec>(int paneType)>;

// Gives the manager the shared commands' images first, then those of the window toolbar's
// buttons and of each pane toolbar type's, then the window's own.
void LoadDocumentWindowImages(platform::qt::CCoolMenuManager& manager,
                              std::span<const platform::qt::ToolButtonSpec> windowButtons,
                              const PaneButtons& paneButtons, std::initializer_list<int> paneTypes,
                              std::span<const platform::qt::CommandImage> own);

}  // namespace app
