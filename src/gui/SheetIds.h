// Ids of the examiner's sheets: the Options sheet, the exam's Settings sheet and their pages.
// Several pages reuse a number (the success, failure and owner's phone boxes share one); each page
// is its own window, so an id is found below its page.
#pragma once

#include "core/shell/WindowIds.h"

namespace kvalitor::res {

constexpr int IdApply = 0x3021; // the sheets' Apply button

// Options sheet pages (their own ids are core's: core/shell/WindowIds.h).
constexpr int CtlPathList = 1000;
constexpr int CtlPathChange = 1001;
constexpr int CtlPathLabel = 1010;
constexpr int CtlStyleLoad = 1011;
constexpr int CtlStyleNew = 1012;
constexpr int CtlStyleName = 1006;
constexpr int CtlPagePassword = 1032;
constexpr int CtlPageConfirm = 1033;
constexpr int CtlPagePasswordState = 1034;  // the Options' page: whether a password is set
constexpr int CtlPageRemovePassword = 1035; // the Options' page: removes it, after asking

// Settings sheet pages.
constexpr int CtlExamName = 1024;
constexpr int CtlExamId = 1084;
constexpr int CtlTimeOut = 1078;
constexpr int CtlTimeOutUpDown = 1001;
constexpr int CtlAutoSave = 1082;
constexpr int CtlAutoSaveUpDown = 1004;
constexpr int CtlSuccess = 1083;
constexpr int CtlSuccessLabel = 1009;
constexpr int CtlSuccessUpDown = 1010;
constexpr int CtlMaxQuestions = 1085;
constexpr int CtlMaxQuestionsUpDown = 1015;
constexpr int CtlTypeSuccessFailure = 1113;
constexpr int CtlTypeLevels = 1114;
constexpr int CtlHighPercent = 1094;
constexpr int CtlHighUpDown = 1095;
constexpr int CtlHighSignature = 1096;
constexpr int CtlMiddlePercent = 1099;
constexpr int CtlMiddleUpDown = 1100;
constexpr int CtlMiddleSignature = 1102;
constexpr int CtlLowPercent = 1104;
constexpr int CtlLowUpDown = 1105;
constexpr int CtlLowSignature = 1107;
constexpr int CtlFailurePercent = 1083;
constexpr int CtlFailureUpDown = 1110;
constexpr int CtlFailureSignature = 1112;
constexpr int CtlOrganization = 1121;
constexpr int CtlOwnerPhone = 1083;
constexpr int CtlEmail = 1123;
constexpr int CtlAddress = 1124;
constexpr int CtlExaminer = 1125;
constexpr int CtlTestingWithoutPassword = 1127;
constexpr int CtlPrintReport = 1120;
constexpr int CtlOnlyForward = 1126;

} // namespace kvalitor::res
