#pragma once

// What the sequencing core asks of the program that hosts it: the current settings records,
// changes it reports to the open document and its windows, the start and attachment of
// assembly runs, the message box, the main data folder and the settings store. The core owns
// this interface and speaks in its own types; the application shell implements it and passes
// it to the objects that need it (a project, an assembly run). Tests pass a fake.

#include <cstdint>
#include <string>

#include "sequencing/host/AssemblyRunHost.h"
#include "sequencing/host/WindowAnswer.h"
#include "sequencing/host/WindowReach.h"

class CAssemblyJob;
class CAssemblySettings;
class CKyContig;
class CKySeqFrag;
class ContigViewSettings;
class FragViewSettings;

namespace platform {
class Profile;
}

class SequencingHost : public AssemblyRunHost {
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

    virtual ~SequencingHost() = default;

    // The button of a window's save question (Yes, No, Cancel) as the window's answer.
    static WindowAnswer AnswerOfButton(std::int32_t button) {
        return button == IdYes  ? WindowAnswer::save
               : button == IdNo ? WindowAnswer::drop
                                : WindowAnswer::cancel;
    }

    // --- The current settings records ----------------------------------------------------

    // The application's assembly settings block: new projects copy it, new assemblies take its
    // description.
    virtual const CAssemblySettings& GetAssemblySettings() const = 0;
    // The fragment viewer record that new fragments made for the user start with.
    virtual const FragViewSettings& GetFragViewSettings() const = 0;
    // The contig viewer record that new contigs made for the user start with.
    virtual const ContigViewSettings& GetContigViewSettings() const = 0;

    // --- The project's document and windows ----------------------------------------------

    // Marks the project's document modified (its title then gains " *"); the project model
    // calls it with true after each change it makes.
    virtual void SetProjectDocModified(bool modified) = 0;
    // Reloads an open contig window of the contig after telling the user "The contig '%s' has
    // been changed and will be reloaded." (pane notification code 12); nothing when none is
    // open.
    virtual void ReloadContigWindow(CKyContig* contig) = 0;
    // Closes the open contig window of the contig; nothing when none is open.
    virtual void CloseContigWindow(CKyContig* contig) = 0;
    // Before a change that closes or reloads open windows is made (a window's save or revert,
    // a dismissal): each open window it reaches that holds unsaved edits asks its own save
    // question first, as its own close does (Yes saves it, No drops its edits). False, and the
    // change must not go on, when the user cancelled one, or when a window that the change
    // would close or reload is itself saving (its save asked the question that led here),
    // which the user is told.
    virtual bool ConfirmWindowReach(const WindowReach& /*reach*/) { return true; }
    // Closes the open fragment window of the fragment; nothing when none is open.
    virtual void CloseFragmentWindow(CKySeqFrag* fragment) = 0;
    // Re-evaluates whether an open fragment window of the fragment key may be edited (it is
    // read-only while the fragment belongs to an assembly).
    virtual void UpdateFragmentEditable(std::int32_t key) = 0;
    // Switches the explorer to the project's main set ("MAIN") and refreshes its views; the
    // project asks for it after it dismissed assemblies.
    virtual void ShowMainSet() = 0;

    // --- Assembly runs: StartAssemblyThread and AttachAssemblyResult (AssemblyRunHost) ----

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
