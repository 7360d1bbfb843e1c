/*
 * Hands the host and parent widget on to the InfoTextView base.
 */
#include "fragwin/info/FragmentInfoView.h"

namespace fragwin {

CFragmentInfoView::CFragmentInfoView(FragmentInfoHost& host, QWidget* parent)
    : InfoTextView(host, parent) {}

}  // namespace fragwin
