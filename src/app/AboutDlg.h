#pragma once

// The About box: the program's icon, its name with the product version and build date, the
// suite it belongs to, a notice and OK.

#include <QLabel>
#include <string>

#include "app/api/TWDialog.h"

namespace app {

// The version and date the build gives the program.
struct ProgramVersion {
    std::string productVersion;  // "0, 1, 0" or "0.1.0"
    std::string buildDate;       // "December 14 2026"

    // This build's.
    static ProgramVersion Current();
};

class CAboutDlg final : public CTWDialog {
public:
    static constexpr int kTemplateId = 100;
    static constexpr const char* kFirstLineFormat = "Tarnwickglade %s";

    CAboutDlg(const TopFrames& frames, const ProgramVersion& version, QWidget* parent);

    // The first line as the box shows it.
    QString FirstLine() const { return firstLine_->text(); }

private:
    QLabel* firstLine_ = nullptr;
};

}  // namespace app
