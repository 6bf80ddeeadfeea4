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

bool QtSettingsBackend::HoldsOwn(const std::string& section, const std::string& entry,
                                 const std::string* value) const {
    // Only the user's own file counts: a value equal to the machine-wide default is still
    // written, so it stays the user's when the default changes.
    const bool fallbacks = settings->fallbacksEnabled();
    settings->setFallbacksEnabled(false);
    const bool holds =
        settings->contains(Key(section, entry)) && (!value || Read(section, entry) == *value);
    settings->setFallbacksEnabled(fallbacks);
    return holds;
}

void QtSettingsBackend::Write(const std::string& section, const std::string& entry,
                              const std::string& value) {
    // Start-up writes most entries with the values they already hold: a rewrite and two syncs
    // of the file for nothing.
    if (HoldsOwn(section, entry, &value))
        return;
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
    if (!HoldsOwn(section, entry, nullptr))
        return;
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

std::string QtSettingsBackend::ReadMachineWide(const std::string& section,
                                               const std::string& entry) const {
    if (!ownFolder)
        return {};
    const QSettings machine(QSettings::IniFormat, QSettings::SystemScope,
                            settings->organizationName(), settings->applicationName());
    const QVariant value = machine.value(Key(section, entry));
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    return value.toString().toStdString();
}

QString QtSettingsBackend::FileName() const {
    return settings->fileName();
}

} // namespace kvalitor
