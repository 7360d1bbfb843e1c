/*
 * Shows rows of text in columns whose widths are remembered in a profile. Attach reads the widths
 * and, from then on, each resize of a column is written back under its title. A null m_profile
 * switches the writing off, which Attach and ShowCellsWhole use while they set widths themselves.
 * Rows can be added only after a successful Attach, since the titles decide how many cells a row
 * takes.
 */
#include "explorer/TableBox.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "explorer/model/ObjectList.h"
#include "platform/qt/AnsiText.h"

using platform::qt::FromAnsi;

namespace explorer {

CXTableBox::CXTableBox(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setColumnCount(0);
    // The style's own minimum could otherwise widen a column that was stored narrower.
    header()->setMinimumSectionSize(1);
    // A stretched last column would follow the table's width instead of its stored one.
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (m_profile == nullptr || column < 0 || column >= static_cast<int>(m_titles.size()) ||
            !IsStorableColumnWidth(width))
            return;
        m_profile->WriteInt(m_section, m_titles[static_cast<std::size_t>(column)], width);
    });
}

bool CXTableBox::Attach(platform::Profile& profile, std::string section,
                        std::vector<std::string> titles) {
    if (section.empty() || titles.empty())
        return false;
    m_profile = nullptr;  // the widths set here are not written back
    clear();
    QStringList labels;
    for (const std::string& title : titles)
        labels << FromAnsi(title);
    setColumnCount(static_cast<int>(titles.size()));
    setHeaderLabels(labels);
    for (std::size_t c = 0; c < titles.size(); ++c)
        setColumnWidth(static_cast<int>(c), profile.GetInt(section, titles[c], 100));
    m_section = std::move(section);
    m_titles = std::move(titles);
    // Set last, once section and titles match the new columns, as this turns the writing on.
    m_profile = &profile;
    return true;
}

int CXTableBox::AddCells(const std::vector<std::string>& cells) {
    if (m_titles.empty())
        return -1;
    auto* item = new QTreeWidgetItem;  // owned by the table once added
    // Cells beyond the last title are dropped and missing ones stay blank: three cells in a table
    // of two titles lose the third.
    for (std::size_t c = 0; c < cells.size() && c < m_titles.size(); ++c)
        item->setText(static_cast<int>(c), FromAnsi(cells[c]));
    addTopLevelItem(item);
    return indexOfTopLevelItem(item);
}

int CXTableBox::AddRow2(const std::string& text, const std::string& second) {
    return AddCells({text, second});
}

int CXTableBox::AddRow3(const std::string& text, const std::string& second,
                        const std::string& third) {
    return AddCells({text, second, third});
}

void CXTableBox::ShowCellsWhole() {
    // The share of the screen the table may ask for, and the room of a column's gap.
    constexpr double kScreenShare = 0.6;
    constexpr int kColumnSpare = 8;
    platform::Profile* profile = std::exchange(m_profile, nullptr);  // not the user's widths
    int width = 0;
    for (int c = 0; c < columnCount(); ++c) {
        // With a cell hint of 92 and a header hint of 70 the column needs 100 pixels: one of 80 is
        // widened to 100, one of 120 stays.
        const int whole =
            std::max(sizeHintForColumn(c), header()->sectionSizeHint(c)) + kColumnSpare;
        if (columnWidth(c) < whole) {
            setColumnWidth(c, whole);
        }
        width += columnWidth(c);
    }
    m_profile = profile;
    const int rows = topLevelItemCount();
    // One row's height serves for all because the heights are uniform; an empty table has no row
    // to measure and counts 0.
    const int row = rows > 0 ? rowHeight(model()->index(0, 0)) : 0;
    QSize whole(width + 2 * frameWidth() + verticalScrollBar()->sizeHint().width(),
                header()->sizeHint().height() + rows * row + 2 * frameWidth());
    if (const QScreen* screen = this->screen()) {
        whole = whole.boundedTo(screen->availableGeometry().size() * kScreenShare);
    }
    // The minimum can only grow here, so a larger one set before is kept even beyond the share of
    // the screen.
    setMinimumSize(whole.expandedTo(minimumSize()));
}

}  // namespace explorer
