// The Picture dialog, the font dialog and the style dialog, offscreen: pictures of every depth
// loaded and fitted, Save As names, Delete, the clipboard both ways; a font chosen in its dialog
// that survives a style file byte for byte; Current Style on the running program.
#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <functional>

#include <nlohmann/json.hpp>

#include "ModalDriver.h"
#include "ProgramHarness.h"
#include "cli/CliCapture.h"
#include "core/commands/CommandTable.h"
#include "core/format/Archive.h"
#include "core/model/Dib.h"
#include "core/model/Picture.h"
#include "core/style/Style.h"
#include "core/style/StyleDialogModel.h"
#include "fakes/ScriptedShell.h"
#include "gui/FileDialog.h"
#include "gui/FontDialog.h"
#include "gui/PictureDialog.h"
#include "gui/PropertySheet.h"
#include "gui/SheetIds.h"
#include "gui/StyleDialog.h"
#include "gui/TextStatic.h"

namespace kvalitor::cli {
int RunStyle(const std::vector<std::string>& args, CliIo& io);
} // namespace kvalitor::cli

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

// Appends the low `bytes` bytes of `v`, least significant first, as the bitmap format stores its
// numbers; PutLe(s, 40, 4) appends 0x28, 0, 0, 0.
void PutLe(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 2 x 2 bitmap file of `bits` per pixel as paint programs write it: top row red, green; bottom
// row blue, white.
std::string BitmapFile(int bits) {
    // Colours are written 0xRRGGBB, so writing one little-endian over three bytes gives blue,
    // green, red, the order both the colour table and 24-bit pixels use.
    const std::uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, white = 0xFFFFFF;
    std::string table;
    std::string rows; // bottom row first
    // Each table entry takes four bytes: blue, green, red, then a zero reserved byte.
    const auto quad = [&table](std::uint32_t rgb) { PutLe(table, rgb, 3), table += '\0'; };
    // Every case leaves `rows` at two rows of four bytes each or more, since the bitmap format
    // pads each row to a multiple of four.
    switch (bits) {
    case 1: // a two-colour picture: the top row black, the bottom row white
        quad(0), quad(white);
        rows = std::string("\xC0\0\0\0\x00\0\0\0", 8);
        break;
    case 4:
        quad(red), quad(green), quad(blue), quad(white);
        rows = std::string("\x23\0\0\0\x01\0\0\0", 8);
        break;
    case 8:
        quad(red), quad(green), quad(blue), quad(white);
        rows = std::string("\x02\x03\0\0\x00\x01\0\0", 8);
        break;
    // Two pixels of three bytes make six, so two zero bytes pad each row to eight; the bottom row
    // (blue, white) comes first.
    default: // 24: blue-green-red triples, rows padded to four bytes
        for (std::uint32_t rgb : {blue, white})
            PutLe(rows, rgb, 3);
        rows += std::string(2, '\0');
        for (std::uint32_t rgb : {red, green})
            PutLe(rows, rgb, 3);
        rows += std::string(2, '\0');
        break;
    }
    // The 40-byte info header: size 40, width 2, height 2, one plane, then the bit count.
    std::string dib;
    PutLe(dib, 40, 4), PutLe(dib, 2, 4), PutLe(dib, 2, 4), PutLe(dib, 1, 2), PutLe(dib, bits, 2);
    // No compression, the pixel data size, and zero horizontal resolution.
    PutLe(dib, 0, 4), PutLe(dib, static_cast<std::uint32_t>(rows.size()), 4), PutLe(dib, 0, 4);
    // Zero vertical resolution, then the colours used: the table size over four for paletted
    // depths (4 for 4 and 8 bits, 2 for 1 bit), and none for 24 bits.
    PutLe(dib, 0, 4), PutLe(dib, bits == 24 ? 0 : static_cast<std::uint32_t>(table.size() / 4), 4);
    PutLe(dib, 0, 4);
    std::string file = "BM";
    // Whole file size: the 14-byte file header plus the rest; for 8 bits that is 14 + 40 + 16 + 8
    // = 78, for 24 bits 14 + 40 + 0 + 16 = 70.
    PutLe(file, static_cast<std::uint32_t>(14 + dib.size() + table.size() + rows.size()), 4);
    PutLe(file, 0, 4);
    // Offset of the pixel rows from the start of the file: 70 for 8 bits, 54 for 24 bits.
    PutLe(file, static_cast<std::uint32_t>(14 + dib.size() + table.size()), 4);
    return file + dib + table + rows;
}

// QVERIFY inside a helper only returns from the helper on failure; the failure is still recorded,
// and the test fails when its own checks find no file.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Builds what the scripted shell hands back for its next file request: the full path and the bare
// file name, both converted to the core's string form.
FileChoice Chosen(const QString& path) {
    return {PathToCore(path), PathToCore(QFileInfo(path).fileName()), 1};
}

// The pixels of what the static shows.
QImage Shown(const PictureDialog& dialog) {
    // Converting to RGB32 makes pixel() return opaque 0xFFRRGGBB values, so they compare equal to
    // qRgb() whatever format the pixmap holds.
    return dialog.PictureStatic()->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// Waits for a modal window of type T (another modal may be up already) and hands it over.
template <typename T> void WhenModalIs(std::function<void(T*)> action) {
    auto* poll = new QTimer;
    // Polls every 5 ms from the event loop that the running modal dialog spins; the timer has no
    // parent, and deleteLater frees it once it has fired its action.
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start();
}

// Serialises the record through the archive writer so two fonts can be compared byte for byte, the
// form a style file stores.
std::string RecordBytes(const FontRecord& font) {
    ArchiveWriter ar;
    font.Serialize(ar);
    return ar.Bytes();
}

} // namespace

// Each slot builds its own picture, dialog or whole program; only the temporary folder and the
// scripted shell are members.
class PictureStyleDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void loadsBitmapsOfEveryDepthAndOtherImages_data();
    void loadsBitmapsOfEveryDepthAndOtherImages();
    void fitsAndCentresAtEverySize_data();
    void fitsAndCentresAtEverySize();
    void saveAsAddsBmp_data();
    void saveAsAddsBmp();
    void deleteEmptiesAndDisables();
    void copyThenPasteThroughTheClipboard();
    void pasteLaysAlphaOverWhite();
    void menusInTheirOrder();
    void fontChosenInTheDialogSurvivesTheStyleFile();
    void styleDialogOpensOnTheStyleAndKeepsAnEmptiedText();
    void currentStyleChangesTheRunningViewAndWritesNothing();
    void aNewStyleFromTheOptionsIsSavedAndTakenByTheExam();

private:
    // A single folder for the whole run, so file names written by different rows must not clash.
    QTemporaryDir dir;
    // Replaced in init() before every test function, which drops queued file choices, answers and
    // recorded messages.
    fakes::ScriptedShell shell;
};

