#pragma once

// A list of rows under a header whose column widths are kept in the application's profile, one
// value per column title in the table's own section, as the object properties show their
// property and value pairs.

#include <QTreeWidget>
#include <string>
#include <vector>

#include "platform/Profile.h"

namespace explorer {

class CXTableBox : public QTreeWidget {
public:
    explicit CXTableBox(QWidget* parent = nullptr);

    // One left-aligned column per title, each as wide as the profile's value (section, title),
    // 100 pixels when absent; false for an empty section or no titles. The profile must outlive
    // the table.
    bool Attach(platform::Profile& profile, std::string section, std::vector<std::string> titles);

    // Appends a row with its further cells; the row's index.
    int AddRow2(const std::string& text, const std::string& second);
    int AddRow3(const std::string& text, const std::string& second, const std::string& third);

    // Widens every column that is narrower than its cells (the widths the user chose are kept
    // where they suffice; the widened ones are not stored), and asks for room to show every
    // row and column whole, within a share of the screen.
    void ShowCellsWhole();

private:
    int AddCells(const std::vector<std::string>& cells);

    platform::Profile* m_profile = nullptr;
    std::string m_section;
    std::vector<std::string> m_titles;
};

}  // namespace explorer
