// Questions between another program's file and the exam: texts converted between UTF-8 and the
// exam's code page, pictures between image files and the DIB the exam stores. Core decodes no
// image file itself: the program hands in a converter (the GUI's through its image library,
// the command line's through libpng).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/interchange/QuestionSet.h"
#include "core/model/DibDecoder.h"

namespace kvalitor {

class ExamDocument;
class TextCodec;

struct PictureConverter {
    // The pixels of an image file of the given kind ("png", "jpg", ...); none when it cannot
    // be decoded.
    std::function<std::optional<DecodedImage>(std::string_view bytes, const std::string& type)>
        decode;
    // The pixels as the bytes of a PNG file; none when they cannot be encoded.
    std::function<std::optional<std::string>(const DecodedImage&)> encodePng;
};

// UTF-8 to the code page, keeping every character it can hold; each one it cannot hold is
// added once to `unheld` (as UTF-8) and left out.
std::string ToCodePageKeeping(const TextCodec& codec, std::string_view utf8,
                              std::vector<std::string>& unheld);

struct ImportReport {
    int imported = 0;
    int skipped = 0;
    std::vector<InterchangeNote> notes;
};

// Appends the set's questions to the document (not marked, not answered) and marks it
// modified when any was added. The report holds the set's own notes and, per question with its
// line, the questions without a right answer, the characters the code page cannot hold and the
// pictures that could not be converted.
ImportReport AppendQuestions(ExamDocument& doc, const QuestionSet& set,
                             const PictureConverter& pictures);

// Every question of the document in UTF-8, true answers marked; pictures as PNG (a picture
// that cannot be converted is left out and noted).
std::vector<ForeignQuestion> ForeignQuestionsOf(const ExamDocument& doc,
                                                const PictureConverter& pictures,
                                                std::vector<InterchangeNote>& notes);

} // namespace kvalitor
