/*
 * Installs the program's translation catalogs and Qt's own in the application and sends core's
 * texts through them. When no language is forced, Load tries a catalog file in each directory in
 * order; otherwise, or when none is found, it uses the catalog built into the resources, which
 * exists for every language except English. For a language other than English, Qt's qtbase catalog
 * follows. Once a catalog is in place, a QtTextCatalog replaces core's catalog and the old one is
 * kept; Release restores it and removes every translator, and the destructor calls Release.
 */
#include "platform/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

#include "core/text/Messages.h"

namespace kvalitor {

namespace {

// Core's texts through Qt's installed catalogs, in the same contexts the windows use.
class QtTextCatalog : public TextCatalog {
public:
    std::string Translate(const char* context, const char* source) const override {
        return QCoreApplication::translate(context, source).toStdString();
    }
};

} // namespace

Translation::Translation() : Translation(DefaultDirectories()) {}

Translation::Translation(QStringList dirs, QString lang)
    : directories(std::move(dirs)), language(std::move(lang)) {}

Translation::~Translation() {
    Release();
}

// Example: "ru" gives ":/i18n/kvalitor_ru.qm".
QString Translation::BuiltInCatalog(const QString& lang) {
    return QStringLiteral(":/i18n/kvalitor_%1.qm").arg(lang);
}

QStringList Translation::DefaultDirectories() {
    // The executable's folder comes first, then a kvalitor folder in each generic data location in
    // Qt's order.
    QStringList dirs{QCoreApplication::applicationDirPath()};
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dirs << QDir(data).filePath(QStringLiteral("kvalitor"));
    return dirs;
}

QString Translation::LocaleLanguage() {
    // The locale of messages, as the C library picks it: the first of these that is set.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (value.isEmpty())
            continue;
        // Example: "ru_RU.UTF-8" is cut to "ru_RU", which is Russian, so the result is "ru";
        // "de_DE.UTF-8" gives "en". Only the first variable that is set counts.
        return QLocale(value.section(u'.', 0, 0).section(u'@', 0, 0)).language() == QLocale::Russian
                   ? QStringLiteral("ru")
                   : QStringLiteral("en");
    }
    return QStringLiteral("en");
}

bool Translation::IsKnownLanguage(const QString& lang) {
    return lang == u"ru" || lang == u"en";
}

bool Translation::Install(const QString& path) {
    if (!QFileInfo::exists(path))
        return false;
    // The translator is kept only after it has loaded and been installed; otherwise the unique_ptr
    // destroys it here.
    auto candidate = std::make_unique<QTranslator>();
    if (!candidate->load(path) || !QCoreApplication::installTranslator(candidate.get()))
        return false;
    translators.push_back(std::move(candidate));
    return true;
}

bool Translation::Load() {
    // A second Load keeps the catalogs already installed.
    if (!translators.empty())
        return true;
    bool loaded = false;
    if (language.isEmpty()) {
        const QString name = QString::fromLatin1(CatalogName);
        for (const QString& dir : directories) {
            if (Install(QDir(dir).filePath(name))) {
                loaded = true;
                break;
            }
        }
    }
    const QString lang = language.isEmpty() ? LocaleLanguage() : language;
    // English needs no catalog: with "en" and no file found, Load returns false and installs
    // nothing.
    if (!loaded && lang != u"en")
        loaded = Install(BuiltInCatalog(lang));
    if (!loaded)
        return false;
    if (lang != u"en") {
        // Qt's own texts: missing catalogs leave them English.
        const QString qtDir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // A failure here is ignored.
        Install(QDir(qtDir).filePath(QStringLiteral("qtbase_%1.qm").arg(lang)));
    }
    catalog = std::make_unique<QtTextCatalog>();
    previousCatalog = InstallTextCatalog(catalog.get());
    return true;
}

void Translation::Release() {
    if (catalog) {
        // Restored before the catalog is destroyed, so core never holds a freed catalog.
        InstallTextCatalog(previousCatalog);
        catalog.reset();
        previousCatalog = nullptr;
    }
    // Each translator is removed from the application before clear() destroys it.
    for (auto& t : translators)
        QCoreApplication::removeTranslator(t.get());
    translators.clear();
}

} // namespace kvalitor
