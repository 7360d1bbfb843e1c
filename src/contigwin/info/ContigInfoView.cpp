#include "contigwin/info/ContigInfoView.h"

namespace contiginfo {

CContigInfoView::CContigInfoView(ContigInfoHost& host, QWidget* parent)
    : InfoTextView(host, parent) {}

}  // namespace contiginfo