// Qt Test calls this before each test function and each data row.
void PictureStyleDialogsTest::init() {
    shell = fakes::ScriptedShell();
    // Clearing the clipboard makes Paste start disabled; deleteEmptiesAndDisables and
    // copyThenPasteThroughTheClipboard rely on that.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear();
}

// One row per bitmap depth plus a PNG, each with its four expected corner pixels.
void PictureStyleDialogsTest::loadsBitmapsOfEveryDepthAndOtherImages_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QRgb>>("pixels"); // top left, top right, bottom left, bottom right
    const QList<QRgb> colours{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                              qRgb(255, 255, 255)};
    // The 1-bit file's table holds only black and white, so its expected pixels are black on top
    // and white below instead of the four colours.
    for (int bits : {1, 4, 8, 24}) {
        const std::string file = BitmapFile(bits);
        QTest::addRow("%d bits", bits)
            << QStringLiteral("pic%1.BMP").arg(bits)
            << QByteArray(file.data(), qsizetype(file.size()))
            << (bits == 1 ? QList<QRgb>{qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(255, 255, 255),
                                        qRgb(255, 255, 255)}
                          : colours);
    }
    // The PNG holds the same four colours in the same places as the bitmaps, so all rows share one
    // expectation.
    QImage png(2, 2, QImage::Format_RGB32);
    png.setPixel(0, 0, colours[0]);
    png.setPixel(1, 0, colours[1]);
    png.setPixel(0, 1, colours[2]);
    png.setPixel(1, 1, colours[3]);
    QByteArray pngBytes;
    QBuffer buffer(&pngBytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");
    QTest::addRow("png") << QStringLiteral("photo.png") << pngBytes << colours;
}

