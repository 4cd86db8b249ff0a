// The print preview of the configuration's report (Ctrl+P in the window).
#pragma once

#include "core/config/Class_zrk71_v100.h"

#include <QString>

#include <functional>

class QPrintPreviewDialog;
class QWidget;

namespace zrk71 {

// Shows the report of config in a modal print preview, from which it can be
// printed or saved; the PIN and the access code masked unless its check box
// `cbShowCodes` is ticked; fileName is the configuration's file (empty for a new
// one). onShown, when set, is called with the dialog once it is laid out and
// shown (tests).
void ShowReportPreview(QWidget *parent, const TerminalConfig &config, const QString &fileName,
                       const std::function<void(QPrintPreviewDialog *)> &onShown = {});

} // namespace zrk71
