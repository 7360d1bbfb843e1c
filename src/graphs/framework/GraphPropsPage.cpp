/*
 * Edits one graph's properties with a live preview. The constructor fills the controls before
 * connecting their signals, so filling them sends nothing, and one preview at the end shows the
 * starting state. After that, changes go to the preview at once, while the owner hears of them
 * only through Apply, which emits the set that Read collects. The colour is kept in color_ apart
 * from the list, because a colour from the dialog need not be in the palette.
 */
#include "graphs/framework/GraphPropsPage.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "graphs/framework/GraphShow.h"
#include "graphs/model/GraphPropsModel.h"
#include "platform/NumberText.h"
#include "uikit/ColorComboBox.h"
#include "uikit/WyvPalette.h"

using uikit::CColorComboBoxEx;
using uikit::WyvCreateWebPalette;

namespace graphs {

namespace {

// The type list is sorted: "Bar", "Boolean", "Linear"; the threshold belongs to "Boolean".
constexpr int kBooleanRow = 1;

// State 0 is unchecked, 1 checked and anything else partially checked; StateOf is the way back and
// gives 2 for the partial state.
Qt::CheckState CheckStateOf(int state) {
    return state == 0 ? Qt::Unchecked : state == 1 ? Qt::Checked : Qt::PartiallyChecked;
}

int StateOf(const QCheckBox& box) {
    switch (box.checkState()) {
        case Qt::Unchecked:
            return 0;
        case Qt::Checked:
            return 1;
        default:
            return 2;
    }
}

// Good for comparing only, so no root is taken. The largest value, black against white, is 3 * 255
// * 255 = 195075 and fits an int.
int SquaredDistance(COLORREF a, COLORREF b) {
    const auto d = [](int x, int y) { return (x - y) * (x - y); };
    return d(GetRValue(a), GetRValue(b)) + d(GetGValue(a), GetGValue(b)) +
           d(GetBValue(a), GetBValue(b));
}

}  // namespace

// QRgb keeps red above blue and COLORREF blue above red, so the channels are repacked one by one
// rather than the value copied.
std::vector<COLORREF> GraphPaletteColors() {
    std::vector<COLORREF> colors;
    for (const QRgb rgb : WyvCreateWebPalette()) {
        colors.push_back(RGB(static_cast<std::uint8_t>(qRed(rgb)),
                             static_cast<std::uint8_t>(qGreen(rgb)),
                             static_cast<std::uint8_t>(qBlue(rgb))));
    }
    return colors;
}

CGraphPropsPage::CGraphPropsPage(const CGraphProps& props, const std::vector<COLORREF>& palette,
                                 QWidget* parent)
    : QWidget(parent),
      applied_(props),
      scale_(new QCheckBox(tr("&Scale"), this)),
      axis_(new QCheckBox(tr("&Vertical axis"), this)),
      description_(new QCheckBox(tr("&Description"), this)),
      type_(new QComboBox(this)),
      thresholdLabel_(new QLabel(tr("&Threshold:"), this)),
      threshold_(new QLineEdit(this)),
      colors_(new CColorComboBoxEx(palette, false, this)),
      chooser_(new QPushButton(tr("&Other colour..."), this)),
      apply_(new QPushButton(tr("&Apply"), this)),
      preview_(new CGraphShow(this)) {
    setObjectName("GraphPropsPage");
    thresholdLabel_->setBuddy(threshold_);
    // Each row carries its type as item data, so types are looked up by value; only
    // EnableThreshold relies on the row order.
    type_->addItem("Bar", kTypeBar);
    type_->addItem("Boolean", kTypeBoolean);
    type_->addItem("Linear", kTypeLinear);

    auto* grid = new QGridLayout(this);
    grid->addWidget(axis_, 0, 0);
    grid->addWidget(scale_, 1, 0);
    grid->addWidget(description_, 2, 0);
    grid->addWidget(type_, 3, 0);
    grid->addWidget(thresholdLabel_, 4, 0);
    grid->addWidget(threshold_, 4, 1);
    grid->addWidget(colors_, 5, 0);
    grid->addWidget(chooser_, 5, 1);
    grid->addWidget(preview_, 0, 1, 4, 1);
    grid->addWidget(apply_, 6, 1);

    description_->setChecked(props.description != 0);
    axis_->setChecked(props.vertAxis != 0);
    // Type 0 selects no row, and with no row Read and SendPreview report the type as -1.
    type_->setCurrentIndex(props.type != 0 ? type_->findData(props.type) : -1);
    scale_->setTristate(true);
    scale_->setCheckState(CheckStateOf(ScaleStateOf(props.scaleArea)));
    threshold_->setText(QString::fromStdString(platform::FormatNumber(props.threshold)));
    EnableThreshold();

    color_ = props.color;
    // A colour marked as unchanged selects nothing in the list and stays in color_ as it is. An
    // empty palette has no first entry to start the search from.
    if ((props.color & kUnchangedColor) == 0 && !palette.empty()) {
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < palette.size(); ++i) {
            // The strict comparison keeps the earlier entry on a tie. With black and RGB(255, 0,
            // 0) in the palette, RGB(200, 0, 0) is 40000 from the first and 3025 from the second,
            // so the second is selected.
            if (SquaredDistance(palette[i], props.color) <
                SquaredDistance(palette[nearest], props.color)) {
                nearest = i;
            }
        }
        colors_->SelectColor(palette[nearest] | kPaletteFlag);
        if (colors_->currentIndex() >= 0) {
            // The list's signal is not connected yet, so color_ is taken over by hand; from here
            // it holds the list's colour instead of the one in props.
            OnColorSelected();
        }
    }

