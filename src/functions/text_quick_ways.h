#pragma once
// Quick ways of the string built-ins that loops over text call most.
#include "script/exec_quick.h"

namespace qv {

extern const QuickForms kQuickStringLength;
extern const QuickForms kQuickStringPos;
extern const QuickForms kQuickStringCopy;
extern const QuickForms kQuickStringCharAt;
extern const QuickForms kQuickOrd;
extern const QuickForms kQuickChr;
extern const QuickForms kQuickReal;

}  // namespace qv
