// The resource ids of the windows, dialogs and pane controls that core's rules name: the help of
// a window and of a pane's control is found by them. Each number is written here only; the GUI's
// resource ids (gui/ResourceIds.h) take these, and every widget carries its id as its objectName.
#pragma once

namespace kvalitor::res {

// Windows, dialogs and the pages of the sheets.
constexpr int MainFrame = 128;
constexpr int DlgAbout = 100;
constexpr int DlgPassword = 106;
constexpr int NavigationPaneWindow = 131;
constexpr int QuestionPaneWindow = 147;
constexpr int DlgSelectExam = 150;
constexpr int DlgEditText = 151;
constexpr int DlgStyle = 153;
constexpr int DlgJump = 157;
constexpr int DlgPicture = 163;
constexpr int DlgSelectQuestions = 175;
constexpr int DlgDirectory = 1536;
constexpr int DlgResults = 190;
// The summary of File → Import… and File → Export.
constexpr int DlgInterchangeSummary = 191;
// Options sheet pages.
constexpr int DlgPathPage = 134;
constexpr int DlgStylePage = 135;
constexpr int DlgPasswordPage = 152;
// Settings sheet pages.
constexpr int DlgPublicPage = 172;
constexpr int DlgEvaluationPage = 176;
constexpr int DlgOwnerPage = 177;

// Navigation pane.
constexpr int CtlRemember = 1077;
constexpr int CtlNumberDecoration = 1044;
constexpr int CtlDigit1 = 1011;
constexpr int CtlDigit2 = 1012;
constexpr int CtlDigit3 = 1013;
constexpr int CtlPrevious = 1068;
constexpr int CtlNext = 1069;
constexpr int CtlDeleteQuestion = 1026;
constexpr int CtlTimeText = 1075;
constexpr int CtlTimeBar = 1072;
constexpr int CtlAnsweredText = 1076;
constexpr int CtlAnsweredBar = 1073;

// Question pane; an answer row's controls add the answer's index to their base.
constexpr int CtlResultMessage = 1019;
constexpr int CtlSeveralTrue = 1021;
constexpr int CtlEditPicture = 1023;
constexpr int CtlAddAnswer = 1024;
constexpr int CtlShowPicture = 1059;
constexpr int CtlQuestionText = 1092;
constexpr int RowTextBase = 12000;
constexpr int RowMarkBase = 13000;
constexpr int RowDeleteBase = 14000;

} // namespace kvalitor::res