    connect(scale_, &QCheckBox::clicked, this, [this] {
        // The box's own cycle is replaced: unchecked becomes checked, anything else unchecked.
        const QSignalBlocker block(scale_);
        // The box has already moved on when clicked arrives, so the new state is worked out from
        // the remembered one. After a click on an unchecked box Qt shows the partial state, but
        // previousScale_ is still 0 and the box ends up checked.
        scale_->setCheckState(CheckStateOf(ToggleScaleState(previousScale_)));
        previousScale_ = StateOf(*scale_);
        SendPreview();
    });
    previousScale_ = StateOf(*scale_);
    connect(axis_, &QCheckBox::toggled, this, [this] { SendPreview(); });
    connect(description_, &QCheckBox::toggled, this, [this] { SendPreview(); });
    connect(type_, &QComboBox::currentIndexChanged, this, [this] {
        EnableThreshold();
        SendPreview();
    });
    connect(colors_, &QComboBox::currentIndexChanged, this, [this] {
        OnColorSelected();
        SendPreview();
    });
    connect(chooser_, &QPushButton::clicked, this, [this] { ChooseColor(); });
    connect(apply_, &QPushButton::clicked, this, [this] {
        Apply();
        SendPreview();
    });
    SendPreview();
}

CGraphProps CGraphPropsPage::Read() const {
    // Starting from the last applied set keeps the values of properties that have no control here.
    CGraphProps props = applied_;
    props.vertAxis = axis_->isChecked() ? 1 : 0;
    props.description = description_->isChecked() ? 1 : 0;
    props.scaleArea = ScaleAreaOfState(StateOf(*scale_));
    props.color = color_;
    props.type = type_->currentIndex() >= 0 ? type_->currentData().toInt() : -1;
    ReadThresholdText(threshold_->text().toStdString(), props);
    return props;
}

void CGraphPropsPage::Apply() {
    // Stored before the signal goes out, so a slot that calls Read already builds on the new set.
    applied_ = Read();
    emit applied(applied_);
}

void CGraphPropsPage::SetChosenColor(COLORREF color) {
    // Drops whatever the top byte held and sets the palette flag, the form in which the
    // constructor selects a palette colour. The list's selection stays as it was.
    color_ = (color & 0x00FFFFFF) | kPaletteFlag;
    SendPreview();
}

void CGraphPropsPage::EnableThreshold() {
    const bool boolean = type_->currentIndex() == kBooleanRow;
    threshold_->setEnabled(boolean);
    thresholdLabel_->setEnabled(boolean);
}

void CGraphPropsPage::OnColorSelected() {
    const int index = colors_->currentIndex();
    // With no row selected the index is -1 and color_ keeps its value.
    if (index >= 0) {
        color_ = colors_->GetItemColor(index);
    }
}

void CGraphPropsPage::ChooseColor() {
    // An unchanged colour has no channels to show, so the dialog then starts at white.
    const bool hasColor = (color_ & kUnchangedColor) == 0;
    const QColor initial = hasColor
                               ? QColor(GetRValue(color_), GetGValue(color_), GetBValue(color_))
                               : QColor(Qt::white);
    const QColor chosen = QColorDialog::getColor(initial, this);
    // Cancelling the dialog gives an invalid colour, which leaves color_ and the preview alone.
    if (chosen.isValid()) {
        SetChosenColor(RGB(static_cast<std::uint8_t>(chosen.red()),
                           static_cast<std::uint8_t>(chosen.green()),
                           static_cast<std::uint8_t>(chosen.blue())));
    }
}

void CGraphPropsPage::SendPreview() {
    PreviewProps preview;
    // The preview takes the state of the box, 0 to 2, while Read converts it to a scale area.
    preview.scale = StateOf(*scale_);
    preview.vertAxis = axis_->isChecked() ? 1 : 0;
    preview.description = description_->isChecked() ? 1 : 0;
    preview.type = type_->currentIndex() >= 0 ? type_->currentData().toInt() : -1;
    preview.color = color_;
    preview_->SetPreview(preview);
}

}  // namespace graphs
