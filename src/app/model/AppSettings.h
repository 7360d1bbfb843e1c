#pragma once

// The application's four settings records (assembly parameters, fragment and contig viewer
// settings, secondary-peak settings) and where they are kept: the default setup files of the
// main data folder ("default.ysf", "default.fsf", "default.csf", "default.cps", each one archive
// record) and the program's profile (sections "Settings", "FragViewSettings",
// "ContigViewSettings" and "CallPeaksSettings"). At start a default setup file wins and the
// profile stands in for one that is missing or cannot be read; every value of the profile is
// read on its own, so a missing or damaged value takes its own default and nothing else.
// Saving writes every value under its own key, and the default setup files, so that the next
// start reads what was saved.

#include <string>
#include <string_view>

#include "app/model/AppMessages.h"
#include "platform/Profile.h"
#include "records/contigwin/ContigViewSettings.h"
#include "records/fragwin/CallPeaksSettings.h"
#include "records/fragwin/FragViewSettings.h"
#include "sequencing/project/AssemblySettings.h"

namespace app {

// The default setup files of the main data folder.
inline constexpr const char* kDefaultFragViewFile = "default.fsf";
inline constexpr const char* kDefaultContigViewFile = "default.csf";
inline constexpr const char* kDefaultCallPeaksFile = "default.cps";
inline constexpr const char* kDefaultAssemblyFile = "default.ysf";

class AppSettings {
public:
    // The records start at their built-in defaults. `profile` is the program's own profile,
    // `mainDataFolder` the suite's main data folder (no trailing "/"); `messages` tells the user
    // of setup files that cannot be read or written. Profile and messages are not owned.
    AppSettings(platform::Profile& profile, std::string mainDataFolder, AppMessageSink& messages);

    // With an empty path, the start-up load of all four records from the default setup files
    // and, for each that is missing or cannot be read, from the profile; default setup files
    // that were missing are then written. True.
    // With a path, an assembly setup file (".ysf") opened by the user: it replaces only the
    // assembly parameters. A file that cannot be opened or read is reported and changes
    // nothing: false.
    bool LoadSettings(const std::string& path = {});

    // Writes the assembly record to the path when it is not empty, else every default setup
    // file; then every value of the four profile sections. False when a file could not be
    // written (the user has been told; the profile is written all the same).
    bool SaveSettings(const std::string& path = {});

    // Writes the "AssemblySettings" record of the application's block to the path, replacing
    // the file only when the whole record was written. An empty path does nothing (true). False,
    // after telling the user, when the file cannot be written.
    bool SaveAssemblySettingsFile(const std::string& path);

    // The built-in defaults of the assembly block, description included.
    void SetDefaultAssemblySettings();

    // The path of a default setup file in the main data folder.
    std::string DefaultFilePath(std::string_view name) const;

    CAssemblySettings& Assembly() { return assembly_; }
    FragViewSettings& FragView() { return fragView_; }
    ContigViewSettings& ContigView() { return contigView_; }
    CallPeaksSettings& CallPeaks() { return callPeaks_; }
    const CAssemblySettings& Assembly() const { return assembly_; }
    const FragViewSettings& FragView() const { return fragView_; }
    const ContigViewSettings& ContigView() const { return contigView_; }
    const CallPeaksSettings& CallPeaks() const { return callPeaks_; }

private:
    // How reading one setup file went.
    enum class FileRead { read, missing, failed };

    // Reads the file into the record, which stays as it was on failure. A file that cannot be
    // opened or read is reported, a missing one only when `missingIsError`.
    template <class Record, class ReadFn>
    FileRead ReadSetupFile(const std::string& path, Record& record, ReadFn&& read,
                           bool missingIsError = false);
    template <class WriteFn>
    bool WriteSetupFile(const std::string& path, WriteFn&& write);

    // Each reads its profile section into the record; false when a value was missing or
    // damaged (it then took its default).
    bool ReadAssemblySection();
    void ReadFragViewSection();
    void ReadContigViewSection();
    void ReadCallPeaksSection();

    void WriteAssemblySection();
    void WriteFragViewSection();
    void WriteContigViewSection();
    void WriteCallPeaksSection();

    bool WriteFragViewFile();
    bool WriteContigViewFile();
    bool WriteCallPeaksFile();

    platform::Profile& profile_;
    std::string mainDataFolder_;
    AppMessageSink& messages_;

    CAssemblySettings assembly_;
    FragViewSettings fragView_ = FragViewSettings::Defaults();
    ContigViewSettings contigView_;
    CallPeaksSettings callPeaks_;
};

}  // namespace app
