#pragma once

// The colour picker combo: a combo box whose items are colours, each drawn as a filled
// rectangle, with an optional last item "automatic" for the default colour. The item data of
// each entry is its colour value (palette-relative when made from a palette).

#include <QComboBox>
#include <cstdint>
#include <vector>

#include "uikit/model/ColorBox.h"

namespace uikit {

class CColorComboBoxEx : public QComboBox {
    Q_OBJECT
public:
    // The table from a palette, in palette order; an empty palette gives no colours.
    CColorComboBoxEx(const std::vector<COLORREF>& palette, bool automatic,
                     QWidget* parent = nullptr);
    // The table as given.
    CColorComboBoxEx(const std::vector<std::uint32_t>& colors, bool automatic, bool /*asIs*/,
                     QWidget* parent = nullptr);

    std::uint32_t GetItemColor(int index) const;
    // The list's colours in list order; true when they differ from the table.
    bool GetColors(std::vector<std::uint32_t>& out) const;
    // Selects the first item whose colour equals `color`; none when no item does.
    void SelectColor(std::uint32_t color);
    const CColorBox& Box() const { return box_; }

private:
    void FillItems();
    CColorBox box_;
};

}  // namespace uikit
