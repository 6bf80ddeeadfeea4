// The rules of the pages that the Options sheet and the exam's Settings sheet share (Style,
// Password) and of the Options sheet's Path page. Each page writes only when it has changes,
// on OK or Apply; the windows bind the boxes and call these.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/style/Style.h"

namespace kvalitor {

class Session;
class SettingsCache;
class Shell;

// Which sheet a shared page belongs to: the Options sheet edits the program's settings, the
// Settings sheet the open exam.
enum class SheetKind { Options, ExamSettings };

// The Style page: a style record of its own and the name it shows.
class StylePage {
public:
    // In the exam's sheet the page shows the exam's style name ("Empty" when it has none), in
    // the Options sheet the default style.
    StylePage(Session& session, SheetKind kind);
    StylePage(const StylePage&) = delete;
    StylePage& operator=(const StylePage&) = delete;

    const std::string& Name() const { return name; }
    bool Changed() const { return changed; }
    // The record that "New" edits.
    Style& Record() { return record; }

    // "Load": the user chooses a style file for the record. True (changed) when it was read and
    // lies in the style folder, where it is copied when it was chosen elsewhere.
    bool Load();
    // "New" succeeded on Record(): the page takes its name.
    void TakeRecord();
    // Writes when changed: in the exam's sheet the style goes to the exam; in the Options sheet
    // it becomes the default style and the user is asked whether the exam takes it too.
    void Apply();

private:
    // A style read from outside the style folder is copied into it (asking before it replaces
    // a style of the same name); false when the user refused or the copy failed.
    bool BringIntoStyleFolder();

    Session& session;
    SheetKind kind;
    Style record;
    std::string name;
    bool changed = false;
};

// The Password page's boxes; they must agree before anything is stored.
// The administrator password is held as a hash, so its page starts with both boxes empty and
// writes only when edited: an empty password confirmed empty removes it.
struct PasswordPageResult {
    bool stored = false; // false: the confirmation differed ("Confirm password failed." shown)
};

// The exam's variant: the password scrambled, the no-value word when empty, into the exam while it
// is being edited (marking it modified); the administrator password is not touched.
PasswordPageResult ApplyExamPasswordPage(Session& session, const std::string& password,
                                         const std::string& confirm);
// The Options variant: the administrator password, which locks at the document's next clear.
// What the Options' Password page says and offers: a password of the user's own can be changed
// and removed; one set for the whole machine can be neither (the page's boxes and Remove are
// off).
enum class AdminPasswordState { None, Own, MachineWide };
AdminPasswordState AdminPasswordStateOf(const SettingsCache& options);
// The Options' Password page's Remove: asks for confirmation, then removes the administrator
// password. True when it was removed; false on No, when none is set and when it is set for the
// whole machine (nothing is asked then: a Yes could remove nothing).
bool RemoveAdminPasswordConfirmed(SettingsCache& options, Shell& shell);
PasswordPageResult ApplyAdminPasswordPage(SettingsCache& options, Shell& shell,
                                          const std::string& password, const std::string& confirm);

// The Path page: one line per entry of the "Paths" section, its value, in the section's order.
class PathPage {
public:
    explicit PathPage(SettingsCache& options);

    const std::vector<std::string>& Lines() const { return lines; }
    bool Changed() const { return changed; }
    // The entry's name shown beside the list for the selected line (markers::None when the
    // section is empty).
    std::string EntryName(int line) const;
    // Only folders are changed here: "Report" names the last score report file, which the
    // program writes itself.
    bool CanChange(int line) const;
    // The chosen folder replaces the line.
    void Replace(int line, const std::string& directory);
    // Writes the lines through to the store when changed (an empty line keeps the old value).
    void Apply();

private:
    SettingsCache& options;
    std::vector<std::string> lines;
    bool changed = false;
};

} // namespace kvalitor
