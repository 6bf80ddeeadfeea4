/*
 * Picks the style a session shows: the requested name, else the default stored in "Style"/"Style",
 * else the built-in look that ResetStyle gives. When a load fails, ApplyStyle reports it and tries
 * the default. If that fails too, it stores the empty marker as the new default and tells the
 * user.
 */
#include "core/session/Session.h"

#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"

namespace kvalitor {

namespace {

std::string DefaultStyle(const SettingsCache& options) {
    return options.GetValue("Style", "Style");
}

} // namespace

void Session::ApplyStyle(const std::string& name) {
    const std::string EmptyMarker = ExamDocument::EmptyMarker;
    // An empty name counts as the empty marker: both take the stored default.
    const std::string wanted = !name.empty() && name != EmptyMarker ? name : DefaultStyle(*options);
    if (wanted == EmptyMarker) {
        style.ResetStyle();
        return;
    }
    if (style.LoadStyle(*options, *shell, wanted))
        return;

    if (doc.styleName.empty())
        doc.styleName = EmptyMarker;
    style.ShowStyleLoadError(*shell, doc.styleName);
    const std::string fallback = DefaultStyle(*options);
    // "Empty" as the default means the built-in look: there is no file to try.
    if (fallback == EmptyMarker) {
        style.ResetStyle();
        return;
    }
    if (style.LoadStyle(*options, *shell, fallback))
        return;

    style.ResetStyle();
    options->SetValue("Style", "Style", EmptyMarker);
    shell->Message(MessageId::DefaultStyleChanged);
}

void Session::SetStyleName(const std::string& name) {
    doc.styleName = name.empty() ? style.GetStyleName() : name;
    RefreshViews();
    doc.SetModifiedFlag(true);
}

} // namespace kvalitor
