// A small read-only window for text reports: the file's bytes are decoded with the exam's code
// page, so names in Windows-1251 read correctly whatever the desktop's editor would assume.
// "Open in text editor" hands the file to the desktop for those who want their own editor.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "core/text/TextCodec.h"

class QPlainTextEdit;
class QPushButton;

namespace kvalitor {

// Tells the user that the desktop's viewer could not be started for `path`, naming the file so
// that they can open it themselves.
void ShowViewerFailure(QWidget* parent, const std::string& path);

class ReportViewer : public QDialog {
    Q_OBJECT
public:
    using Opener = std::function<void(const std::string& path)>;

    // `open` runs for "Open in text editor" (the desktop's viewer unless a test gives another).
    ReportViewer(const std::string& path, const TextCodec& codec, QWidget* parent = nullptr,
                 Opener open = {});

    // False when the file could not be read (the window then says so).
    bool Loaded() const { return loaded; }
    QString Text() const;
    QPushButton* OpenButton() const { return openButton; }

private:
    QPlainTextEdit* view = nullptr;
    QPushButton* openButton = nullptr;
    bool loaded = false;
};

} // namespace kvalitor
