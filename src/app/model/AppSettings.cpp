/*
 * Loads and saves four settings records, each kept both as a file in the main data folder and as a
 * section of the profile. A load without a path tries the files first, lets the profile fill in
 * for each record whose file was not read, and then creates the files that were missing. A record
 * is read into a copy and written through a memory buffer, so a failed read leaves the settings as
 * they were. File errors go to the user through the message sink, and callers see only a result
 * value. The keys in the section readers and section writers have to match.
 */
#include "app/model/AppSettings.h"

#include <fstream>

#include <filesystem>

#include <cmath>
#include <exception>
#include <optional>

#include "moldata/archive/RhArchive.h"
#include "platform/DiskFile.h"
#include "platform/FileException.h"
#include "platform/NumberText.h"
#include "platform/StringSink.h"
#include "platform/Windows1252.h"

namespace app {

namespace {

// These section names, like the keys further down, are part of the stored profile: if one changes,
// values saved under the old name are no longer found and the fallbacks apply.
constexpr std::string_view kAssemblySection = "Settings";
constexpr std::string_view kFragViewSection = "FragViewSettings";
constexpr std::string_view kContigViewSection = "ContigViewSettings";
constexpr std::string_view kCallPeaksSection = "CallPeaksSettings";
constexpr std::string_view kPanesKey = "Panes Position";
// The contig view starts with this text, and both viewer sections fall back to it when the profile
// has no layout.
constexpr const char* kDefaultLayout = "{(0,1),2}";

// "%f" of the value, whatever the user's locale: six decimals.
std::string FloatText(float value) {
    // 0.85 becomes "0.850000". Digits past the sixth decimal are lost, so 0.1234567 comes back as
    // 0.123457.
    return platform::FormatNumber(value, {platform::NumberStyle::fixed, 6});
}

// A float the archive can keep (0 or a normal magnitude) read from "%f" text; nothing for text
// that is not such a number.
std::optional<float> ParseFloat(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    const platform::NumberPrefix number = platform::ReadNumber(text);
    // The number has to span the whole trimmed text: "8.5x" is refused and not cut down to 8.5.
    if (!number.Covers(text) || !number.inRange) {
        return std::nullopt;
    }
    const auto f = static_cast<float>(number.value);
    // isnormal is false for zero as well, so zero is let through by the first test. What is
    // refused is infinity, NaN and magnitudes below the smallest normal float, such as 1e-42.
    if (f != 0.0f && !std::isnormal(f)) {
        return std::nullopt;
    }
    return f;
}

// Reads one integer of a section into the field; a missing or damaged value leaves the field's
// default and clears `complete`.
struct SectionReader {
    const platform::Profile& profile;
    std::string_view section;
    // Can only go from true to false, so one bad value marks the whole section however many good
    // ones follow.
    bool complete = true;

    void Int(std::string_view key, std::int32_t& field, std::int32_t fallback) {
        const std::optional<std::int32_t> value = profile.GetInt(section, key);
        field = value.value_or(fallback);
        // The profile was asked before this step, so the keys after a bad one are still read and
        // keep their stored values.
        complete = complete && value.has_value();
    }
    void Count(std::string_view key, std::uint32_t& field, std::uint32_t fallback) {
        const std::optional<std::int32_t> value = profile.GetInt(section, key);
        // A negative number counts as damaged, since -1 cast to unsigned would become 4294967295.
        const bool good = value.has_value() && *value >= 0;
        field = good ? static_cast<std::uint32_t>(*value) : fallback;
        complete = complete && good;
    }
    void Float(std::string_view key, float& field, float fallback) {
        const std::optional<std::string> text = profile.GetString(section, key);
        // Text that is present but not a usable number is treated like a missing key.
        const std::optional<float> value = text ? ParseFloat(*text) : std::nullopt;
        field = value.value_or(fallback);
        complete = complete && value.has_value();
    }
    void Layout(std::string& field) {
        const std::optional<std::string> text = profile.GetString(section, kPanesKey);
        // An empty stored text gives the default layout too, so the field does not end up empty.
        field = text && !text->empty() ? *text : std::string(kDefaultLayout);
        complete = complete && text.has_value();
    }
};

// Whether the regular file at the path holds exactly the bytes.
bool FileHolds(const std::string& path, const std::string& bytes) {
    std::error_code error;
    // The error-code overloads keep a missing or unreadable path from throwing; the answer is then
    // false and WriteSetupFile goes on to write. Comparing the sizes first spares reading a file
    // that cannot match, and error is tested last because file_size may set it.
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) != bytes.size() || error) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::string held(bytes.size(), '\0');
    // A file that cannot be opened or gives too few bytes makes the read fail, which counts as
    // different content.
    return file.read(held.data(), static_cast<std::streamsize>(held.size())) && held == bytes;
}

