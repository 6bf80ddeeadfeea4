#include "core/commands/HelpTopics.h"

#include "core/exam/PaneRules.h"

namespace kvalitor {

namespace {

// The topics of the result text and of the report.
constexpr int ResultTopic = 20;
constexpr int ReportTopic = 21;

} // namespace

const std::vector<HelpEntry>& HelpTable() {
    using enum HelpKind;
    static const std::vector<HelpEntry> table = {
        // Navigation pane
        {Topic, 10, "candidate.html#remember", nullptr},
        {Topic, 11, "candidate.html#question-number", nullptr},
        {Topic, 12, "candidate.html#moving", "examiner.html#questions"},
        {Topic, 13, "candidate.html#moving", "examiner.html#questions"},
        {Topic, 14, "examiner.html#delete-question", nullptr},
        {Topic, 15, "candidate.html#time", nullptr},
        {Topic, 16, "candidate.html#answered", nullptr},
        // Question pane
        {Topic, 20, "candidate.html#result", nullptr},
        {Topic, 21, "candidate.html#report", nullptr},
        {Topic, 22, "examiner.html#true-answers", nullptr},
        {Topic, 23, "candidate.html#answering", "examiner.html#questions"},
        {Topic, 24, "candidate.html#picture", nullptr},
        {Topic, 25, "examiner.html#pictures", nullptr},
        {Topic, 26, "examiner.html#answers", nullptr},
        {Topic, 27, "candidate.html#answering", "examiner.html#answers"},
        {Topic, 28, "candidate.html#answering", "examiner.html#true-answers"},
        {Topic, 29, "examiner.html#answers", nullptr},
        // Windows and dialogs
        {Window, 128, "index.html", nullptr},
        {Window, 100, "index.html#about", nullptr},
        {Window, 106, "examiner.html#passwords", nullptr},
        {Window, NavigationPaneWindow, "candidate.html#moving", "examiner.html#questions"},
        {Window, 134, "examiner.html#folders", nullptr},
        {Window, 135, "examiner.html#styles", nullptr},
        {Window, QuestionPaneWindow, "candidate.html#answering", "examiner.html#questions"},
        {Window, 150, "candidate.html#choosing", nullptr},
        {Window, 151, "examiner.html#questions", nullptr},
        {Window, 152, "examiner.html#passwords", nullptr},
        {Window, 153, "examiner.html#styles", nullptr},
        {Window, 157, "candidate.html#jump", nullptr},
        {Window, 163, "examiner.html#pictures", nullptr},
        {Window, 172, "examiner.html#settings", nullptr},
        {Window, 175, "examiner.html#export", nullptr},
        {Window, 176, "examiner.html#grades", nullptr},
        {Window, 177, "examiner.html#owner", nullptr},
        {Window, 1536, "examiner.html#folders", nullptr},
        {Window, 190, "examiner.html#results", nullptr},
        {Window, 191, "examiner.html#import", nullptr},
    };
    return table;
}

int NavigationPaneTopic(int controlId) {
    switch (controlId) {
    case 1077: // Remember
        return 10;
    case 1044: // the decoration and the three digits of the question number
    case 1013:
    case 1012:
    case 1011:
        return 11;
    case 1069: // next
        return 12;
    case 1068: // previous
        return 13;
    case 1026: // Delete
        return 14;
    case 1072: // time bar
        return 15;
    case 1073: // answered bar
        return 16;
    default:
        return 0;
    }
}

namespace {

std::string Find(HelpKind kind, int id, DocumentMode mode) {
    for (const HelpEntry& e : HelpTable()) {
        if (e.kind == kind && e.id == id)
            return mode == DocumentMode::Modify && e.editingTarget ? e.editingTarget : e.target;
    }
    return {};
}

} // namespace

std::string HelpTopicTarget(int topic, DocumentMode mode) {
    return Find(HelpKind::Topic, topic, mode);
}

std::string HelpWindowTarget(int windowId, DocumentMode mode) {
    return Find(HelpKind::Window, windowId, mode);
}

std::string HelpTargetFor(int windowId, int controlId, DocumentMode mode) {
    int topic = 0;
    if (windowId == QuestionPaneWindow)
        topic = ContextHelpTopic(controlId);
    else if (windowId == NavigationPaneWindow)
        topic = NavigationPaneTopic(controlId);
    // Out of an attempt and of editing the question pane shows the result: whatever has the
    // focus in it, its help is the result's (or the report's, for the report's control).
    if (windowId == QuestionPaneWindow &&
        PaneViewFor(mode, ResultState::None) == PaneView::Result && topic != ReportTopic)
        topic = ResultTopic;
    if (std::string target = HelpTopicTarget(topic, mode); !target.empty())
        return target;
    if (std::string target = HelpWindowTarget(windowId, mode); !target.empty())
        return target;
    return HelpContentsPage;
}

} // namespace kvalitor
