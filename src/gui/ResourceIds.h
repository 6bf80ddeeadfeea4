// Numeric ids of the program's resources: menus, commands, windows, dialogs, controls, strings,
// bitmaps and icons. Every widget carries its id as objectName "id<number>", so code and tests
// find controls by id.
#pragma once

#include <QObject>
#include <QString>

#include "core/shell/WindowIds.h"

namespace kvalitor::res {

// The picture dialog's menu. The main window's id (its menu bar carries it too), the other
// windows' and dialogs' ids and the panes' controls are core's (core/shell/WindowIds.h).
constexpr int PictureMenu = 131;

// The main window's commands are core's (`cmd::`, core/commands/CommandTable.h).

// The picture dialog's own commands, of its Picture menu.
constexpr int CmdPictureLoad = 32771;
constexpr int CmdPictureDelete = 32772;
constexpr int CmdPictureSaveAs = 32773;

// Windows of the main frame.
constexpr int ToolBar = 0xE800;   // 59392, same number as the View/Toolbar command
constexpr int StatusBar = 0xE801; // 59393, same number as the View/Status Bar command
constexpr int Splitter = 0xE900;  // 59648
constexpr int ProgressBar = 35000;

// Status bar panes, in order.
constexpr int PanePrompt = 0;
constexpr int PaneState = 103;
constexpr int PaneNull = 102;
constexpr int PaneLock = 35001; // the administrator lock's word, between the word panes and CAP
constexpr int PaneCaps = 59137;
constexpr int PaneNum = 59138;
constexpr int PaneScroll = 59139;

// The results window's controls.
constexpr int ResultsExam = 1901;
constexpr int ResultsGroup = 1902;
constexpr int ResultsExport = 1903;
constexpr int ResultsAttempts = 1904;
constexpr int ResultsChart = 1905;
constexpr int ResultsQuestions = 1906;
constexpr int ResultsSummary = 1907;
constexpr int ResultsSkipped = 1908;
constexpr int ResultsExported = 1909;

// Standard dialog buttons.
constexpr int IdOk = 1;
constexpr int IdCancel = 2;

// About box.
constexpr int CtlAboutNotice = 1048;

// Password dialog.
constexpr int CtlPasswordEdit = 1032;
constexpr int CtlPasswordLock = 107;

// Edit-text dialog.
constexpr int CtlEditText = 1035;

// Select-exam dialog.
constexpr int CtlExamList = 1029;
constexpr int CtlFirstName = 1080;
constexpr int CtlLastName = 1081;
constexpr int CtlGroup = 1082;
constexpr int CtlPhone = 1083;

// Jump dialog.
constexpr int CtlJumpView = 1066;
constexpr int CtlJumpList = 1042;

// Select-questions dialog.
constexpr int CtlAllQuestions = 1090;
constexpr int CtlCurrentQuestion = 1091;
constexpr int CtlIncludeAnswers = 1092;
constexpr int CtlMarkTrueAnswers = 1093;

// The question pane's hidden picture and report text.
constexpr int CtlPicture = 1060;
constexpr int CtlReportText = 1082;

// Picture dialog.
constexpr int CtlPictureStatic = 1045;

// Style dialog.
constexpr int CtlStyleCongratulation = 1082;
constexpr int CtlStyleFailure = 1083;
constexpr int CtlStyleMessageFont = 1089;
constexpr int CtlStyleQuestionFont = 1084;
constexpr int CtlStyleAnswerFont = 1085;
constexpr int CtlStyleMistakesFont = 1086;
constexpr int CtlStyleCongratulationLabel = 1090;
constexpr int CtlStyleFailureLabel = 1091;
constexpr int CtlStyleQuestionLabel = 1092;
constexpr int CtlStyleAnswerLabel = 1093;
constexpr int CtlStyleMistakesLabel = 1094;
constexpr int CtlStyleSample = 1087;
constexpr int CtlStyleLeftPanel = 1063;
constexpr int CtlStyleRightPanel = 1064;
constexpr int CtlStyleLoadPicture = 1065;

// Strings.
constexpr int StrAppTitle = 57344;
constexpr int StrIdle = 57345;
constexpr int StrState = 103;
constexpr int StrTextEditing = 61480;

// Bitmaps.
constexpr int BmpToolbar = 128;
constexpr int BmpPassword = 105;
constexpr int BmpDigitBlank = 132;
constexpr int BmpDigit0 = 146;
constexpr int BmpDigit1 = 142;
constexpr int BmpDigit2 = 140;
constexpr int BmpDigit3 = 139;
constexpr int BmpDigit4 = 138;
constexpr int BmpDigit5 = 137;
constexpr int BmpDigit6 = 136;
constexpr int BmpDigit7 = 135;
constexpr int BmpDigit8 = 134;
constexpr int BmpDigit9 = 143;
constexpr int BmpNumberDecoration = 162;
constexpr int BmpNoPicture = 166;
constexpr int BmpHasPicture = 167;
constexpr int BmpTexture = 168;

// Icons.
constexpr int IcoApp = 128;
constexpr int IcoIndefinite = 158;
constexpr int IcoRememberedAnswered = 159;
constexpr int IcoAnswered = 161;
constexpr int IcoRemembered = 165;

// The digit bitmaps by value 0..9; index 10 is the blank.
constexpr int DigitBitmaps[11] = {BmpDigit0, BmpDigit1, BmpDigit2,    BmpDigit3,
                                  BmpDigit4, BmpDigit5, BmpDigit6,    BmpDigit7,
                                  BmpDigit8, BmpDigit9, BmpDigitBlank};

// "id<number>", the objectName a widget with this id carries.
QString IdName(int id);
void SetId(QObject* object, int id);
// The id of an object named "id<number>", or none (-1).
int IdOf(const QObject* object);

// `widget`, carrying `id` and hidden until its view shows it.
template <typename T> T* Hidden(T* widget, int id) {
    SetId(widget, id);
    widget->hide();
    return widget;
}

// The descendant of `root` of type T that carries `id`, or nullptr.
template <typename T> T* FindById(const QObject* root, int id) {
    return root ? root->findChild<T*>(IdName(id)) : nullptr;
}

} // namespace kvalitor::res