std::string ErrorText(const std::exception& e) {
    const std::string what = e.what();
    // An exception without text still leaves the user a reason in the message.
    return what.empty() ? std::string("unknown error") : what;
}

}  // namespace

AppSettings::AppSettings(platform::Profile& profile, std::string mainDataFolder,
                         AppMessageSink& messages)
    : profile_(profile), mainDataFolder_(std::move(mainDataFolder)), messages_(messages) {
    // The assembly block and the contig view's layout need a step beyond their construction; the
    // fragment viewer record gets its defaults from its member initialiser.
    assembly_.SetDefaults();
    contigView_.m_panes_layout = kDefaultLayout;
}

std::string AppSettings::DefaultFilePath(std::string_view name) const {
    // The separator is added here, so the folder must not end in one: "/data" and "default.ysf"
    // give "/data/default.ysf".
    return mainDataFolder_ + "/" + std::string(name);
}

// Sorts the outcome into three results. Missing is kept apart from failed because LoadSettings
// creates a missing file but leaves one that could not be read alone. Exceptions derived from
// std::exception end here as a warning or a result.
template <class Record, class ReadFn>
AppSettings::FileRead AppSettings::ReadSetupFile(const std::string& path, Record& record,
                                                 ReadFn&& read, bool missingIsError) {
    try {
        platform::RefuseNonRegularFile(path);
        platform::FileReader file(path);
        // The copy starts with the current values, so a field the reader does not set keeps them.
        // If read throws, the assignment back is not reached and the caller's record is unchanged.
        Record fresh = record;
        read(file, fresh);
        record = fresh;
        return FileRead::read;
    } catch (const platform::CFileException& e) {
        // This handler has to stand before the one for std::exception, which would otherwise take
        // the file exception too and lose its cause. With missingIsError a missing file goes on to
        // the warning and ends as failed.
        if (e.cause() == platform::CFileException::fileNotFound && !missingIsError) {
            return FileRead::missing;
        }
        messages_.ShowWarning("The setup file \"" + platform::TextOfFileName(path) +
                              "\" cannot be opened:\n" +
                              platform::ReasonWithoutFileName(ErrorText(e), path));
    } catch (const std::exception& e) {
        messages_.ShowWarning("The setup file \"" + platform::TextOfFileName(path) +
                              "\" cannot be read:\n" +
                              platform::ReasonWithoutFileName(ErrorText(e), path));
    }
    return FileRead::failed;
}

// The record is turned into bytes in memory first, so an exception from write comes before the
// target file is opened for writing. The bytes are also what the comparison with the existing file
// needs.
template <class WriteFn>
bool AppSettings::WriteSetupFile(const std::string& path, WriteFn&& write) {
    try {
        // A file that holds these bytes already is left as it is: the program's end writes
        // (and waits for the disk) only what changed.
        platform::StringSink bytes;
        write(bytes);
        if (FileHolds(path, bytes.text)) {
            return true;
        }
        platform::SafeFileWriter file(path);
        file.Write(bytes.text.data(), bytes.text.size());
        // Comes last: an exception while writing skips it, and the handler then reports the
        // failure and returns false.
        file.Commit();
        return true;
    } catch (const std::exception& e) {
        messages_.ShowWarning("The setup file \"" + platform::TextOfFileName(path) +
                              "\" cannot be written:\n" +
                              platform::ReasonWithoutFileName(ErrorText(e), path));
        return false;
    }
}

