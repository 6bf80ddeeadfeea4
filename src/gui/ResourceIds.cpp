/*
 * Maps ids to and from "id<number>" object names. IdOf gives -1 for a null object, a name without
 * the prefix, or a suffix that is not a number.
 */
#include "gui/ResourceIds.h"

namespace kvalitor::res {

QString IdName(int id) {
    return QStringLiteral("id%1").arg(id);
}

void SetId(QObject* object, int id) {
    if (object)
        object->setObjectName(IdName(id));
}

int IdOf(const QObject* object) {
    if (!object)
        return -1;
    const QString name = object->objectName();
    if (!name.startsWith(QStringLiteral("id")))
        return -1;
    bool ok = false;
    const int id = name.mid(2).toInt(&ok);
    return ok ? id : -1;
}

} // namespace kvalitor::res
