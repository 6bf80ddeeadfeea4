// Texts typed into the program are stored in the exam's code page. An edit guarded here
// refuses a character that the code page cannot hold and says so next to the edit, instead of
// letting the character turn into something else when the text is stored.
#pragma once

#include <QString>
#include <QValidator>

#include "core/text/TextCodec.h"

class QLineEdit;
class QPlainTextEdit;

namespace kvalitor {

class CodePageValidator : public QValidator {
    Q_OBJECT
public:
    CodePageValidator(const TextCodec& codec, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    TextCodec codec;
};

// The message shown when `character` cannot be held by `codec`'s code page.
QString ForeignCharacterMessage(const QString& character, const TextCodec& codec);
// The first character of `text` that `codec`'s code page cannot hold, or an empty text.
QString FirstForeignCharacter(const QString& text, const TextCodec& codec);

void RefuseForeignCharacters(QLineEdit* edit, const TextCodec& codec);
void RefuseForeignCharacters(QPlainTextEdit* edit, const TextCodec& codec);

// A box that takes digits only, at most `maxDigits` of them.
void AcceptDigitsOnly(QLineEdit* edit, int maxDigits);

} // namespace kvalitor
