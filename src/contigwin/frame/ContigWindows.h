#pragma once

// The template through which the main frame opens contig windows: each window is a document
// over the project contig and its frame in a child window of the main frame's window area,
// listed until it closes. The program registers one, with the factories of the panes that other
// libraries supply.

#include <memory>

#include "app/api/ObjectWindows.h"
#include "contigwin/frame/ContigFrame.h"

namespace app {
class Application;
}

namespace contigwin {

// The application must outlive the template.
std::unique_ptr<app::ContigWindowTemplate> MakeContigWindowTemplate(
    app::Application& application, ContigPaneFactories panes = {},
    RowChromatogramFactory chromatograms = {});

}  // namespace contigwin