// --- Loading -------------------------------------------------------------------------------

bool AppSettings::LoadSettings(const std::string& path) {
    // Used for a file chosen by the user and for the default file alike, so an empty description
    // is replaced by the default text in both cases.
    auto readAssembly = [](platform::ByteSource& file, CAssemblySettings& s) {
        CRhArchive ar(file, CRhArchive::load);
        ar.XObject(s, &SerializeAssemblySettings, "AssemblySettings");
        if (s.m_description.empty()) {
            s.m_description = s.DefaultDescription();
        }
    };
    // Returns before any use of the profile or the other three records. Here a missing file is
    // reported as an error, and missing and failed both give false.
    if (!path.empty()) {
        // A file the user chose: all or nothing.
        return ReadSetupFile(path, assembly_, readAssembly, true) == FileRead::read;
    }

    // The four results are kept because each is needed twice: to decide whether the profile
    // section is read, and later whether the file is created.
    const FileRead fragView = ReadSetupFile(DefaultFilePath(kDefaultFragViewFile), fragView_,
                                            [](platform::ByteSource& file, FragViewSettings& s) {
                                                CRhArchive ar(file, CRhArchive::load);
                                                ExchangeFragViewSettings(ar, s);
                                            });
    const FileRead contigView =
        ReadSetupFile(DefaultFilePath(kDefaultContigViewFile), contigView_,
                      [](platform::ByteSource& file, ContigViewSettings& s) {
                          ReadContigViewSettingsFile(file, s);
                      });
    const FileRead callPeaks = ReadSetupFile(DefaultFilePath(kDefaultCallPeaksFile), callPeaks_,
                                             [](platform::ByteSource& file, CallPeaksSettings& s) {
                                                 ReadCallPeaksSettingsFile(file, s);
                                             });
    const FileRead assembly =
        ReadSetupFile(DefaultFilePath(kDefaultAssemblyFile), assembly_, readAssembly);

    // The order of the tests matters: the section is read only if the file was not, so it cannot
    // overwrite values that came from the file. If one key was missing or damaged, the whole
    // section is written back and the next start finds it complete.
    if (assembly != FileRead::read && !ReadAssemblySection()) {
        WriteAssemblySection();  // the values that took their defaults
    }
    // Unlike the assembly section, this one and the next two are not written back when incomplete;
    // only SaveSettings writes them.
    if (fragView != FileRead::read) {
        ReadFragViewSection();
    }
    if (contigView != FileRead::read) {
        ReadContigViewSection();
    }
    if (callPeaks != FileRead::read) {
        ReadCallPeaksSection();
    }

    // The next start finds the files that were missing; a file that could not be read is left
    // as it is for the user to look at.
    if (assembly == FileRead::missing) {
        // Has to follow the profile fallback, so that the new file receives the values found in
        // the profile and not just the built-in ones.
        SaveAssemblySettingsFile(DefaultFilePath(kDefaultAssemblyFile));
    }
    if (fragView == FileRead::missing) {
        WriteFragViewFile();
    }
    if (contigView == FileRead::missing) {
        WriteContigViewFile();
    }
    if (callPeaks == FileRead::missing) {
        WriteCallPeaksFile();
    }
    // A default file that could not be read or created does not change this result; the user has
    // been told and the records hold usable values from the profile or the fallbacks.
    return true;
}

