// kvalitor-cli picture: a question's picture, or a bitmap file as the picture loader reads it,
// written as the PNG of what the program shows or as the bitmap file Save As writes.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>

#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "cli/PngImage.h"
#include "core/format/FileIo.h"
#include "core/model/Picture.h"

namespace kvalitor::cli {

namespace {

const char* const Usage = "usage: kvalitor-cli picture FILE.exm N OUT.png|OUT.bmp\n"
                          "       kvalitor-cli picture --from IN.bmp OUT.png|OUT.bmp\n";

enum class Output { None, Png, Bmp };

Output OutputOf(const std::string& path) {
    if (path.size() <= 4)
        return Output::None;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png" ? Output::Png : ext == ".bmp" ? Output::Bmp : Output::None;
}

int Write(const Picture& picture, const std::string& out, Output kind, CliSession& session,
          CliIo& io) {
    if (kind == Output::Bmp) {
        if (picture.SaveToFile(out, session.shell))
            return 0;
        if (session.shell.messages.empty())
            io.err << "kvalitor-cli picture: cannot write " << out << "\n";
        session.FlushMessages(io.err);
        return 1;
    }
    const std::optional<DecodedImage> image = picture.MakeBitmap();
    if (!image) {
        io.err << "kvalitor-cli picture: the picture cannot be shown\n";
        return 1;
    }
    const std::optional<std::string> png = EncodePng(*image);
    if (!png || !fileio::WriteFileAtomic(out, *png)) {
        io.err << "kvalitor-cli picture: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int RunPicture(const std::vector<std::string>& args, CliIo& io) {
    if (args.size() != 3 || OutputOf(args[2]) == Output::None) {
        io.err << Usage;
        return 2;
    }
    const std::string& out = args[2];
    const Output kind = OutputOf(out);
    CliSession session;

    if (args[0] == "--from") {
        Picture picture;
        if (!picture.LoadFromFile(args[1], session.shell)) {
            // A file that cannot be opened gives no message of the program's own.
            if (session.shell.messages.empty())
                io.err << "kvalitor-cli: cannot read " << args[1] << "\n";
            session.FlushMessages(io.err);
            return 1;
        }
        return Write(picture, out, kind, session, io);
    }

    char* end = nullptr;
    const long n = std::strtol(args[1].c_str(), &end, 10);
    if (args[1].empty() || *end != '\0' || args[0].rfind("--", 0) == 0) {
        io.err << Usage;
        return 2;
    }
    if (!session.Open(args[0], io.err))
        return 1;
    const int count = session.doc.GetQuestionCount();
    if (n < 1 || n > count) {
        io.err << "kvalitor-cli picture: there is no question " << args[1] << "; the exam has "
               << count << (count == 1 ? " question\n" : " questions\n");
        return 1;
    }
    const Question& question = *session.doc.GetQuestion(static_cast<int>(n - 1));
    const Picture& picture = question.picture;
    if (!picture.HasDib()) {
        // N is dump's "position"; the file's own "number" (from 0) is named too for whoever
        // went by it, with the questions that do have a picture.
        io.err << "kvalitor-cli picture: question " << n << " (dump's \"number\" "
               << question.GetNumber() << ") has no picture; ";
        std::string with;
        for (int i = 0; i < count; ++i)
            if (session.doc.GetQuestion(i)->picture.HasDib())
                with += (with.empty() ? "" : ", ") + std::to_string(i + 1);
        io.err << (with.empty() ? "no question has a picture" : "questions with a picture: " + with)
               << "\n";
        return 1;
    }
    return Write(picture, out, kind, session, io);
}

} // namespace kvalitor::cli
