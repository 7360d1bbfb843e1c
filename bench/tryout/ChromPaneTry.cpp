// A window with the chromatogram pane over a read, to try the pane by hand: the pane's owner
// zooms on the row's zoom keys ("[" and "]") and prints what the row tells it.
// Usage: chrom_pane_try [trace file, by default the 3730 read of the test data folder]

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>

#include "graphs/chrom/ChromoGraphWnd.h"
#include "records/contigwin/DocumentNotices.h"
#include "tests/graphs_chrom/RealReadTestSupport.h"

namespace {

// The owner of the pane: answers the zoom notices and prints the others' codes.
class TryOwner final : public platform::MessageSink {
public:
    platform::MessageResult Send(platform::Message message) override {
        const auto code = static_cast<int>(message.wParam);
        std::printf("notice %d\n", code);
        std::fflush(stdout);
        if (pane != nullptr && (code == notices::kZoomIn || code == notices::kZoomOut)) {
            pane->ZoomStep(code == notices::kZoomIn);
        }
        return 0;
    }
    void Post(platform::Message message) override { Send(std::move(message)); }

    graphs::CChromoGraphWnd* pane = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string read = argc > 1 ? argv[1] : "abi/3730.ab1";
    std::unique_ptr<CKySeqFrag> fragment = chrom_testing::LoadRead(read);
    if (fragment == nullptr) {
        std::fprintf(stderr, "cannot read %s\n", read.c_str());
        return 1;
    }
    QWidget window;
    window.setWindowTitle(QString::fromStdString("Chromatogram - " + fragment->m_name));
    window.resize(1200, 360);
    TryOwner owner;
    graphs::CChromoGraphWnd pane(fragment.get());
    owner.pane = &pane;
    pane.SetNotifyWindow(&owner);
    if (!pane.Create(QRect(0, 0, 1200, 360), &window,
                     std::make_unique<graphs::CChromoGraphDataManager>())) {
        return 1;
    }
    window.show();
    const int result = QApplication::exec();
    pane.SetNotifyWindow(nullptr);
    return result;
}
