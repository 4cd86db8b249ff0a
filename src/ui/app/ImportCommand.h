// The toolbar command "Importuj": the phone book and the SMS texts read from a
// sheet chosen in the open dialog, shown row by row in a preview with
// Zastosuj and Anuluj before anything changes.
#pragma once

#include "core/config/Class_zrk71_v100.h"
#include "core/editor/ListImport.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

namespace zrk71 {

class DialogFolder;
class Prompter;

// The preview: for every row of the sheet its line, list, slot, number, name
// or text and VIP mark, or the reason it is refused. Zastosuj is offered when
// at least one row is accepted; refused rows are left out.
class ImportPreview : public QDialog {
    Q_OBJECT
  public:
    ImportPreview(const ListImport &preview, const QString &file, QWidget *parent = nullptr);

    QLabel *summary = nullptr;     // object name "lImportSummary"
    QTableWidget *rows = nullptr;  // "sgImport"
    QPushButton *apply = nullptr;  // "bbZastosuj"
    QPushButton *cancel = nullptr; // "bbAnuluj"
};

// Asks for the sheet (starting where Eksportuj's dialog starts) and shows its
// preview. Returns the record with the accepted rows when Zastosuj is
// clicked; nullptr when the dialog or the preview is cancelled or the file
// cannot be used (said once in a message box). onShown is called with the
// preview once it is shown (tests).
std::unique_ptr<TerminalConfig> RunListImport(const TerminalConfig &config, Prompter &prompter,
                                              DialogFolder &folders, const QString &configFile,
                                              QWidget *parent,
                                              const std::function<void(QDialog *)> &onShown);

} // namespace zrk71
