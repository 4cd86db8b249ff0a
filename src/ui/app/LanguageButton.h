// "Język / Language": the drop-down that chooses the language of the next
// start, in the corner of the main window's tab row.
#pragma once

#include "platform/Language.h"

#include <functional>

class QToolButton;
class QWidget;

namespace zrk71 {

// Object name "bbLanguage"; its items "miPolski" and "miEnglish" call chosen.
// The menu ticks the language chosen last, or the one spoken when none was.
QToolButton *MakeLanguageButton(QWidget *parent, std::function<void(Language)> chosen);

} // namespace zrk71
