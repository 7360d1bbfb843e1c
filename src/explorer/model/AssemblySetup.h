#pragma once

// The assembly setup sheet without its window: the thirteen engine values it edits with their
// edits, labels and ranges, the checks of what the user typed, the setup files it loads and
// saves, and what OK does to the project's and the application's settings blocks.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "sequencing/project/AssemblySettings.h"

namespace explorer {

// The sheet's two pages.
enum class AssemblySetupPage { contigAssembly, alignment };

// One value of the sheet: its page, edit, label, type and range, and the field of the settings
// block it stands for (an integer or a float field).
struct AssemblySetupField {
    AssemblySetupPage page;
    int controlId;
    const char* label;
    std::int32_t CAssemblySettings::*intMember;  // null for a float value
    float CAssemblySettings::*floatMember;       // null for an integer value
    double minimum;                              // of the value as the block holds it
    double maximum;
    int row;  // the edit's place on its page, top to bottom
    // What the edit shows for one unit of the block's value: 100 for a fraction the label calls
    // a percentage.
    double shownPerUnit = 1;

    bool IsFloat() const { return floatMember != nullptr; }
};

// The thirteen values in the order each page checks them (the order of the block's members):
// the Contig assembly page's six, then the Alignment page's seven.
std::span<const AssemblySetupField> AssemblySetupFields();

// The value of the field in the block as its edit shows it ("%d", floats "%g"), in the C
// convention whatever the user's locale, as TakeAssemblySetupValue reads it.
std::string FormatAssemblySetupValue(const AssemblySetupField& field,
                                     const CAssemblySettings& settings);

// Checks the text of the field's edit and stores the value in the block; the block is left as
// it was and the reason is the message the user sees when the text is not a number of the
// field's type ("Please enter an integer.") or is out of range ("Please enter an integer
// between 30 and 50.", "Please enter a number between 0 and 100."). Blanks around the number are
// allowed; a float has a point before its decimals, whatever the user's locale.
platform::Status TakeAssemblySetupValue(const AssemblySetupField& field, std::string_view text,
                                        CAssemblySettings& settings);

// Copies what the sheet shows (the thirteen values and the description) into `to`; its fragment
// exchange format, undo level and circular-warning flag stay its own. Whether `to` changed.
bool CopyAssemblySetupValues(const CAssemblySettings& from, CAssemblySettings& to);

// The block the sheet edits: the open project's (`project` not null), else the application's.
// The description shown is that block's own.
inline const CAssemblySettings& AssemblySetupSource(const CAssemblySettings* project,
                                                    const CAssemblySettings& application) {
    return project != nullptr ? *project : application;
}

// What OK does with the values the sheet showed: they become the open project's values in its
// own block (its hidden values kept), and the application's, which new projects start from (its
// hidden values kept too). Whether the project's block changed (then the project is to be marked
// modified); false without a project.
bool ApplyAssemblySetup(const CAssemblySettings& shown, CAssemblySettings* project,
                        CAssemblySettings& application);

// The filter of the setup file dialogs, and the extension given to a name typed without one.
inline constexpr const char* kAssemblySetupFilter =
    "Assembly Setup Files (*.ysf)|*.ysf|All Files (*.*)|*.*||";
inline constexpr const char* kAssemblySetupExtension = "ysf";

// Reads the one "AssemblySettings" record of an assembly setup file; the reason when the file is
// not a regular file, cannot be read or holds no such record.
platform::Result<CAssemblySettings> ReadAssemblySetupFile(const std::string& path);
// Writes the block as an assembly setup file that replaces the old file only once it is whole;
// the reason when it cannot be written.
platform::Status WriteAssemblySetupFile(const std::string& path, CAssemblySettings settings);
// The block a setup file is saved with: the application's hidden values with the sheet's
// thirteen values and description.
CAssemblySettings AssemblySetupFileBlock(const CAssemblySettings& shown,
                                         const CAssemblySettings& application);

}  // namespace explorer
