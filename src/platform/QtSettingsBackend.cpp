#include "platform/QtSettingsBackend.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

namespace kvalitor {

namespace {

QString Key(const std::string& section, const std::string& entry) {
    return QString::fromUtf8(section) + QLatin1Char('/') + QString::fromUtf8(entry);
}

} // namespace

QtSettingsBackend::QtSettingsBackend()
    : settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           QStringLiteral("Dravelin Kvalitor"),
                                           QStringLiteral("Kvalitor"))),
      ownFolder(true) {}

QtSettingsBackend::QtSettingsBackend(const QString& iniPath)
    : settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)), ownFolder(false) {}

QtSettingsBackend::~QtSettingsBackend() = default;

std::string QtSettingsBackend::Read(const std::string& section, const std::string& entry) const {
    const QVariant value = settings->value(Key(section, entry));
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    return value.toString().toStdString();
}

void QtSettingsBackend::Write(const std::string& section, const std::string& entry,
                              const std::string& value) {
    // Text stays text in the file so a person can read it; bytes that are not UTF-8 (an old
    // scrambled password, a name in the exam's code page) are kept exactly as bytes.
    const QString text = QString::fromUtf8(value);
    if (text.toStdString() == value)
        settings->setValue(Key(section, entry), text);
    else
        settings->setValue(Key(section, entry),
                           QByteArray(value.data(), static_cast<qsizetype>(value.size())));
    settings->sync();
}

void QtSettingsBackend::Remove(const std::string& section, const std::string& entry) {
    settings->remove(Key(section, entry));
    settings->sync();
}

void QtSettingsBackend::RemoveAll() {
    settings->clear();
    settings->sync();
    const QFileInfo file(settings->fileName());
    QFile::remove(file.absoluteFilePath());
    if (ownFolder)
        QDir().rmdir(file.absolutePath()); // only when nothing else lives there
}

QString QtSettingsBackend::FileName() const {
    return settings->fileName();
}

} // namespace kvalitor