// Fills a fresh record and replaces the whole block at the end. Nothing of the previous assembly_
// survives, and a field without a key here has its built-in default.
bool AppSettings::ReadAssemblySection() {
    CAssemblySettings s;  // the built-in defaults
    SectionReader r{profile_, kAssemblySection};
    // Each call carries its own fallback: if only "Cutoff score" is absent, that field becomes 40,
    // the others keep their stored values and the function returns false.
    r.Int("Fragment exchange format", s.m_fragment_exchange_format, 1);
    r.Int("Undo level", s.m_undo_level, 100);
    r.Int("Base POS3", s.m_base_pos3, 450);
    r.Int("Base POS5", s.m_base_pos5, 20);
    r.Int("Cutoff score", s.m_cutoff_score, 40);
    r.Int("Gap extension penalty", s.m_gap_extension_penalty, 4);
    r.Int("Gap open penalty", s.m_gap_open_penalty, 0);
    r.Float("Jump increment", s.m_jump_increment, 8.5f);
    r.Int("Light gap extension penalty", s.m_light_gap_extension_penalty, 2);
    r.Int("Light score of a mismatch", s.m_light_mismatch_score, -3);
    // Despite the key's wording the value is a fraction: the fallback is 0.85, not 85.
    r.Float("Minimum identity percentage", s.m_min_identity, 0.85f);
    r.Int("Minimum length of overlap", s.m_min_overlap_length, 20);
    r.Int("Score of a match", s.m_match_score, 2);
    r.Int("Score of ambiguous match", s.m_ambiguous_match_score, 0);
    r.Int("Score of a mismatch", s.m_mismatch_score, -6);
    r.Int("Show Circular Warning", s.m_show_circular_warning, 1);
    const std::optional<std::string> description =
        profile_.GetString(kAssemblySection, "Description");
    // An empty description counts as missing, so the caller also writes the default text back to
    // the section.
    if (description && !description->empty()) {
        s.m_description = *description;
    } else {
        s.m_description = s.DefaultDescription();
        r.complete = false;
    }
    assembly_ = s;
    return r.complete;
}

// Works on the live record. Each listed field is overwritten with the stored value or the one from
// Defaults(), so what the field held before is not a fallback.
void AppSettings::ReadFragViewSection() {
    const FragViewSettings d = FragViewSettings::Defaults();
    FragViewSettings& s = fragView_;
    SectionReader r{profile_, kFragViewSection};
    r.Count("Length of Blocks", s.m_block_length, d.m_block_length);
    r.Count("Blocks per Lane", s.m_blocks_per_line, d.m_blocks_per_line);
    r.Int("Dont Count Gaps", s.m_dont_count_gaps, d.m_dont_count_gaps);
    r.Int("Gap Chromatogram", s.m_gap_chromatogram, d.m_gap_chromatogram);
    // Keys are matched as spelt, so this one must stay identical to the one in
    // WriteFragViewSection; a change on one side would leave the saved value unfound.
    r.Int("Complimentary Search", s.m_complementary_search, d.m_complementary_search);
    r.Int("Ambiguous Search", s.m_ambiguous_search, d.m_ambiguous_search);
    r.Int("3 Letter Translation", s.m_three_letter_code, d.m_three_letter_code);
    r.Int("2 Strands", s.m_two_strands, d.m_two_strands);
    r.Layout(s.m_layout);
}

void AppSettings::ReadContigViewSection() {
    ContigViewSettings& s = contigView_;
    SectionReader r{profile_, kContigViewSection};
    r.Int("Show as Graph", s.m_show_as_graph, 0);
    r.Int("Dont Count Gaps", s.m_dont_count_gaps, 0);
    const std::string symbols = GetIupacDisplayAlphabet();
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        // Stopping at i takes each pair once, a letter with itself included. Three symbols give
        // (0,0), (0,1), (1,1), (0,2), (1,2) and (2,2), so six keys.
        for (std::size_t j = 0; j <= i; ++j) {
            // The symbol that comes earlier in the alphabet is the first letter of the key; the
            // closing zero makes the two letters a C string.
            const char key[] = {symbols[j], symbols[i], '\0'};
            // Bypasses the section reader because there is no fallback number: a missing weight
            // keeps the value the record already has.
            if (const std::optional<std::int32_t> weight =
                    profile_.GetInt(kContigViewSection, key)) {
                s.m_weights.SetWeight(symbols[j], symbols[i], *weight);
            }
        }
    }
    r.Layout(s.m_panes_layout);
}