void PictureStyleDialogsTest::loadsBitmapsOfEveryDepthAndOtherImages() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QRgb>, pixels);
    // The file is written under its own case (for example pic8.BMP), but the chooser below returns
    // the lower-cased path, so the load must still succeed.
    WriteFile(dir.filePath(name), bytes);
    // The name is typed in another case than the file's.
    shell.fileChoices.push_back(Chosen(dir.filePath(name.toLower())));
    Picture picture;
    PictureDialog dialog(picture, shell);
    dialog.show();
    // Copy starts disabled because the picture is empty.
    QVERIFY(!dialog.Action(cmd::EditCopy)->isEnabled());
    dialog.RunCommand(res::CmdPictureLoad);
    QVERIFY(dialog.Changed());
    QVERIFY(picture.HasDib());
    // The load must succeed without the shell showing any message.
    QCOMPARE(shell.MessageTexts(), std::vector<std::string>{});
    const QImage shown = Shown(dialog);
    QCOMPARE(shown.size(), QSize(2, 2));
    // The static is sized to the picture itself, 2 x 2, not stretched.
    QCOMPARE(dialog.PictureStatic()->size(), QSize(2, 2));
    QCOMPARE(
        QList<QRgb>({shown.pixel(0, 0), shown.pixel(1, 0), shown.pixel(0, 1), shown.pixel(1, 1)}),
        pixels);
    QVERIFY(dialog.Action(cmd::EditCopy)->isEnabled());
    QVERIFY(dialog.Action(res::CmdPictureSaveAs)->isEnabled());
    QVERIFY(dialog.Action(res::CmdPictureDelete)->isEnabled());
}

void PictureStyleDialogsTest::fitsAndCentresAtEverySize_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("small window") << QSize(380, 260);
    QTest::newRow("large window") << QSize(700, 500);
}

// The window is resized after show() and events are processed, so the layout has run before
// positions are read.
void PictureStyleDialogsTest::fitsAndCentresAtEverySize() {
    QFETCH(QSize, window);
    Picture picture;
    PictureEditing(picture, shell)
        .Paste(DecodedImage{300, 40, std::vector<std::uint8_t>(48000, 90)});
    PictureDialog dialog(picture, shell);
    dialog.show();
    dialog.resize(window);
    QCoreApplication::processEvents();
    const QSize client = dialog.ClientArea()->size();
    // The client area lies inside the window; it is narrower or equal in width and strictly
    // shorter.
    QVERIFY(client.width() < window.width() + 1 && client.height() < window.height());
    const QPoint at = dialog.PictureStatic()->pos();
    // The picture is centred in the client area; a client 380 wide puts it at x = (380 - 300) / 2
    // = 40.
    QCOMPARE(at, QPoint((client.width() - 300) / 2, (client.height() - 40) / 2));
    QVERIFY(dialog.PictureStatic()->isVisible());

    // Narrower than the picture: at the left edge, still centred down.
    dialog.resize(200, window.height());
    QCoreApplication::processEvents();
    QCOMPARE(dialog.PictureStatic()->pos(), QPoint(0, (dialog.ClientArea()->height() - 40) / 2));
}

// Rows pair the name typed in the save chooser with the one expected on disk.
void PictureStyleDialogsTest::saveAsAddsBmp_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("scan") << QStringLiteral("scan") << QStringLiteral("scan.bmp");
    // A name that is only ".bmp" gets the extension added again.
    QTest::newRow(".bmp") << QStringLiteral(".bmp") << QStringLiteral(".bmp.bmp");
    // An extension already present in another case is kept as typed.
    QTest::newRow("scan.BMP") << QStringLiteral("scan.BMP") << QStringLiteral("scan.BMP");
}

void PictureStyleDialogsTest::saveAsAddsBmp() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    Picture picture;
    const std::string file = BitmapFile(8);
    QVERIFY(picture.LoadFromBytes(file, shell));
    QTemporaryDir out;
    shell.fileChoices.push_back(Chosen(out.filePath(typed)));
    PictureDialog dialog(picture, shell);
    dialog.RunCommand(res::CmdPictureSaveAs);
    // QDir::Hidden is needed so that ".bmp.bmp", a dot file on Unix, is listed; the check also
    // proves no other file was written.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{written});
    QFile saved(out.filePath(written));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file equals, byte for byte, the file the picture was loaded from.
    QCOMPARE(saved.readAll(), QByteArray(file.data(), qsizetype(file.size())));
    QVERIFY(!dialog.Changed());
    // The chooser was asked for a save, not an open.
    QVERIFY(shell.fileRequests.front().saving);
}

