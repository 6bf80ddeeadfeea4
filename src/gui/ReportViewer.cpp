/*
 * Builds a self-deleting, read-only dialog that shows a text report. The file is read once in the
 * constructor, under a size cap, and decoded with the given codec; CRLF line ends are turned into
 * LF. A failed read shows a message in place of the text. The "Open in text editor" button runs
 * the supplied opener or, by default, the desktop's text viewer, with a warning box when the
 * viewer cannot start.
 */
#include "gui/ReportViewer.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <variant>

#include "core/format/FileIo.h"

#include "gui/Strings.h"
#include "platform/TextConversion.h"
#include "platform/ViewerLaunch.h"

namespace kvalitor {

namespace {

// Far beyond any report or exported exam; a larger text goes to the desktop's editor.
constexpr std::uint64_t MaxShownBytes = std::uint64_t{64} << 20;

} // namespace

ReportViewer::ReportViewer(const std::string& path, const TextCodec& codec, QWidget* parent,
                           Opener open)
    : QDialog(parent) {
    setObjectName(QStringLiteral("reportViewer"));
    // The dialog deletes itself when closed, so it must be created with new and not used after it
    // closes.
    setAttribute(Qt::WA_DeleteOnClose);
    const QString file = PathFromCore(path);
    setWindowTitle(QFileInfo(file).fileName());

    view = new QPlainTextEdit(this);
    view->setAccessibleName(tr("Report"));
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    // Only a regular file of a size a window can show is read: a pipe would never end.
    const fileio::ReadResult read = fileio::ReadFile(path, MaxShownBytes);
    if (const std::string* bytes = std::get_if<std::string>(&read)) {
        QString text = ToQString(codec, *bytes);
        // Lines ending in CR LF are shown with single line breaks; a lone CR is left as it is.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        view->setPlainText(text);
        loaded = true;
    } else {
        view->setPlainText(tr("The report %1 cannot be read.").arg(file));
    }
    // std::get is reached only when the read failed, so at that point the variant holds a
    // ReadError.
    const bool tooLarge =
        !loaded && std::get<fileio::ReadError>(read) == fileio::ReadError::TooLarge;

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    openButton = buttons->addButton(tr("Open in text editor"), QDialogButtonBox::ActionRole);
    // A file too large for the window can still go to the editor; any other read failure disables
    // the button.
    openButton->setEnabled(loaded || tooLarge);
    if (!open)
        open = [this](const std::string& p) {
            if (!LaunchViewer(p, ViewerKind::TextViewer))
                ShowViewerFailure(this, p);
        };
    // The lambda copies open and path, because path is a reference parameter that does not outlive
    // the constructor.
    connect(openButton, &QPushButton::clicked, this, [open, path] { open(path); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->addWidget(buttons);
    resize(720, 520);
}

void ShowViewerFailure(QWidget* parent, const std::string& path) {
    QMessageBox box(
        QMessageBox::Warning, AppTitle(),
        QCoreApplication::translate("ReportViewer",
                                    "The viewer (xdg-open) could not be started. The file is:\n%1")
            .arg(PathFromCore(path)),
        QMessageBox::Ok, parent);
    // The path can be selected and copied from the box.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

QString ReportViewer::Text() const {
    return view->toPlainText();
}

} // namespace kvalitor
