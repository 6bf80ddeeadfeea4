#include "gui/ReportViewer.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/TextConversion.h"
#include "platform/ViewerLaunch.h"

namespace kvalitor {

ReportViewer::ReportViewer(const std::string& path, const TextCodec& codec, QWidget* parent,
                           Opener open)
    : QDialog(parent) {
    setObjectName(QStringLiteral("reportViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QString file = PathFromCore(path);
    setWindowTitle(QFileInfo(file).fileName());

    view = new QPlainTextEdit(this);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    QFile in(file);
    if (in.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = in.readAll();
        QString text = ToQString(codec, std::string(bytes.constData(), bytes.size()));
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        view->setPlainText(text);
        loaded = true;
    } else {
        view->setPlainText(tr("The report %1 cannot be read.").arg(file));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    openButton = buttons->addButton(tr("Open in text editor"), QDialogButtonBox::ActionRole);
    openButton->setEnabled(loaded);
    if (!open)
        open = [](const std::string& p) { (void)LaunchViewer(p, 1); };
    connect(openButton, &QPushButton::clicked, this, [open, path] { open(path); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->addWidget(buttons);
    resize(720, 520);
}

QString ReportViewer::Text() const {
    return view->toPlainText();
}

} // namespace kvalitor
