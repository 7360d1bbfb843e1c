/*
 * Fills a table with one maker per pane; no pane is built until a maker is called, and the
 * chromatogram maker's caller owns the result.
 */
#include "fragwin/panes/StandardFragmentPanes.h"

#include "fragwin/frame/InfoPaneSlot.h"
#include "fragwin/panes/FragmentChromoView.h"

namespace fragwin {

FragmentPaneFactories StandardFragmentPanes() {
    FragmentPaneFactories panes;
    panes.info = MakeInfoPaneSlot;
    panes.chromatogram =
        [](const FragmentPaneContext& context) -> std::unique_ptr<FragmentChromPane> {
        return std::make_unique<CFragmentChromoView>(context);
    };
    return panes;
}

}  // namespace fragwin
