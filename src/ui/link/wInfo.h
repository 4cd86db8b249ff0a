// The information window of the Info command: the program, the terminal's
// hardware, firmware and boot loader, and those of the maker's and author's
// contacts that are known, with clickable mail and web links.
#pragma once

#include "core/link/DeviceQuery.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace zrk71 {

class TfInfo : public QDialog {
    Q_OBJECT
  public:
    explicit TfInfo(QWidget *parent = nullptr);

    // Shows the window modally with what the terminal reported; onShown
    // (tests) gets the window once it is up.
    static void ShowFor(const DeviceInfo &device, QWidget *parent,
                        const std::function<void(QDialog *)> &onShown = {});

    QString programName, programVersion, description;
    QString authorName, authorPhone, authorMail;
    QString hardware, firmware, bootLoader;
    QColor labelColour = Qt::black;

    // Builds the label texts from the members.
    void FillLabels();
    void stAMailClick();
    void stCMailClick();
    void stCWWWClick();

    // Where links go; the desktop's default program unless a test replaces it.
    std::function<void(const QUrl &)> openUrl;

    QLabel *lHardware, *lFirmware, *lBootLoader, *lSoftNameVer, *lSoftDesc, *lMaker, *lAutor;
    QLabel *stCMail, *stCWWW, *stAMail;
    QPushButton *bbOK;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    // Shows the contact lines that have a value and fits the window to them.
    void ShowContacts();

    QFrame *makerLine_, *authorLine_;
};

} // namespace zrk71
