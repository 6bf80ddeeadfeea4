/*
 * Checks that Translation either installs a Russian catalog or leaves the program's English texts
 * in place. A Translation is built from a list of folders searched for russres.qm and an optional
 * language from the command line. Load reports whether a catalog was installed, and Release
 * returns both Qt's texts and the core's WordLocal texts to English. The later tests check the
 * catalog itself: its compiled form covers every MessageId, its .ts source has no unfinished
 * entries, and a score report written under it carries Russian labels in CP1251.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "core/report/ScoreReport.h"
#include "core/text/Messages.h"
#include "fakes/TestSession.h"
#include "platform/Translation.h"

namespace kvalitor {
namespace {

// Neither folder gives a usable catalog: the first is empty and the second holds a russres.qm that
// cannot be parsed, so Load returns false and translate hands back its source text.
TEST(Translation, ProgramKeepsItsOwnTextsWithoutAUsableCatalog) {
    QTemporaryDir empty;
    QTemporaryDir damaged;
    QFile bad(QDir(damaged.path()).filePath(QStringLiteral("russres.qm")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a catalog");
    bad.close();

    Translation translation({empty.path(), damaged.path()});
    EXPECT_FALSE(translation.Load());
    translation.Release(); // harmless when nothing was loaded
    EXPECT_EQ(QCoreApplication::translate("MainFrame", "Exam On"), QStringLiteral("Exam On"));
}

// The locale variables of one test, restored afterwards.
class LocaleVariables {
public:
    // Each variable is saved (a null QByteArray when unset) and then cleared, so only LC_ALL, if
    // given, can decide the locale; nullptr leaves all three unset.
    explicit LocaleVariables(const char* lcAll) {
        for (const char* name : names) {
            saved.push_back(qgetenv(name));
            qunsetenv(name);
        }
        if (lcAll)
            qputenv("LC_ALL", lcAll);
    }
    ~LocaleVariables() {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            // isNull tells an unset variable from one set to an empty string, so a variable that
            // was unset is unset again rather than put back as empty.
            if (saved[i].isNull())
                qunsetenv(names[i]);
            else
                qputenv(names[i], saved[i]);
        }
    }

private:
    // The order here indexes saved, in both the constructor and the destructor.
    static constexpr const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<QByteArray> saved;
};

// Qt's translators need the application object.
struct Application {
    // QCoreApplication keeps references to argc and argv, so they are declared before app and
    // therefore built before it and destroyed after it.
    int argc = 1;
    char name[16] = "test";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
};

TEST(Translation, ChosenByTheCommandLineThenTheLibrariesCatalogThenTheLocale) {
    Application qt;
    QTemporaryDir withLibrary;
    // A copy of the built-in Russian catalog, placed in a folder under the name Translation looks
    // for there.
    ASSERT_TRUE(QFile::copy(Translation::BuiltInCatalog(QStringLiteral("ru")),
                            QDir(withLibrary.path()).filePath(QStringLiteral("russres.qm"))));
    QTemporaryDir without;
    const QString russian = QStringLiteral("&Файл");
    const QString english = QStringLiteral("&File");
    // Expected precedence: --lang beats everything, a library catalog beats the locale, and
    // otherwise only a Russian LC_ALL loads Russian. For example, {false, "ru", "en_US.UTF-8"}
    // loads and shows "&Файл" although the locale is English.
    struct Case {
        bool library;     // russres.qm beside the program
        const char* lang; // --lang
        const char* lcAll;
        bool loaded;
        QString menu;
    } cases[] = {
        {false, "", "ru_RU.UTF-8", true, russian},
        {false, "", "en_US.UTF-8", false, english},
        {false, "", "C", false, english},
        {false, "", nullptr, false, english},
        {false, "ru", "en_US.UTF-8", true, russian},
        {false, "en", "ru_RU.UTF-8", false, english},
        // The library's catalog is used whatever the locale ...
        {true, "", "en_US.UTF-8", true, russian},
        // ... but a language asked for on the command line is what the user wants.
        {true, "en", "ru_RU.UTF-8", false, english},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.library ? "library " : "") + "lang=" + c.lang +
                     " LC_ALL=" + (c.lcAll ? c.lcAll : "(unset)"));
        // Built inside the loop, so each case's variables are restored before the next case sets
        // its own.
        LocaleVariables locale(c.lcAll);
        Translation translation({(c.library ? withLibrary : without).path()},
                                QString::fromLatin1(c.lang));
        EXPECT_EQ(translation.Load(), c.loaded);
        EXPECT_EQ(QCoreApplication::translate("MainFrame", "&File"), c.menu);
        // Core words its texts through the same catalog while it is loaded.
        EXPECT_EQ(WordLocal(MessageId::FailedToOpen) != "Failed to open document.", c.loaded);
        // Release must undo everything Load did, otherwise the following case would start with
        // Russian already installed.
        translation.Release();
        EXPECT_EQ(QCoreApplication::translate("MainFrame", "&File"), english);
        EXPECT_EQ(WordLocal(MessageId::FailedToOpen), "Failed to open document.");
    }
}

// The placeholders %1 … %9 of a text, as a set.
QSet<QString> Placeholders(const QString& text) {
    // Only single digits count, so "%10" yields "%1". Example: "%2 of %1" gives {"%1", "%2"}; a
    // set ignores order and repeats, so a translation may reorder placeholders.
    QSet<QString> found;
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

TEST(Translation, RussianCatalogTranslatesEveryMessageWithTheSamePlaceholders) {
    Application qt;
    // With no folders to search, the language "ru" can only be served by the built-in catalog.
    Translation translation({}, QStringLiteral("ru"));
    ASSERT_TRUE(translation.Load());
    for (MessageId id : AllMessageIds()) {
        const QString english = QString::fromUtf8(MessageText(id));
        SCOPED_TRACE(english.toStdString());
        const QString russian = QCoreApplication::translate(MessageContext(id), MessageText(id));
        EXPECT_FALSE(russian.trimmed().isEmpty());
        // Rules out entries that merely copy the English source.
        EXPECT_NE(russian, english);
        EXPECT_EQ(Placeholders(russian), Placeholders(english));
        EXPECT_EQ(QString::fromStdString(WordLocal(id)), russian);
    }
}

// Relies on the .ts order of context name, then source, then translation, so each translation is
// checked against the source read just before it.
TEST(Translation, CatalogSourceHasNoUnfinishedOrEmptyEntry) {
    QFile ts(QStringLiteral(KVALITOR_TRANSLATIONS_DIR "/kvalitor_ru.ts"));
    ASSERT_TRUE(ts.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&ts);
    QString context, source;
    bool any = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            SCOPED_TRACE((context + QStringLiteral(" | ") + source).toStdString());
            // A finished entry carries no type attribute; Qt Linguist marks others, for example
            // type="unfinished".
            EXPECT_TRUE(xml.attributes().value(QStringLiteral("type")).isEmpty())
                << xml.attributes().value(QStringLiteral("type")).toString().toStdString();
            const QString text = xml.readElementText();
            EXPECT_FALSE(text.trimmed().isEmpty());
            EXPECT_EQ(Placeholders(text), Placeholders(source));
            // An accelerator key stays an accelerator key.
            EXPECT_EQ(source.contains(u'&'), text.contains(u'&'));
            // In a Qt menu text a tab separates the label from its shortcut, so both sides must
            // have one or neither.
            EXPECT_EQ(source.contains(u'\t'), text.contains(u'\t'));
            any = true;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Without this check, a file with no translation elements would pass every check above.
    EXPECT_TRUE(any);
}

TEST(Translation, ScoreReportUnderRussianHasItsLabelsInWindows1251) {
    Application qt;
    Translation translation({}, QStringLiteral("ru"));
    ASSERT_TRUE(translation.Load());
    fakes::TestSession program;
    ExamDocument& doc = program.Doc();
    ASSERT_EQ(doc.Codec().CodePage(), "CP1251");
    ASSERT_EQ(doc.Layout(), FileLayout::New);
    doc.firstName = "Ann";
    doc.lastName = "Lind";
    const std::string text = BuildReportText(doc, LocalDate{5, 3, 2001});
    // Converts each UTF-8 label into the CP1251 bytes that the report text is expected to contain.
    auto cp1251 = [](const char* utf8) { return TextCodec("CP1251").FromUtf8(utf8).value(); };
    for (const char* label : {"Отчёт о результатах экзамена\n", "Экзаменуемый: Ann Lind \n",
                              "Дата: 5/3/2001 \n", "Проходной балл: ", "Экзаменатор: "}) {
        SCOPED_TRACE(label);
        EXPECT_NE(text.find(cp1251(label)), std::string::npos);
    }
    // No English label may be left over next to the Russian ones.
    EXPECT_EQ(text.find("Candidate"), std::string::npos);
}

} // namespace
} // namespace kvalitor
