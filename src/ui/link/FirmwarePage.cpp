/*
 * Builds the firmware page: a red warning heading over five caption and value rows, with the value
 * labels kept in labels_ under their object names. Enter asks for confirmation before the page is
 * used. ChooseFile loads a picked file into file_ and image_, and ShowFile redraws the rows from
 * file_. Update writes image_ through a progress window. Loaded() (image size above zero) is the
 * gate between choosing a file and updating, and Reset clears that gate by zeroing the size.
 */
#include "ui/link/FirmwarePage.h"

#include "ui/common/DialogFolder.h"
#include "ui/common/FileReason.h"
#include "ui/common/NativePath.h"
#include "ui/common/Prompter.h"
#include "ui/common/Translate.h"
#include "ui/link/wProgress.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

namespace zrk71 {

FirmwarePage::FirmwarePage(Prompter &prompter, DialogFolder &folders, QWidget *parent)
    : QWidget(parent), prompter_(prompter), folders_(folders),
      image_(std::make_unique<FirmwareImage>()) {
    setObjectName(QStringLiteral("pFirmware"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(40, 40, 40, 40);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    auto *label7 = new QLabel(QStringLiteral("UWAGA !!! Wymiana firmware"), this);
    label7->setObjectName(QStringLiteral("Label7"));
    QFont warning = label7->font();
    warning.setBold(true);
    warning.setPixelSize(20);
    label7->setFont(warning);
    label7->setStyleSheet(QStringLiteral("color: red;"));
    grid->addWidget(label7, 0, 0, 1, 2);
    // Each row holds the caption's object name, the caption text and the value label's object
    // name; ShowFile finds the value labels in labels_ by these same names.
    const char *const rows[][3] = {{"Label8", "Plik:", "stFileName"},
                                   {"Label9", "Rozmiar:", "stFileSize"},
                                   {"Label10", "Zmodyfikowany:", "stFileDate"},
                                   {"Label11", "Wersja:", "stFileVers"},
                                   {"Label12", "Przeznaczony:", "stFileDest"}};
    int row = 1;
    for (const auto &names : rows) {
        auto *caption = new QLabel(QString::fromUtf8(names[1]), this);
        caption->setObjectName(QString::fromLatin1(names[0]));
        auto *value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(names[2]));
        grid->addWidget(caption, row, 0, Qt::AlignRight);
        grid->addWidget(value, row, 1);
        labels_.insert(value->objectName(), value);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    // After the loop row is 6, so rows 1 to 5 sit under the heading at row 0 and the stretch below
    // them keeps the rows packed at the top.
    grid->setRowStretch(row, 1);
    // The labels show the no-file state from the start.
    Reset();
}

FirmwarePage::~FirmwarePage() = default;

bool FirmwarePage::Enter() {
    MessageBoxSpec request;
    request.caption = QStringLiteral("Uwaga !!!");
    request.text = QStringLiteral("Czy na pewno chcesz wymienić firmware w urządzeniu ?");
    request.icon = QMessageBox::Warning;
    request.buttons = QMessageBox::Yes | QMessageBox::No;
    request.defaultButton = QMessageBox::No;
    // Anything other than Yes, including a dismissed box, returns false and leaves the page's file
    // and image untouched.
    if (prompter_.Show(request) != QMessageBox::Yes) {
        return false;
    }
    Reset();
    return true;
}

void FirmwarePage::Reset() {
    chosen_.clear();
    file_.Reset();
    // A zero size makes Loaded() false, so Update refuses until a file is loaded again.
    image_->size = 0;
    ShowFile();
}

bool FirmwarePage::ChooseFile() {
    FileDialogSpec request;
    request.folder = folders_.StartFor(chosen_);
    request.filter = QStringLiteral("Pliki binarne *.bin (*.bin)");
    request.defaultSuffix = QStringLiteral("bin");
    const QString chosen = prompter_.OpenFile(request);
    folders_.Chosen(chosen);
    // An empty result is a cancelled dialog: chosen_, file_ and image_ keep their values, and
    // ShowFile only redraws them.
    if (!chosen.isEmpty()) {
        chosen_ = chosen;
        file_.path = NativePath(chosen);
        FileError error;
        // Whether the load succeeded is judged afterwards by Loaded(), that is by the image size
        // it leaves behind.
        LoadFirmwareFile(file_, *image_, &error);
        if (error.type != FileType::Regular) {
            // A FIFO, a device or a folder is named for what it is.
            file_.destination = FileReasonText(error).toStdString();
        }
    }
    ShowFile();
    return !chosen.isEmpty() && Loaded();
}

bool FirmwarePage::Update(const PortFactory &ports, int portNumber) {
    if (!Loaded()) {
        return false;
    }
    // The progress window is parented to the top-level window and exists only for this call.
    TfProgress progress(prompter_, window());
    // On failure false is returned without the completion message.
    if (!UpdateFirmware(ports, portNumber, *image_, progress)) {
        return false;
    }
    ShowNumberedMessage(prompter_, msg::kFirmwareDone);
    return true;
}

void FirmwarePage::ShowFile() {
    const FirmwareFileInfo &f = file_;
    labels_["stFileName"]->setText(f.path.empty() ? Tr(kNoFileLoaded)
                                                  : ShownPath(f.path.filename()));
    labels_["stFileSize"]->setText(Tr(QString::number(f.size) + QStringLiteral(" bajtów")));
    labels_["stFileDate"]->setText(Tr(QString::fromStdString(f.date)));
    labels_["stFileVers"]->setText(Tr(QString::fromLatin1(f.version.c_str())));
    QLabel *dest = labels_["stFileDest"];
    // destinationIsError picks the decoding of the destination text (UTF-8 or Latin-1) and also
    // its colour, red or black.
    dest->setText(Tr(f.destinationIsError ? QString::fromStdString(f.destination)
                                          : QString::fromLatin1(f.destination.c_str())));
    dest->setStyleSheet(f.destinationIsError ? QStringLiteral("color: red;")
                                             : QStringLiteral("color: black;"));
}

} // namespace zrk71