// The reader's complete flag is not looked at here: a missing percentage becomes 70 and the two
// replace values become 0 without notice.
void AppSettings::ReadCallPeaksSection() {
    SectionReader r{profile_, kCallPeaksSection};
    r.Int("Min percent", callPeaks_.m_min_percent, 70);
    r.Int("Replace Ns", callPeaks_.m_replace_ns, 0);
    r.Int("Replace edited", callPeaks_.m_replace_edited, 0);
}

// --- Saving --------------------------------------------------------------------------------

void AppSettings::SetDefaultAssemblySettings() {
    // Changes the record in memory only; the setup file and the profile keep their old values
    // until the next save.
    assembly_.SetDefaults();
}

bool AppSettings::SaveAssemblySettingsFile(const std::string& path) {
    if (path.empty()) {
        return true;
    }
    return WriteSetupFile(path, [this](platform::ByteSink& file) {
        CRhArchive ar(file, CRhArchive::store);
        // SerializeAssemblySettings serves both directions, so a change to it affects loading and
        // saving together. The record name has to equal the one LoadSettings asks for.
        ar.XObject(assembly_, &SerializeAssemblySettings, "AssemblySettings");
    });
}

bool AppSettings::WriteFragViewFile() {
    return WriteSetupFile(DefaultFilePath(kDefaultFragViewFile), [this](platform::ByteSink& file) {
        CRhArchive ar(file, CRhArchive::store);
        // The same exchange function reads this record in LoadSettings; only the archive's mode
        // differs, which keeps the two directions in step.
        ExchangeFragViewSettings(ar, fragView_);
    });
}

// This record and the secondary-peak one use separate functions for reading and writing, so a
// change to the file's form has to be made in both.
bool AppSettings::WriteContigViewFile() {
    return WriteSetupFile(
        DefaultFilePath(kDefaultContigViewFile),
        [this](platform::ByteSink& file) { WriteContigViewSettingsFile(file, contigView_); });
}

bool AppSettings::WriteCallPeaksFile() {
    return WriteSetupFile(DefaultFilePath(kDefaultCallPeaksFile), [this](platform::ByteSink& file) {
        WriteCallPeaksSettingsFile(file, callPeaks_);
    });
}

bool AppSettings::SaveSettings(const std::string& path) {
    bool written = true;
    if (!path.empty()) {
        written = SaveAssemblySettingsFile(path);
    } else {
        // The call stands to the left of && so that each file is attempted even after an earlier
        // one failed. With written first, one failure would skip all the files after it.
        written = SaveAssemblySettingsFile(DefaultFilePath(kDefaultAssemblyFile)) && written;
        written = WriteFragViewFile() && written;
        written = WriteContigViewFile() && written;
        written = WriteCallPeaksFile() && written;
    }
    // Reached whatever the files gave, and also when a single assembly file was asked for, so the
    // profile takes the current values of all four records on each save.
    WriteAssemblySection();
    WriteFragViewSection();
    WriteContigViewSection();
    WriteCallPeaksSection();
    return written;
}

