/*
 * Answers the frame's questions from fixed data, with no window involved. A notice code is looked
 * up in a route table and gives a list of calls for the caller to carry out, and a step round a
 * ring of three panes gives the next or previous one.
 */
#include "fragwin/model/FragmentFrameRules.h"

#include <array>
#include <cstddef>

#include "records/contigwin/DocumentNotices.h"

namespace fragwin {

namespace {

struct NoticeRoute {
    int code;
    std::vector<FragmentCall> calls;
};

const std::vector<NoticeRoute>& NoticeRoutes() {
    using enum FragmentCall;
    // Built on the first call and kept afterwards, so the returned reference stays valid.
    static const std::vector<NoticeRoute> routes = {
        {notices::kBaseSelection, {sequenceSelectRange}},
        {notices::kBasesEdited, {sequenceRefreshFrom, documentMarkChanged, infoFollowChange}},
        {notices::kEditPiece, {sequenceEditPiece}},
        {notices::kEditPermission, {documentSetEditable}},
    };
    return routes;
}

// The panes in the order Next Pane walks them.
constexpr std::array<FragmentPane, 3> kPaneCycle = {FragmentPane::chromatogram, FragmentPane::info,
                                                    FragmentPane::sequence};

// The modulo closes the ring: sequence is at index 2, and one step gives (2 + 1) % 3 = 0,
// chromatogram. A pane outside the ring, such as none, yields none.
FragmentPane StepPane(FragmentPane active, std::size_t step) {
    for (std::size_t i = 0; i < kPaneCycle.size(); ++i) {
        if (kPaneCycle[i] == active) {
            return kPaneCycle[(i + step) % kPaneCycle.size()];
        }
    }
    return FragmentPane::none;
}

}  // namespace

std::vector<FragmentCall> RouteFragmentNotice(int code) {
    for (const NoticeRoute& route : NoticeRoutes()) {
        if (route.code == code) {
            return route.calls;
        }
    }
    return {};
}

FragmentPane NextPane(FragmentPane active) {
    return StepPane(active, 1);
}

FragmentPane PreviousPane(FragmentPane active) {
    // In a ring of three, two steps forward equal one back, so the unsigned index never drops
    // below zero.
    return StepPane(active, kPaneCycle.size() - 1);
}

std::string MaximizedLayout(FragmentPane pane) {
    switch (pane) {
        case FragmentPane::info:
            return "[0,(1,2)]";
        case FragmentPane::sequence:
            return "[1,(0,2)]";
        case FragmentPane::chromatogram:
            return "[2,(0,1)]";
        case FragmentPane::none:
            break;
    }
    return {};
}

}  // namespace fragwin
