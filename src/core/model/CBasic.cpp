/*
 * Keeps an answer's text and two flags under the same set rules as Answer. It writes them to an
 * archive as scrambled text followed by the two ints, and the reader takes them back in that same
 * order.
 */
#include "core/model/CBasic.h"

#include "core/format/CArchive.h"
#include "core/format/Scramble.h"

namespace kvalitor {

void CBasic::SetText(const std::string& value) {
    if (!value.empty())
        text = value;
}

void CBasic::SetTrue(int value) {
    isTrue = value == 1 ? 1 : 0;
}

void CBasic::SetMarked(int value) {
    marked = value == 1 ? 1 : 0;
}

void CBasic::Serialize(CArchiveWriter& ar) const {
    ar.WriteText(Scramble(text));
    ar.WriteInt(isTrue);
    ar.WriteInt(marked);
}

void CBasic::Serialize(CArchiveReader& ar) {
    text = Scramble(ar.ReadText());
    isTrue = ar.ReadInt();
    marked = ar.ReadInt();
}

} // namespace kvalitor
