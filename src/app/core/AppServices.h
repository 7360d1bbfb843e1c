#pragma once

// What the program's core asks of the application shell: the open project and its document, the
// object-id counter, the current settings records, requests to the main frame, the message box
// and the main data folder. The shell implements it; tests pass a fake.

#include <cstdint>
#include <string>

class CAssemblyJob;
class CAssemblySettings;
class CKyContig;
class CKySeqFrag;
class CKySeqProject;
class ContigViewSettings;
class FragViewSettings;

namespace platform {
class Profile;
}

class AppServices {
public:
    // Message box types and answers, with the values the program's messages have always used.
    static constexpr std::uint32_t MbOk = 0x00;
    static constexpr std::uint32_t MbOkCancel = 0x01;
    static constexpr std::uint32_t MbYesNoCancel = 0x03;
    static constexpr std::uint32_t MbYesNo = 0x04;
    static constexpr std::uint32_t MbIconError = 0x10;
    static constexpr std::uint32_t MbIconQuestion = 0x20;
    static constexpr std::uint32_t MbIconWarning = 0x30;
    static constexpr std::uint32_t MbIconInformation = 0x40;
    static constexpr std::int32_t IdOk = 1;
    static constexpr std::int32_t IdCancel = 2;
    static constexpr std::int32_t IdYes = 6;
    static constexpr std::int32_t IdNo = 7;

    virtual ~AppServices() = default;

    // --- The open project ----------------------------------------------------------------

    // The open project, null when none is open. Objects that hold no pointer to the project
    // (contigs, placements, fragments, tree nodes) reach it here, also while it is being read.
    virtual CKySeqProject* GetProject() = 0;
    // Marks the open project's document modified (its title then gains " *"); the project model
    // calls it with true after each change it makes. Nothing when no project is open.
    virtual void SetProjectDocModified(bool modified) = 0;
    // The next value of the open project's object-id counter; 0 when no project is open. Every
    // fragment key and every contig, assembly, tree-node, chromatogram and placement id is
    // drawn here.
    virtual std::int32_t GetNextObjectId() = 0;

    // --- The current settings records ----------------------------------------------------

    // The application's assembly settings block: new projects copy it, new assemblies take its
    // description.
    virtual const CAssemblySettings& GetAssemblySettings() const = 0;
    // The fragment viewer record that every fragment made by a constructor starts with.
    virtual const FragViewSettings& GetFragViewSettings() const = 0;
    // The contig viewer record that every contig made by the project or the engine starts with.
    virtual const ContigViewSettings& GetContigViewSettings() const = 0;

    // --- Requests to the main frame ------------------------------------------------------

    // Has the open project start the assembly worker for the job (notification code 0);
    // returns the project's answer, false for a null job or without a project.
    virtual bool StartAssemblyThread(CAssemblyJob* job) = 0;
    // Has the open project attach the finished run of the job (notification code 1); returns
    // the project's answer, false for a null job or without a project.
    virtual bool AttachAssemblyResult(CAssemblyJob* job) = 0;
    // Reloads an open contig window of the contig after telling the user "The contig '%s' has
    // been changed and will be reloaded." (pane notification code 12); nothing when none is
    // open.
    virtual void ReloadContigWindow(CKyContig* contig) = 0;
    // Closes the open contig window of the contig; nothing when none is open.
    virtual void CloseContigWindow(CKyContig* contig) = 0;
    // Closes the open fragment window of the fragment; nothing when none is open.
    virtual void CloseFragmentWindow(CKySeqFrag* fragment) = 0;
    // Re-evaluates whether an open fragment window of the fragment key may be edited (it is
    // read-only while the fragment belongs to an assembly).
    virtual void UpdateFragmentEditable(std::int32_t key) = 0;
    // Switches the explorer to the project's main set ("MAIN") and refreshes its views; the
    // project asks for it after it dismissed assemblies.
    virtual void ShowMainSet() = 0;

    // --- The user and the file system ----------------------------------------------------

    // The program's message box: shows the text with the buttons and icon of `type` (the Mb
    // values above, combined) while the other top-level window is disabled; returns the button
    // pressed (IdOk, IdCancel, IdYes, IdNo).
    virtual std::int32_t TwMessageBox(const std::string& text, std::uint32_t type,
                                      std::uint32_t helpId = 0) = 0;
    // The suite's main data folder, without a trailing separator.
    virtual std::string GetMainDataFolder() const = 0;
    // The program's per-user settings store.
    virtual platform::Profile& GetProfile() = 0;
};

// The services the core uses. The shell sets them once at start, before any other thread
// starts, and they stay set for the whole run; afterwards they are only read. Null clears them
// (tests). GetAppServices throws std::logic_error when none are set: reaching the shell before
// it exists is a programming error.
void SetAppServices(AppServices* services);
AppServices& GetAppServices();
// Whether services are set.
bool HasAppServices();
// The next object id of the open project; 0 without a project or before the shell set its
// services (a program run without a shell, such as a command-line tool or a test).
std::int32_t NextObjectId();
// The open project; null without one or before the shell set its services.
CKySeqProject* OpenProject();
