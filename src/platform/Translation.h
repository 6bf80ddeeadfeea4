// The language of the program's texts: a Qt translation catalog over the built-in English.
// Which one: a catalog named for the resource library ("russres.qm") beside the executable or
// in the data directories wins over the user's locale; the locale (LANG, LC_MESSAGES) picks the
// built-in Russian catalog when it is Russian; a language asked for on the command line
// (--lang) wins over both. Qt's own texts (standard buttons, file dialogs) follow through Qt's
// catalogs when they are installed. While a catalog is loaded, core words its texts through it.
#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/app/AppServices.h"

class QTranslator;

namespace kvalitor {

class TextCatalog;

class Translation : public ResourceLibrary {
public:
    static constexpr const char* CatalogName = "russres.qm";
    // The program's own catalog of `language` in the program's resources.
    static QString BuiltInCatalog(const QString& language);

    // Beside the executable, then "kvalitor" below each data directory; the user's locale.
    Translation();
    // `language` is "ru", "en", or empty for the user's locale.
    explicit Translation(QStringList directories, QString language = {});
    ~Translation() override;
    Translation(const Translation&) = delete;
    Translation& operator=(const Translation&) = delete;

    static QStringList DefaultDirectories();
    // "ru" when the user's locale is Russian, else "en".
    static QString LocaleLanguage();
    // True for the languages --lang accepts.
    static bool IsKnownLanguage(const QString& language);

    // Installs the catalog the rules above pick; false (and nothing changes) when the program
    // keeps its English.
    bool Load() override;
    void Release() override;

private:
    bool Install(const QString& path);

    QStringList directories;
    QString language;
    std::vector<std::unique_ptr<QTranslator>> translators;
    std::unique_ptr<TextCatalog> catalog;
    const TextCatalog* previousCatalog = nullptr;
};

} // namespace kvalitor
