// Where a file the program does not show itself is opened.
#pragma once

namespace kvalitor {

enum class ViewerKind {
    TextViewer,  // a text file: a score report, an exam exported as text
    FileBrowser, // anything else (an exported web page): the desktop's choice
};

} // namespace kvalitor
