#include "core/model/Answer.h"

#include "core/format/Archive.h"
#include "core/format/Scramble.h"

namespace kvalitor {

void Answer::SetText(const std::string& value) {
    if (!value.empty())
        text = value;
}

void Answer::SetTrue(int value) {
    isTrue = value == 1 ? 1 : 0;
}

void Answer::SetMarked(int value) {
    marked = value == 1 ? 1 : 0;
}

void Answer::Serialize(ArchiveWriter& ar) const {
    ar.WriteText(Scramble(text));
    ar.WriteInt(isTrue);
    ar.WriteInt(marked);
}

void Answer::Serialize(ArchiveReader& ar) {
    text = Scramble(ar.ReadText());
    isTrue = ar.ReadInt();
    marked = ar.ReadInt();
}

} // namespace kvalitor
