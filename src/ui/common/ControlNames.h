// The names screen readers say for the controls. A control with a visible
// label gets it as its buddy; one without gets its name here.
#pragma once

#include <QString>

class QWidget;

namespace zrk71 {

// Gives the control its accessible name and, when it has a unit or more to
// say, its description. On some systems a drop-down list is named only by a
// label whose buddy it is: one with no visible label gets an unseen one.
void NameControl(QWidget *control, const QString &name, const QString &description = {});

} // namespace zrk71
