// Moodle XML: <quiz> of <question type="..."> elements. Read with expat (streaming, no DTD, no
// entities beyond XML's own), written as UTF-8 with HTML texts and embedded PNG pictures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/interchange/QuestionSet.h"

namespace kvalitor {

// Multiple choice (<single> decides single or several; a single-answer question's true answer
// is the one of the highest positive fraction, a several-answers question's every one above 0)
// and true/false (two answers) are taken; other types are skipped with their line; category
// entries are no questions. Texts in any format are reduced to plain text; the first image file
// of the question text (the one its first <img> names, when there are several) becomes the
// picture. A document that is not well-formed XML, declares a DTD or nests deeper than any quiz
// is unreadable, with the line.
InterchangeReadResult ReadMoodleXml(std::string_view bytes);

// Every question as multichoice; true answers weigh 100 (several: equal shares, wrong ones
// -100); a picture given as PNG bytes is embedded and shown below the text.
InterchangeText WriteMoodleXml(const std::vector<ForeignQuestion>& questions);

} // namespace kvalitor
