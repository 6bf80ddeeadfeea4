// Where the program keeps and finds its files on this desktop: the per-user data folder, the
// sample exams and whether the program runs from an installed location or from its build tree.
#pragma once

#include <QString>

namespace kvalitor {

// "$XDG_DATA_HOME/kvalitor" (normally ~/.local/share/kvalitor), without trailing separator.
QString UserDataFolder();

// The shared data folder of an installed program ("<prefix>/share/kvalitor" beside "bin"), or
// the build tree's data folder when the program runs from there; empty when neither exists.
QString SharedDataFolder();

// The folder of sample exams inside SharedDataFolder(); empty when there is none.
QString SampleExamFolder();

// True when the executable lives in the build tree it was built in. An installed program finds
// its desktop entry and MIME type where the package put them; a build-tree program writes its
// own copies into the user's data folder.
bool RunsFromBuildTree();

} // namespace kvalitor
