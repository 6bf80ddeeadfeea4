/*
 * Maps resource ids to fixed texts marked for translation in the "Kvalitor" context. LoadString
 * scans the table linearly and translates on every call, so a catalog installed later still
 * applies; an unknown id yields an empty string.
 */
#include "gui/Strings.h"

#include <QCoreApplication>

#include "gui/ResourceIds.h"

namespace kvalitor {

namespace {

struct StringEntry {
    int id;
    const char* text;
};

const StringEntry strings[] = {
    {res::StrAppTitle, QT_TRANSLATE_NOOP("Kvalitor", "Kvalitor")},
    {res::StrIdle, QT_TRANSLATE_NOOP("Kvalitor", "For Help, press F1")},
    {res::StrState, QT_TRANSLATE_NOOP("Kvalitor", "State")},
    {res::StrTextEditing, QT_TRANSLATE_NOOP("Kvalitor", "Text are editing.")},
};

} // namespace

QString LoadString(int id) {
    for (const auto& s : strings)
        if (s.id == id)
            return QCoreApplication::translate("Kvalitor", s.text);
    return {};
}

QString AppTitle() {
    return LoadString(res::StrAppTitle);
}

} // namespace kvalitor
