/*
 * Passes the host and parent straight to the shared Info view.
 */
#include "contigwin/info/ContigInfoView.h"

namespace contigwin {

CContigInfoView::CContigInfoView(ContigInfoHost& host, QWidget* parent)
    : InfoTextView(host, parent) {}

}  // namespace contigwin