void PictureStyleDialogsTest::deleteEmptiesAndDisables() {
    Picture picture;
    QVERIFY(picture.LoadFromBytes(BitmapFile(24), shell));
    PictureDialog dialog(picture, shell);
    dialog.show();
    dialog.RunCommand(res::CmdPictureDelete);
    QVERIFY(!picture.HasDib());
    QVERIFY(dialog.Changed());
    QVERIFY(dialog.PictureStatic()->pixmap().isNull());
    for (int id : {cmd::EditCopy, res::CmdPictureSaveAs, res::CmdPictureDelete})
        QVERIFY2(!dialog.Action(id)->isEnabled(), qPrintable(QString::number(id)));
    QVERIFY(dialog.Action(res::CmdPictureLoad)->isEnabled());
    // Paste stays disabled because init() left the clipboard empty.
    QVERIFY(!dialog.Action(cmd::EditPaste)->isEnabled());
}

void PictureStyleDialogsTest::copyThenPasteThroughTheClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    Picture picture;
    const std::string file = BitmapFile(8);
    QVERIFY(picture.LoadFromBytes(file, shell));
    const std::string original(picture.Dib().substr(0, dib::PixelOffset(picture.Dib()) + 8));
    PictureDialog dialog(picture, shell);
    dialog.show();
    QVERIFY(!dialog.Action(cmd::EditPaste)->isEnabled());
    dialog.RunCommand(cmd::EditCopy);
    // Any program can take it as an image.
    QVERIFY(clipboard->mimeData()->hasImage());
    // Pixel (1, 1) is the bottom-right corner, white in the test bitmap.
    QCOMPARE(clipboard->image().convertToFormat(QImage::Format_RGB32).pixel(1, 1),
             qRgb(255, 255, 255));
    QVERIFY(dialog.Action(cmd::EditPaste)->isEnabled());

    // Deleting first makes the pasted picture the only source of what follows.
    dialog.RunCommand(res::CmdPictureDelete);
    dialog.RunCommand(cmd::EditPaste);
    QVERIFY(picture.HasDib());
    // Four colours come back as an 8-bit picture with a table of those four.
    QCOMPARE(dib::BitCount(picture.Dib()), 8);
    QCOMPARE(dib::NumColors(picture.Dib()), 4);
    // Red at the top left and blue at the bottom left show the rows were not flipped on the way
    // through the clipboard.
    QCOMPARE(Shown(dialog).pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(Shown(dialog).pixel(0, 1), qRgb(0, 0, 255));

    // Plain text on the clipboard is not a picture, so Paste turns off.
    clipboard->setText(QStringLiteral("no picture"));
    QVERIFY(!dialog.Action(cmd::EditPaste)->isEnabled());
}

void PictureStyleDialogsTest::pasteLaysAlphaOverWhite() {
    // Half see-through red, half opaque colours of their own: more than 256 colours.
    QImage alpha(300, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 300; ++x)
            alpha.setPixel(x, y, x < 150 ? qRgba(255, 0, 0, 128) : qRgba(x % 256, x / 2, y, 255));
    QGuiApplication::clipboard()->setImage(alpha);
    Picture picture;
    PictureDialog dialog(picture, shell);
    dialog.RunCommand(cmd::EditPaste);
    QVERIFY(dialog.Changed());
    // Too many colours for a table, so the paste falls back to 24 bits per pixel.
    QCOMPARE(dib::BitCount(picture.Dib()), 24);
    const QImage shown = Shown(dialog);
    // Red at alpha 128 over white: red stays 255, green and blue become 255 x (1 - 128/255) = 127.
    QCOMPARE(shown.pixel(10, 0), qRgb(255, 127, 127));
    // Column 200 of row 1 was drawn as (200 % 256, 200 / 2, 1) = (200, 100, 1) and was opaque, so
    // it is unchanged.
    QCOMPARE(shown.pixel(200, 1), qRgb(200, 100, 1));
}

