#pragma once

// The kit's drop-down list of items with a small image and a text, indented by a level in the
// list (never in the box itself), each carrying a value of the caller's.

#include <QComboBox>
#include <optional>
#include <string_view>

#include "uikit/IconTextItem.h"
#include "uikit/ImageList.h"

namespace uikit {

class CIconTextComboBox : public QComboBox {
public:
    static constexpr int ItemHeight = 16;

    explicit CIconTextComboBox(QWidget* parent = nullptr);
    // With the item images cut from `bitmap` (16 pixels each, `mask` transparent).
    CIconTextComboBox(const QImage& bitmap, QColor mask, QWidget* parent = nullptr);

    void SetImages(const QImage& bitmap, QColor mask);

    // Appends an item whose control string is `text`; `displayText` (else `text`) is what is
    // drawn. Returns the item's index.
    int AddItem(std::string_view text, int imageIndex, int indentLevel,
                std::optional<std::string_view> displayText, std::uint32_t userData);
    std::optional<std::uint32_t> GetItemUserData(int index) const;
    std::optional<IconTextItem> GetItemInfo(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Delegate;
    friend class Delegate;

    std::optional<ImageList> images_;
};

}  // namespace uikit
