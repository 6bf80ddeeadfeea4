/*
 * Sets the document's style name, then refreshes the views and marks the document modified.
 */
#include "core/model/CKvalitorDoc.h"

namespace kvalitor {

void CKvalitorDoc::ApplyStyle(const std::string& name) {
    (void)name;
}

void CKvalitorDoc::SetStyleName(const std::string& name) {
    styleName = name;
    RefreshViews();
    SetModifiedFlag(true);
}

} // namespace kvalitor
