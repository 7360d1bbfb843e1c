#pragma once

// The template through which the main frame opens fragment windows: each window is a document
// over the project fragment and its frame in a child window of the main frame's window area,
// listed until it closes. The program registers one, with the factories of the panes that other
// libraries supply.

#include <memory>

#include "app/api/ObjectWindows.h"
#include "fragwin/FragmentPanes.h"

namespace app {
class Application;
}

namespace fragwin {

// The application must outlive the template.
std::unique_ptr<app::FragmentWindowTemplate> MakeFragmentWindowTemplate(
    app::Application& application, FragmentPaneFactories panes = {});

}  // namespace fragwin
