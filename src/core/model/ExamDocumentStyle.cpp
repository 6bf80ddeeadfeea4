/*
 * Picks and loads the document's style: the given name, or else the default stored in the
 * settings. When loading fails, it reports the error, tries the stored default, and finally resets
 * to the built-in look. SetStyleName stores a name, refreshes the views and marks the document
 * modified.
 */
#include "core/model/ExamDocument.h"

#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"

namespace kvalitor {

namespace {

std::string DefaultStyle(const SettingsCache& options) {
    return options.GetValue("Style", "Style");
}

} // namespace

void ExamDocument::ApplyStyle(const std::string& name) {
    const std::string wanted = !name.empty() && name != EmptyMarker ? name : DefaultStyle(*options);
    if (wanted == EmptyMarker) {
        style.ResetStyle();
        return;
    }
    if (style.LoadStyle(*options, *shell, wanted))
        return;

    if (styleName.empty())
        styleName = EmptyMarker;
    style.ShowStyleLoadError(*shell, styleName);
    const std::string fallback = DefaultStyle(*options);
    // "Empty" as the default means the built-in look: there is no file to try.
    if (fallback == EmptyMarker) {
        style.ResetStyle();
        return;
    }
    if (style.LoadStyle(*options, *shell, fallback))
        return;

    style.ResetStyle();
    // Storing the marker makes the built-in look the default, so later loads stop trying the
    // failing file.
    options->SetValue("Style", "Style", EmptyMarker);
    shell->Message(MessageId::DefaultStyleChanged);
}

void ExamDocument::SetStyleName(const std::string& name) {
    styleName = name.empty() ? style.GetStyleName() : name;
    RefreshViews();
    SetModifiedFlag(true);
}

} // namespace kvalitor
