/*
 * Builds the setup sheet's texts, checks and copies from one table, whose rows reach their fields
 * of the settings block through pointers to members. Typed text goes through ParseNumber, the
 * scaling and the range check into the block, and FormatAssemblySetupValue takes the way back with
 * the same scale. Setup files hold the block as one archive record, and standard exceptions met
 * while reading or writing come back as a Failure with the reason.
 */
#include "explorer/model/AssemblySetup.h"

#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

#include "explorer/model/DialogIntegers.h"
#include "moldata/archive/RhArchive.h"
#include "platform/DiskFile.h"
#include "platform/FileException.h"
#include "platform/NumberText.h"
#include "platform/Windows1252.h"

namespace explorer {

namespace {

using S = CAssemblySettings;
using P = AssemblySetupPage;

// Each row fills exactly one of the two member pointers: IsFloat looks only at the float one, and
// the integer one is then used without a null check. The rows stand in checking order while the
// row number gives the place on the page, so the 3' position comes first here though its row is 5.
// Limits are in the block's units, which is why the identity runs from 0 to 1 and not to 100.
constexpr std::array<AssemblySetupField, 13> kFields = {{
    {P::contigAssembly, 1034, "Base &3' position:", &S::m_base_pos3, nullptr, 100, 100000, 5},
    {P::contigAssembly, 1033, "Base &5' position:", &S::m_base_pos5, nullptr, 0, 99, 4},
    {P::contigAssembly, 1020, "&Cutoff score for overlap or containment:", &S::m_cutoff_score,
     nullptr, 30, 50, 2},
    {P::contigAssembly, 1022, "&Jump increment in check for overlap:", nullptr,
     &S::m_jump_increment, 0, 10, 3},
    // The block holds the identity as a fraction (0.85); its label and edit say 85 per cent.
    {P::contigAssembly, 1018, "Minimum &identity percentage of any overlap:", nullptr,
     &S::m_min_identity, 0, 1, 1, 100},
    {P::contigAssembly, 1017, "&Minimum length of any overlap:", &S::m_min_overlap_length, nullptr,
     0, 100, 0},
    {P::alignment, 1031, "Gap &extension penalty:", &S::m_gap_extension_penalty, nullptr, 0, 5, 5},
    {P::alignment, 1030, "Gap &open penalty:", &S::m_gap_open_penalty, nullptr, 0, 5, 4},
    {P::alignment, 1032, "Light &gap extension penalty:", &S::m_light_gap_extension_penalty,
     nullptr, 0, 5, 6},
    {P::alignment, 1028, "&Light score of a mismatch:", &S::m_light_mismatch_score, nullptr, -5, 0,
     3},
    {P::alignment, 1024, "&Score of a match:", &S::m_match_score, nullptr, 0, 5, 0},
    {P::alignment, 1027, "Score of &ambiguous match:", &S::m_ambiguous_match_score, nullptr, 0, 4,
     1},
    {P::alignment, 1026, "Score of a m&ismatch:", &S::m_mismatch_score, nullptr, -10, 0, 2},
}};

// A value as its edit or the range message shows it: floats as "%g" in the C convention, the
// one the edits are read in, whatever the user's locale.
std::string ValueText(const AssemblySetupField& field, double value) {
    return field.IsFloat() ? platform::FormatNumber(value)
                           : std::to_string(static_cast<std::int32_t>(value));
}

// The whole text as a number of the field's type; nothing when it is not one.
std::optional<double> ParseNumber(const AssemblySetupField& field, std::string_view text) {
    // Trimmed before reading, because the number has to cover all of the text that is left.
    text = WithoutDialogBlanks(text);
    if (field.IsFloat()) {
        const platform::NumberPrefix number = platform::ReadNumber(text);
        // Infinities and NaN are refused here; a NaN would slip through the range check later, as
        // both of its comparisons would be false.
        if (!number.Covers(text) || !std::isfinite(number.value)) {
            return std::nullopt;
        }
        return number.value;
    }
    const std::optional<std::int32_t> value = ParseDialogInteger(text);
    if (!value) {
        return std::nullopt;
    }
    // A double holds every 32-bit integer exactly, so the range check and the cast back lose
    // nothing.
    return *value;
}

std::string ErrorText(const std::exception& e) {
    // An exception may carry an empty text, which would leave the message ending after its colon.
    const std::string what = e.what();
    return what.empty() ? std::string("unknown error") : what;
}

}  // namespace

std::span<const AssemblySetupField> AssemblySetupFields() {
    return kFields;
}

std::string FormatAssemblySetupValue(const AssemblySetupField& field,
                                     const CAssemblySettings& settings) {
    const double value = field.IsFloat() ? static_cast<double>(settings.*field.floatMember)
                                         : settings.*field.intMember;
    // In float, as the block holds it, so that 0.85 shows as 85 and not 84.9999976.
    return ValueText(field,
                     field.shownPerUnit == 1
                         ? value
                         : static_cast<double>(static_cast<float>(value * field.shownPerUnit)));
}

platform::Status TakeAssemblySetupValue(const AssemblySetupField& field, std::string_view text,
                                        CAssemblySettings& settings) {
    const char* const kind = field.IsFloat() ? "a number" : "an integer";
    const std::optional<double> value = ParseNumber(field, text);
    if (!value) {
        return platform::Failure{std::string("Please enter ") + kind + "."};
    }
    // A float is compared as the block will hold it, so that what is stored is in range.
    const double unit = *value / field.shownPerUnit;
    const double held = field.IsFloat() ? static_cast<double>(static_cast<float>(unit)) : unit;
    // Both limits are allowed values: a cutoff score of 30 or 50 passes, 51 does not. Nothing has
    // been written to the block yet, so a refusal leaves it as it was.
    if (held < field.minimum || held > field.maximum) {
        return platform::Failure{std::string("Please enter ") + kind + " between " +
                                 ValueText(field, field.minimum * field.shownPerUnit) + " and " +
                                 ValueText(field, field.maximum * field.shownPerUnit) + "."};
    }
    if (field.IsFloat()) {
        settings.*field.floatMember = static_cast<float>(held);
    } else {
        settings.*field.intMember = static_cast<std::int32_t>(held);
    }
    return platform::Done{};
}

bool CopyAssemblySetupValues(const CAssemblySettings& from, CAssemblySettings& to) {
    // The whole block is compared with this copy at the end; as the hidden values are not touched,
    // only a shown value or the description can make a difference.
    const CAssemblySettings before = to;
    for (const AssemblySetupField& field : kFields) {
        if (field.IsFloat()) {
            to.*field.floatMember = from.*field.floatMember;
        } else {
            to.*field.intMember = from.*field.intMember;
        }
    }
    to.m_description = from.m_description;
    return !(to == before);
}

bool ApplyAssemblySetup(const CAssemblySettings& shown, CAssemblySettings* project,
                        CAssemblySettings& application) {
    // The application's block is updated first and without regard to a project; its own change is
    // not reported. The null test must stay to the left of the copy, which dereferences the
    // project.
    CopyAssemblySetupValues(shown, application);
    return project != nullptr && CopyAssemblySetupValues(shown, *project);
}

platform::Result<CAssemblySettings> ReadAssemblySetupFile(const std::string& path) {
    try {
        // Refused before the file is opened; the exception ends in the same message as a failed
        // read.
        platform::RefuseNonRegularFile(path);
        platform::FileReader file(path);
        CAssemblySettings settings;
        CRhArchive ar(file, CRhArchive::load);
        ar.XObject(settings, &SerializeAssemblySettings, "AssemblySettings");
        return settings;
    } catch (const std::exception& e) {
        return platform::Failure{"The setup file \"" + platform::TextOfFileName(path) +
                                 "\" cannot be read:\n" +
                                 platform::ReasonWithoutFileName(ErrorText(e), path)};
    }
}

// The block is taken by value, so the caller's own stays out of reach of the serializer, which is
// the one used for loading too.
platform::Status WriteAssemblySetupFile(const std::string& path, CAssemblySettings settings) {
    try {
        platform::SafeFileWriter file(path);
        {
            // The inner scope ends the archive's life before Commit, so whatever its destructor
            // still does to the file is done by then. An exception in here skips Commit.
            CRhArchive ar(file, CRhArchive::store);
            ar.XObject(settings, &SerializeAssemblySettings, "AssemblySettings");
        }
        file.Commit();
        return platform::Done{};
    } catch (const std::exception& e) {
        return platform::Failure{"The setup file \"" + platform::TextOfFileName(path) +
                                 "\" cannot be written:\n" +
                                 platform::ReasonWithoutFileName(ErrorText(e), path)};
    }
}

CAssemblySettings AssemblySetupFileBlock(const CAssemblySettings& shown,
                                         const CAssemblySettings& application) {
    // Starting from the application's block decides whose hidden values are saved: an open
    // project's never reach the file this way.
    CAssemblySettings block = application;
    CopyAssemblySetupValues(shown, block);
    return block;
}

}  // namespace explorer
