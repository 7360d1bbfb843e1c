#pragma once

// The kit's list of items with a small image and a text, indented by a level, each carrying a
// value of the caller's. In a multiple-selection list it can show a check image before each
// item that mirrors the item's selection; the user then toggles an item only by clicking its
// check image, while a click elsewhere only moves the caret.

#include <QListWidget>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "uikit/IconTextItem.h"
#include "uikit/ImageList.h"

namespace uikit {

class CIconTextListBox : public QListWidget {
    Q_OBJECT

public:
    static constexpr int ItemHeight = 16;

    explicit CIconTextListBox(QWidget* parent = nullptr);
    // With the item images cut from `bitmap` (16 pixels each, `mask` transparent).
    CIconTextListBox(const QImage& bitmap, QColor mask, QWidget* parent = nullptr);
    ~CIconTextListBox() override;

    // Replaces the item images.
    void SetImages(const QImage& bitmap, QColor mask);
    void EnableCheckImages(bool enable);
    bool HasCheckImages() const { return checks_ != nullptr; }

    // Appends an item whose control string is `text`; `displayText` (else `text`) is what is
    // drawn. Returns the item's index.
    int AddItem(std::string_view text, int imageIndex, int indentLevel,
                std::optional<std::string_view> displayText, std::uint32_t userData);
    // The caller's value of the item; nothing for an index outside the list.
    std::optional<std::uint32_t> GetItemUserData(int index) const;
    // The item's record; nothing for an index outside the list.
    std::optional<IconTextItem> GetItemInfo(int index) const;
    // The control strings of the selected items, in index order.
    std::vector<std::string> GetSelectedTexts() const;

    // Where the parts of the item at `index` are drawn, in viewport coordinates.
    IconTextLayout ItemLayout(int index) const;

signals:
    // The user moved the caret or toggled an item's selection by a click (multiple-selection
    // lists).
    void selChange();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    class Delegate;
    friend class Delegate;

    std::optional<ImageList> images_;
    std::unique_ptr<ImageList> checks_;
};

}  // namespace uikit
