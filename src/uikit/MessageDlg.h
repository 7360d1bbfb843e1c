#pragma once

// A message dialog laid out from a small description of its controls (caption, text, buttons,
// an icon and a "Do not display this message again" box); any button ends it with its own id.
// WyvMessageBoxWithHint shows such a dialog as a hint that the user can turn off: a ticked box
// is remembered in the suite's profile, section "Hints", and the hint is not shown again.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "uikit/WyvDialog.h"

class QCheckBox;
class QLabel;

namespace platform {
class Profile;
}

namespace uikit {

// The controls of a message dialog, in place of a dialog template.
struct MessageDlgTemplate {
    enum class Icon { None, Error, Warning, Information };
    struct Button {
        int id;
        std::string text;  // Windows-1252
    };

    int id = 0;
    std::string caption;
    std::string text;
    std::vector<Button> buttons;
    // The text of the "do not show again" check box, when the dialog has one.
    std::optional<std::string> dontShowAgain;
    Icon icon = Icon::None;
    // The message in the variable-width system font.
    bool variableFont = false;

    // The explorer's "Camera Usage" hint (11033).
    static MessageDlgTemplate CameraUsage();
};

class CMessageDlg : public CWyvDialog {
public:
    static constexpr int FlagCenter = 1;        // centre on the parent
    static constexpr int FlagVariableFont = 2;  // the message in the variable-width font

    // An empty or missing text or caption keeps the template's.
    CMessageDlg(const MessageDlgTemplate& layout, std::optional<std::string_view> text,
                std::optional<std::string_view> caption, int flags, QWidget* parent);

    // The check state of the "do not show again" box when the dialog ended (0 before).
    int DontShowAgain() const { return dontShowAgain_; }
    int Flags() const { return flags_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int flags_;
    int dontShowAgain_ = 0;
    QWidget* parent_;
    QCheckBox* check_ = nullptr;
};

// The section of the suite's profile that remembers hints turned off.
inline constexpr std::string_view kHintsSection = "Hints";

// Whether the user turned the hint off (its value in "Hints" of the suite profile is 0).
bool WyvIsHintOff(platform::Profile& suite, std::string_view hintKey);

// Shows the message dialog unless the hint key's value in "Hints" of the suite profile is 0, in
// which case the answer is 1 (IdOk) at once; a dialog closed with its box ticked (by any button)
// stores 0 there. The answer is the id of the button that ended the dialog.
int WyvMessageBoxWithHint(const MessageDlgTemplate& layout, std::optional<std::string_view> text,
                          std::optional<std::string_view> caption, int flags, QWidget* parent,
                          platform::Profile& suite, std::optional<std::string_view> hintKey);

}  // namespace uikit
