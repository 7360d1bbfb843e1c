#pragma once

// Combo boxes whose entries carry their image and indentation in their own text ("  [2] Text",
// see IconTextEntry.h): CIconTextComboBoxDB draws the image and, in the drop-down list, the
// indentation; CXTableComboBox is its variant for the explorer's table types.

#include <QComboBox>
#include <optional>
#include <string>

#include "uikit/ImageList.h"

namespace explorer {

class CIconTextComboBoxDB : public QComboBox {
public:
    static constexpr int kItemHeight = 16;
    static constexpr int kIndentStep = 8;

    explicit CIconTextComboBoxDB(QWidget* parent = nullptr);
    // With the images cut from the strip (16 pixels each, `mask` transparent).
    CIconTextComboBoxDB(const QImage& strip, QColor mask, QWidget* parent = nullptr);

    // Draws one entry: its image (when the list holds it) and its text, indented in the list.
    void PaintEntry(QPainter& painter, QRect rect, const QString& entry, bool selected,
                    bool inList) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Delegate;
    std::optional<uikit::ImageList> m_images;
};

class CXTableComboBox : public CIconTextComboBoxDB {
public:
    static constexpr int kSubItemImageOffset = 9;

    using CIconTextComboBoxDB::CIconTextComboBoxDB;

    // With the image of the table type named in the text, indent 0.
    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    // With the image, indent 0; the image is the item data.
    int AddItem(const std::string& text, int image);
    // With image + 9 and the indent (1 for AddSubItem); item data 0.
    int AddSubItem(const std::string& text, int image);
    int AddSubItemAt(const std::string& text, int indent, int image);

    std::string GetEntryText(int index) const;
    // The item data, 0 when it lies outside 0 to 20.
    int GetEntryImage(int index) const;

private:
    int Insert(int index, const std::string& entry, int value);
};

}  // namespace explorer
