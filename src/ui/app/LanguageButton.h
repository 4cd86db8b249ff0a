// "Język / Language": the drop-down that chooses the language of the next
// start, in the corner of the main window's tab row.
#pragma once

#include "platform/Language.h"

class QToolButton;
class QWidget;

namespace zrk71 {

class Prompter;

// Object name "bbLanguage"; its items "miPolski" and "miEnglish" store the
// language the next start speaks and say so through prompter. The menu ticks
// the language chosen last, or the one spoken when none was.
QToolButton *MakeLanguageButton(QWidget *parent, Prompter &prompter);

} // namespace zrk71