void PictureStyleDialogsTest::menusInTheirOrder() {
    Picture picture;
    PictureDialog dialog(picture, shell);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Picture"));
    QVERIFY(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    QStringList texts;
    QStringList enabled;
    std::unique_ptr<QMenu> menu = dialog.MakeContextMenu();
    for (QAction* action : menu->actions()) {
        texts << action->text();
        if (action->isEnabled() && !action->isSeparator())
            enabled << action->text();
    }
    // Separators appear as empty texts in the list.
    QCOMPARE(texts, (QStringList{QStringLiteral("Copy"), QStringLiteral("Paste"), QString(),
                                 QStringLiteral("Load"), QStringLiteral("Save As"), QString(),
                                 QStringLiteral("Delete")}));
    // On an empty picture with an empty clipboard, Load is the only enabled entry.
    QCOMPARE(enabled, QStringList{QStringLiteral("Load")});
    const auto* bar = res::FindById<QMenuBar>(&dialog, res::PictureMenu);
    QVERIFY(bar);
    QStringList menuTexts;
    for (QAction* top : bar->actions()) {
        menuTexts << top->text();
        for (QAction* item : top->menu()->actions())
            menuTexts << item->text();
    }
    // The menu bar lists each top menu followed by its items, with their keyboard mnemonics.
    QCOMPARE(menuTexts, (QStringList{QStringLiteral("&Picture"), QStringLiteral("&Load"),
                                     QStringLiteral("&Delete"), QString(),
                                     QStringLiteral("Save &As"), QStringLiteral("&Edit"),
                                     QStringLiteral("&Copy"), QStringLiteral("&Paste")}));
}

void PictureStyleDialogsTest::fontChosenInTheDialogSurvivesTheStyleFile() {
    QTemporaryDir styles;
    MemorySettingsBackend backend;
    SettingsCache options(backend);
    options.AddEntry("Paths", "Style", PathToCore(styles.path()));
    // Yes answers the "save new style?" question; the file choice then names the style Bright
    // inside the style folder.
    shell.answers.push_back(MessageAnswer::Yes);
    shell.fileChoices.push_back(Chosen(styles.filePath(QStringLiteral("Bright"))));

    std::string chosen;
    bool sampleShown = false;
    // The font driver is armed before the font button is clicked, because the click blocks inside
    // the font dialog's own event loop until it closes.
    WhenModalIs<StyleDialog>([&](StyleDialog* dialog) {
        WhenModalIs<FontDialog>([&](FontDialog* fonts) {
            fonts->findChild<QFontComboBox*>(QStringLiteral("face"))
                ->setEditText(QStringLiteral("DejaVu Sans"));
            fonts->findChild<QSpinBox*>(QStringLiteral("size"))->setValue(20);
            fonts->findChild<QCheckBox*>(QStringLiteral("bold"))->setChecked(true);
            fonts->findChild<QCheckBox*>(QStringLiteral("underline"))->setChecked(true);
            // The colour 0x000000FF is expected to appear in the sample as pure red.
            fonts->SetColour(0x000000FF);
            res::FindById<QAbstractButton>(fonts, res::IdOk)->click();
        });
        QTest::mouseClick(res::FindById<QPushButton>(dialog, res::CtlStyleAnswerFont),
                          Qt::LeftButton);
        // The sample shows "Answer" at once, in the chosen font and colour.
        StyleSample* sample = dialog->Sample();
        sampleShown = sample->text() == QStringLiteral("Answer") &&
                      sample->palette().color(QPalette::WindowText) == QColor(255, 0, 0) &&
                      sample->font().pixelSize() == 20 && sample->font().bold() &&
                      sample->font().underline();
        // Checking the right panel box makes the right pane not plain, which the dump below reads
        // as rightPlain 0.
        res::FindById<QCheckBox>(dialog, res::CtlStyleRightPanel)->click();
        res::FindById<QAbstractButton>(dialog, res::IdOk)->click();
    });
    Style style;
    GuiStyleDialogRunner runner(shell, TextCodec(), nullptr);
    const bool saved = EditStyle(style, StyleEditMode::NewStyle, runner, options, shell);
    QVERIFY(saved);
    QVERIFY(sampleShown);
    // Captured after EditStyle returns, the bytes of the font as chosen in the dialog.
    chosen = RecordBytes(style.answerFont);
    QCOMPARE(shell.MessageTexts(), std::vector<std::string>{"Do you save new style?"});

    Style loaded;
    // Read back by name from the style folder set in the options.
    QVERIFY(loaded.LoadStyle(options, shell, "Bright"));
    QCOMPARE(RecordBytes(loaded.answerFont), chosen);
    // The companion reads the same file the same way.
    const CliResult dumped =
        RunCli(cli::RunStyle, {"dump", PathToCore(styles.filePath(QStringLiteral("Bright.stl")))});
    QCOMPARE(dumped.code, 0);
    const auto json = nlohmann::json::parse(dumped.out);
    // A pixel size of 20 is stored as a height of -20, and bold as a weight of 700.
    QCOMPARE(json["answerFont"]["lfHeight"].get<int>(), -20);
    QCOMPARE(json["answerFont"]["lfWeight"].get<int>(), 700);
    QCOMPARE(json["answerFont"]["lfUnderline"].get<int>(), 1);
    QCOMPARE(json["answerFont"]["lfItalic"].get<int>(), 1);
    QCOMPARE(json["rightPlain"].get<int>(), 0);
}

void PictureStyleDialogsTest::styleDialogOpensOnTheStyleAndKeepsAnEmptiedText() {
    Style style;
    // A leftPlain of 0 shows as a checked left panel box; the right panel default shows unchecked.
    style.leftPlain = 0;
    StyleDialogModel model(style);
    StyleDialog dialog(model, shell, TextCodec());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("New style for exam."));
    QVERIFY(res::FindById<QCheckBox>(&dialog, res::CtlStyleLeftPanel)->isChecked());
    QVERIFY(!res::FindById<QCheckBox>(&dialog, res::CtlStyleRightPanel)->isChecked());
    QCOMPARE(res::FindById<QLineEdit>(&dialog, res::CtlStyleFailure)->text(),
             QString::fromStdString(Style::DefaultFailureText));
    // "Failure text" shows the message font under the name of the first label.
    QTest::mouseClick(res::FindById<TextStatic>(&dialog, res::CtlStyleFailureLabel),
                      Qt::LeftButton);
    QCOMPARE(dialog.Sample()->text(), QStringLiteral("Congratulate text"));
    QCOMPARE(dialog.Sample()->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    // Keyboard: the question label takes Space like a button.
    auto* question = res::FindById<TextStatic>(&dialog, res::CtlStyleQuestionLabel);
    QVERIFY(question->focusPolicy() & Qt::TabFocus);
    // Space on the focused question label switches the sample as a click would.
    QTest::keyClick(question, Qt::Key_Space);
    QCOMPARE(dialog.Sample()->text(), QStringLiteral("Question"));
    for (int id : {res::CtlStyleMessageFont, res::CtlStyleQuestionFont, res::CtlStyleAnswerFont,
                   res::CtlStyleMistakesFont, res::CtlStyleLoadPicture})
        QVERIFY(!res::FindById<QWidget>(&dialog, id)->accessibleName().isEmpty());

    // An emptied failure text is kept empty on accept, not replaced by the default text.
    res::FindById<QLineEdit>(&dialog, res::CtlStyleFailure)->clear();
    dialog.accept();
    QCOMPARE(model.failureEntry, std::string());
}

void PictureStyleDialogsTest::currentStyleChangesTheRunningViewAndWritesNothing() {
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    program.Run(cmd::FileNew);
    ExamDocument& doc = program.Doc();
    // Cleared so the check below sees only whether applying the style marks the exam as modified.
    doc.SetModifiedFlag(false);
    const auto files = [&program](const char* folder) {
        return QDir(program.Setting("Paths", folder)).entryList(QDir::Files);
    };
    const QStringList stylesBefore = files("Style");
    const QStringList examsBefore = files("Exam");
    QuestionPane* pane = program.Frame().LeftPane();
    // A plain question pane paints a solid background; a pane that is not plain paints a textured
    // one.
    QCOMPARE(pane->viewport()->palette().brush(QPalette::Window).style(), Qt::SolidPattern);

    // Unchecking the left panel box makes the question pane not plain for the running view.
    WhenModalIs<StyleDialog>([](StyleDialog* dialog) {
        res::FindById<QCheckBox>(dialog, res::CtlStyleLeftPanel)->click();
        res::FindById<QAbstractButton>(dialog, res::IdOk)->click();
    });
    QVERIFY(program.Enabled(cmd::CurrentStyle));
    program.Run(cmd::CurrentStyle);
    QVERIFY(!program.GetSession().GetStyle().QuestionPanePlain());
    QCOMPARE(pane->viewport()->palette().brush(QPalette::Window).style(), Qt::TexturePattern);
    QVERIFY(!doc.IsModified());
    // Neither the style folder nor the exam folder gains, loses or renames a file.
    QCOMPARE(files("Style"), stylesBefore);
    QCOMPARE(files("Exam"), examsBefore);
}

void PictureStyleDialogsTest::aNewStyleFromTheOptionsIsSavedAndTakenByTheExam() {
    Machine machine;
    Program program(machine);
    QVERIFY(program.Start());
    program.Run(cmd::FileNew);
    QImage tile(24, 24, QImage::Format_RGB32);
    tile.fill(QColor(230, 240, 200));
    // The clipboard tile is what the Picture dialog pastes below and what the pane's texture must
    // show.
    QGuiApplication::clipboard()->setImage(tile);

    QStringList asked;
    const auto answerYes = [&asked](QMessageBox* box) {
        asked << box->text();
        box->button(QMessageBox::Yes)->click();
    };
    QString shownName;
    // Drivers nest in the order the windows open: sheet, style dialog, picture dialog, save
    // question, file chooser, apply question. Each is armed before the click that opens its
    // window, since that click blocks until the window closes.
    WhenModalIs<PropertySheet>([&](PropertySheet* sheet) {
        QWidget* page = res::FindById<QWidget>(sheet, res::DlgStylePage);
        sheet->Tabs()->setCurrentWidget(page);
        WhenModalIs<StyleDialog>([&](StyleDialog* dialog) {
            WhenModalIs<PictureDialog>([](PictureDialog* picture) {
                picture->RunCommand(cmd::EditPaste);
                picture->accept();
            });
            res::FindById<QAbstractButton>(dialog, res::CtlStyleLoadPicture)->click();
            res::FindById<QCheckBox>(dialog, res::CtlStyleLeftPanel)->click();
            res::FindById<QLineEdit>(dialog, res::CtlStyleCongratulation)
                ->setText(QStringLiteral("Splendid!"));
            // OK on a new style asks to save it first; Yes then opens the file chooser that names
            // it Meadow.
            WhenModalIs<QMessageBox>([&](QMessageBox* box) {
                WhenModalIs<FileDialog>([](FileDialog* files) {
                    files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                        ->setText(QStringLiteral("Meadow"));
                    static_cast<QDialog*>(files)->accept();
                });
                answerYes(box);
            });
            res::FindById<QAbstractButton>(dialog, res::IdOk)->click();
        });
        res::FindById<QAbstractButton>(page, res::CtlStyleNew)->click();
        // After the style dialog closes, the page shows the name chosen in the file chooser.
        shownName = res::FindById<QLineEdit>(page, res::CtlStyleName)->text();
        // The second question asks whether to apply the new style to the current exam.
        WhenModalIs<QMessageBox>(answerYes);
        sheet->accept();
    });
    program.Run(cmd::Options);

    QCOMPARE(shownName, QStringLiteral("Meadow"));
    QCOMPARE(asked, (QStringList{QStringLiteral("Do you save new style?"),
                                 QStringLiteral("Would you like to apply that style to current "
                                                "exam?")}));
    QVERIFY(QFileInfo::exists(
        QDir(program.Setting("Paths", "Style")).filePath(QStringLiteral("Meadow.stl"))));
    // The options now name Meadow as the style in use.
    QCOMPARE(program.Setting("Style", "Style"), QStringLiteral("Meadow"));
    // The exam takes it: its name, its texts, its background picture in the question pane.
    Style& style = program.GetSession().GetStyle();
    QCOMPARE(program.Doc().StyleName(), std::string("Meadow"));
    QCOMPARE(style.GetCongratulationText(), std::string("Splendid!"));
    QVERIFY(!style.QuestionPanePlain());
    QVERIFY(style.BackgroundFromPicture());
    const QBrush brush = program.Frame().LeftPane()->viewport()->palette().brush(QPalette::Window);
    QCOMPARE(brush.style(), Qt::TexturePattern);
    // The pane's texture is built from the pasted tile, so any pixel carries its colour.
    QCOMPARE(brush.texture().toImage().pixel(3, 3), qRgb(230, 240, 200));
}

// Creates the application object the dialogs need, then runs every slot in declaration order.
QTEST_MAIN(PictureStyleDialogsTest)
#include "PictureStyleDialogsTest.moc"
