// The program's work on one exam document: the document (plain data) and the services the use
// cases reach the world through (the shell, the settings cache, the clock, the random generator,
// the system's temporary folder), with the style the views show. The document's operations
// that tell the windows or ask the user (open, save, the title, the views, the style) are
// here; the use cases take the session, or only the document when they need nothing else.
// There is one session for the whole run; New and Open clear its document and fill it again.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/format/FileIo.h"
#include "core/format/JournalWriter.h"
#include "core/model/ExamDocument.h"
#include "core/model/ExamFile.h"
#include "core/model/RandomGenerator.h"
#include "core/session/AttemptClock.h"
#include "core/session/AutoSave.h"
#include "core/session/ScreenState.h"
#include "core/style/Style.h"

namespace kvalitor {

class Clock;
class SettingsCache;
class Shell;

class Session {
public:
    // Neither "State"/"Document" nor "State"/"Modify" is under way; the document starts not
    // ready.
    Session(SettingsCache& options, Shell& shell, Clock& clock, std::string tempDir = {});
    // "State"/"Document" is no longer under way.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    ExamDocument& Doc() { return doc; }
    const ExamDocument& Doc() const { return doc; }
    SettingsCache& Options() { return *options; }
    const SettingsCache& Options() const { return *options; }
    Shell& GetShell() { return *shell; }
    Clock& GetClock() { return *clock; }
    // The program-wide generator (seeded from the session's clock when asked to).
    RandomGenerator& Random() { return random; }
    // The system's temporary directory, set at start-up.
    const std::string& TempDir() const { return tempDir; }
    // The journal of the running attempt's changes, beside its working copy (exam/AttemptJournal).
    fileio::JournalWriter& Journal() { return journal; }
    // The running attempt's time; the journal's records carry it.
    AttemptClock& GetAttemptClock() { return attemptClock; }
    // The working copy's writer thread (BeginAutoSave); every other write of the document's
    // file waits for it first.
    AutoSave& GetAutoSave() { return autoSave; }
    void SetTempDir(std::string dir) { tempDir = std::move(dir); }
    // The style the views show: the exam's, or the default one (ApplyStyle).
    Style& GetStyle() { return style; }
    const Style& GetStyle() const { return style; }

    // --- The document's path and title. ---
    // Also sets the title to the file's name (without its folder) unless told not to.
    void SetPathName(const std::string& path, bool setTitle = true);
    // Tells the shell.
    void SetTitle(const std::string& title);
    // The document's SetExamName, and the title becomes the name.
    void SetExamName(const std::string& value);

    // The document's defaults (ResetFields); unlocked only when no administrator password is
    // set, neither the user's nor the machine's (HasAdminPassword), and writes "State"/"Modify"
    // (not under way).
    void ResetDefaults();
    // Clears the document: ResetDefaults.
    void DeleteContents() { ResetDefaults(); }

    // --- Open and save (session/DocumentFile.cpp). ---
    // Clears, reads the whole file and loads it; an empty file leaves the cleared document.
    // On failure shows the error, clears the document again and returns false. Leaves the
    // document unmodified either way; the path name is the caller's.
    bool OnOpenDocument(const std::string& path);
    // Stores to bytes and replaces the file atomically; the previous file stays whole when
    // this fails ("Failed to save document." is shown). Clears the modified flag on success.
    // When the journal belongs to that file it is folded in: its records reach the disk first,
    // and it starts empty once the file holds them.
    // A candidate's working copy is written with FileAccess::OwnerOnly.
    bool OnSaveDocument(const std::string& path,
                        fileio::FileAccess access = fileio::FileAccess::Default);
    // The whole document in the exam file layout (the layout the document is in); renumbers
    // the questions and, in modify mode, clears the candidate's traces first. Shows the wait
    // cursor, and the progress display once ready.
    std::string StoreToBytes();
    // Reads an exam file into the cleared document (the caller clears it). On damaged or short
    // data (or when out of memory) returns why, before anything is shown or changed. Otherwise
    // returns none after, in the order the file is read: the title, the progress display once
    // ready, the upgrade question of older files, "Picture is too large." for each dropped
    // picture, and the exam's style.
    [[nodiscard]] std::optional<ExamFileError> LoadFromBytes(std::string_view bytes);
    // Whether a load asks to upgrade an older file (on unless an attempt's load turned it off:
    // an attempt takes the exam as its examiner stored it).
    bool OffersUpgrade() const { return offersUpgrade; }
    void SetOffersUpgrade(bool offer) { offersUpgrade = offer; }
    // For a document in the older layout: asks "Would you change format ..." and on Yes moves
    // it to the newer one. Nothing for a document in the newer layout.
    void AskUpgrade();

    // --- The screen's live state and the views. ---
    // The live state of the screen (core/commands/LiveScreen.h installs it); none until then.
    ScreenState* Screen() { return screen.get(); }
    void SetScreen(std::unique_ptr<ScreenState> state) { screen = std::move(state); }
    // Ends the text edit a window still holds, then asks the shown question whether it
    // changed; marks the document modified when it had.
    void CommitPane();
    // Lays the screen's live state out for the document as it is now, then tells the windows
    // once; a refresh that a refresh sets off (a timed-out attempt ends) tells them with it.
    void RefreshViews();
    // The navigation made another question current: the shown question follows, and the
    // windows are told unless a refresh under way tells them.
    void QuestionMoved();

    // --- The style (session/SessionStyle.cpp). ---
    // Loads the style of that name (the default style for none or "Empty") into the style the
    // views show; falls back to the default style, then to the built-in look.
    void ApplyStyle(const std::string& name);
    // The document's styleName := name (the current style's name when none); refreshes, marks
    // modified.
    void SetStyleName(const std::string& name = {});

private:
    // Every store: the wait cursor and the progress display, the traces cleared (in modify
    // mode) and the questions renumbered, then `write` writes the document.
    void Store(const std::function<void()>& write);
    // What LoadFromBytes does after the reading; the reader's error is returned as it is.
    [[nodiscard]] std::optional<ExamFileError> TakeRead(ExamFile::ReadResult read);

    SettingsCache* options;
    Shell* shell;
    Clock* clock;
    AttemptClock attemptClock;
    RandomGenerator random;
    std::string tempDir;
    ExamDocument doc;
    Style style;
    fileio::JournalWriter journal;
    // After the journal: ended first, as its writer drops the journal's records.
    AutoSave autoSave;
    bool offersUpgrade = true;
    int refreshDepth = 0;
    // Last: it goes first, while the document it shows is still there.
    std::unique_ptr<ScreenState> screen;
};

// While alive, the session's loads take an older exam's layout as stored, without asking.
class WithoutUpgradeQuestion {
public:
    explicit WithoutUpgradeQuestion(Session& s) : session(s), offered(s.OffersUpgrade()) {
        session.SetOffersUpgrade(false);
    }
    ~WithoutUpgradeQuestion() { session.SetOffersUpgrade(offered); }
    WithoutUpgradeQuestion(const WithoutUpgradeQuestion&) = delete;
    WithoutUpgradeQuestion& operator=(const WithoutUpgradeQuestion&) = delete;

private:
    Session& session;
    bool offered;
};

} // namespace kvalitor
