// The firmware mode's page: the panel with the particulars of the chosen
// firmware file, the file's image that Send writes, choosing and loading the
// file, and the update of the terminal through its boot loader.
#pragma once

#include "core/link/FirmwareUpdate.h"
#include "core/link/PortSession.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QLabel;

namespace zrk71 {

class DialogFolder;
class Prompter;

class FirmwarePage : public QWidget {
    Q_OBJECT
  public:
    // folders: where the open dialog starts (the loaded file's folder first).
    FirmwarePage(Prompter &prompter, DialogFolder &folders, QWidget *parent = nullptr);
    ~FirmwarePage() override;

    // The question before firmware mode; on Yes the page starts with no file
    // and true is returned.
    bool Enter();
    // No file: the particulars are reset and the image is empty.
    void Reset();
    // The open dialog, then the file is loaded and shown; true when a valid
    // file is loaded. A refused file empties the image; a cancelled dialog
    // changes nothing.
    bool ChooseFile();
    // The image holds a valid file: there is something to write.
    bool Loaded() const { return image_->size > 0; }
    // Writes the loaded image with the progress window; true when it is in the
    // terminal. Either way its message has been shown.
    bool Update(const PortFactory &ports, int portNumber);

    const FirmwareFileInfo &file() const { return file_; }
    QLabel *label(const QString &name) const { return labels_.value(name); }

  private:
    void ShowFile();

    Prompter &prompter_;
    DialogFolder &folders_;
    QString chosen_; // the file chosen since firmware mode began: the page's open file
    FirmwareFileInfo file_;
    std::unique_ptr<FirmwareImage> image_;
    QHash<QString, QLabel *> labels_;
};

} // namespace zrk71