// The counterpart of ReadAssemblySection: a field added to one needs the same key in the other, or
// it returns to its fallback when the profile is read.
void AppSettings::WriteAssemblySection() {
    const CAssemblySettings& s = assembly_;
    platform::Profile& p = profile_;
    const std::string_view n = kAssemblySection;
    p.WriteInt(n, "Fragment exchange format", s.m_fragment_exchange_format);
    p.WriteInt(n, "Undo level", s.m_undo_level);
    p.WriteInt(n, "Base POS3", s.m_base_pos3);
    p.WriteInt(n, "Base POS5", s.m_base_pos5);
    p.WriteInt(n, "Cutoff score", s.m_cutoff_score);
    p.WriteInt(n, "Gap extension penalty", s.m_gap_extension_penalty);
    p.WriteInt(n, "Gap open penalty", s.m_gap_open_penalty);
    // Floats are stored as text: 8.5 goes out as "8.500000", which ParseFloat turns back into 8.5.
    p.WriteString(n, "Jump increment", FloatText(s.m_jump_increment));
    p.WriteInt(n, "Light gap extension penalty", s.m_light_gap_extension_penalty);
    p.WriteInt(n, "Light score of a mismatch", s.m_light_mismatch_score);
    p.WriteString(n, "Minimum identity percentage", FloatText(s.m_min_identity));
    p.WriteInt(n, "Minimum length of overlap", s.m_min_overlap_length);
    p.WriteInt(n, "Score of a match", s.m_match_score);
    p.WriteInt(n, "Score of ambiguous match", s.m_ambiguous_match_score);
    p.WriteInt(n, "Score of a mismatch", s.m_mismatch_score);
    p.WriteInt(n, "Show Circular Warning", s.m_show_circular_warning);
    p.WriteString(n, "Description", s.m_description);
}

void AppSettings::WriteFragViewSection() {
    const FragViewSettings& s = fragView_;
    platform::Profile& p = profile_;
    const std::string_view n = kFragViewSection;
    // WriteInt is given a signed value, so the unsigned counts are cast here and
    // SectionReader::Count casts them back.
    p.WriteInt(n, "Length of Blocks", static_cast<std::int32_t>(s.m_block_length));
    p.WriteInt(n, "Blocks per Lane", static_cast<std::int32_t>(s.m_blocks_per_line));
    p.WriteInt(n, "Dont Count Gaps", s.m_dont_count_gaps);
    p.WriteInt(n, "Gap Chromatogram", s.m_gap_chromatogram);
    p.WriteInt(n, "Complimentary Search", s.m_complementary_search);
    p.WriteInt(n, "Ambiguous Search", s.m_ambiguous_search);
    p.WriteInt(n, "3 Letter Translation", s.m_three_letter_code);
    p.WriteInt(n, "2 Strands", s.m_two_strands);
    p.WriteString(n, kPanesKey, s.m_layout);
}

void AppSettings::WriteContigViewSection() {
    const ContigViewSettings& s = contigView_;
    platform::Profile& p = profile_;
    const std::string_view n = kContigViewSection;
    p.WriteInt(n, "Show as Graph", s.m_show_as_graph);
    p.WriteInt(n, "Dont Count Gaps", s.m_dont_count_gaps);
    const std::string symbols = GetIupacDisplayAlphabet();
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        for (std::size_t j = 0; j <= i; ++j) {
            // The letters must be in the same order as in ReadContigViewSection, since a key with
            // the two swapped would not be found there.
            const char key[] = {symbols[j], symbols[i], '\0'};
            p.WriteInt(n, key, s.m_weights.GetWeight(symbols[j], symbols[i]));
        }
    }
    p.WriteString(n, kPanesKey, s.m_panes_layout);
}

void AppSettings::WriteCallPeaksSection() {
    platform::Profile& p = profile_;
    const std::string_view n = kCallPeaksSection;
    // These keys have to stay the same as in ReadCallPeaksSection.
    p.WriteInt(n, "Min percent", callPeaks_.m_min_percent);
    p.WriteInt(n, "Replace Ns", callPeaks_.m_replace_ns);
    p.WriteInt(n, "Replace edited", callPeaks_.m_replace_edited);
}

}  // namespace app
