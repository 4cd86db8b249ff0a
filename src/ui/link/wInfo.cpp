/*
 * Provides a fixed-size information dialog laid out with absolute positions. The constructor
 * builds the widgets and copies the program and author texts from the about constants into public
 * members. ShowFor fills in the device strings and runs the dialog modally. Every show calls
 * FillLabels, which turns the members into label texts, and then ShowContacts, which hides contact
 * lines with no value and shrinks the window when none remain. Clicking a link goes through the
 * replaceable openUrl member.
 */
#include "ui/link/wInfo.h"

#include "ui/common/Logo.h"
#include "ui/link/ProjectInfo.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace zrk71 {

namespace {

// A static text that acts on a click, blue with a hand cursor.
class LinkLabel : public QLabel {
  public:
    LinkLabel(const QString &text, QWidget *parent, std::function<void()> onClick)
        : QLabel(text, parent), onClick_(std::move(onClick)) {
        setStyleSheet(QStringLiteral("color: blue;"));
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    // Only a left-button release acts; other buttons, or a label with no callback, do nothing.
    void mouseReleaseEvent(QMouseEvent *event) override {
        if (event->button() == Qt::LeftButton && onClick_) {
            onClick_();
        }
    }

  private:
    std::function<void()> onClick_;
};

// Labels start empty at a fixed position; FillLabels sets their text and adjustSize gives them
// their size.
QLabel *Label(QWidget *parent, const char *name, int x, int y) {
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    return label;
}

QFrame *Bevel(QWidget *parent, int y) {
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(8, y, 305, 2);
    return line;
}

} // namespace

TfInfo::TfInfo(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("fInfo"));
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(317, 298);
    // The default opens links with the desktop's handler; a test can assign another function
    // before clicking.
    openUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };

    auto *iInfo = new QLabel(this);
    iInfo->setObjectName(QStringLiteral("iInfo"));
    iInfo->setPixmap(PaintLogo(25));
    iInfo->setAlignment(Qt::AlignCenter);
    // Centres the logo: (317 - 85) / 2 = 116.
    iInfo->setGeometry((width() - 85) / 2, 8, 85, 25);

    auto *pInfo = new QFrame(this);
    pInfo->setObjectName(QStringLiteral("pInfo"));
    pInfo->setFrameShape(QFrame::Panel);
    pInfo->setFrameShadow(QFrame::Sunken);
    // The panel is 317 - 16 = 301 wide, leaving an 8-pixel margin on each side.
    pInfo->setGeometry(8, 40, width() - 16, 73);
    lSoftNameVer = Label(pInfo, "lSoftNameVer", 0, 4);
    QFont bold = lSoftNameVer->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    lSoftNameVer->setFont(bold);
    lHardware = Label(pInfo, "lHardware", 16, 24);
    lFirmware = Label(pInfo, "lFirmware", 16, 40);
    lBootLoader = Label(pInfo, "lBootLoader", 16, 56);

    lSoftDesc = Label(this, "lSoftDesc", 8, 120);
    makerLine_ = Bevel(this, 152);
    lMaker = Label(this, "lMaker", 8, 160);
    // The maker's mail and web labels take their text once, here; ShowContacts later shows or
    // hides them by that text alone.
    stCMail = new LinkLabel(QString::fromUtf8(about::kMakerMail), this, [this] { stCMailClick(); });
    stCMail->setObjectName(QStringLiteral("stCMail"));
    stCMail->move(8, 204);
    stCWWW = new LinkLabel(QString::fromUtf8(about::kMakerWeb), this, [this] { stCWWWClick(); });
    stCWWW->setObjectName(QStringLiteral("stCWWW"));
    stCWWW->move(150, 204);
    authorLine_ = Bevel(this, 226);
    lAutor = Label(this, "lAutor", 8, 232);
    // The author's mail starts empty; ShowContacts sets it from authorMail on each show.
    stAMail = new LinkLabel(QString(), this, [this] { stAMailClick(); });
    stAMail->setObjectName(QStringLiteral("stAMail"));
    stAMail->move(8, 278);
    bbOK = new QPushButton(QStringLiteral("&OK"), this);
    bbOK->setObjectName(QStringLiteral("bbOK"));
    bbOK->setGeometry(232, 264, 75, 25);
    bbOK->setDefault(true);
    connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);

    // These public members are read only when FillLabels runs, so a caller may change them between
    // construction and show.
    programName = QString::fromUtf8(about::kProgramName);
    programVersion = QString::fromUtf8(about::kProgramVersion);
    description = QString::fromUtf8(about::kDescription);
    iInfo->setAccessibleName(QStringLiteral("Logo ZRK-71"));
    authorName = QString::fromUtf8(about::kAuthorName);
    authorPhone = QString::fromUtf8(about::kAuthorPhone);
    authorMail = QString::fromUtf8(about::kAuthorMail);
}

void TfInfo::ShowFor(const DeviceInfo &device, QWidget *parent,
                     const std::function<void(QDialog *)> &onShown) {
    // The dialog lives on the stack, and exec blocks until it is closed.
    TfInfo info(parent);
    info.hardware = QString::fromLatin1(device.hardware.c_str());
    info.firmware = QString::fromLatin1(device.firmware.c_str());
    info.bootLoader = QString::fromLatin1(device.bootLoader.c_str());
    if (onShown) {
        // The queued call runs inside exec's event loop, so onShown sees the window already shown;
        // the reference captures stay valid because info and onShown outlive exec.
        QMetaObject::invokeMethod(
            &info, [&onShown, &info] { onShown(&info); }, Qt::QueuedConnection);
    }
    info.exec();
}

void TfInfo::FillLabels() {
    const auto orNone = [](const QString &text) {
        return text.isEmpty() ? QStringLiteral("Brak informacji") : text;
    };
    QPalette palette = lHardware->palette();
    // labelColour reaches the hardware and firmware lines through their palette's WindowText role.
    palette.setColor(QPalette::WindowText, labelColour);
    lHardware->setPalette(palette);
    lFirmware->setPalette(palette);
    lHardware->setText(QStringLiteral("Hardware: ") + orNone(hardware));
    lFirmware->setText(QStringLiteral("Firmware: ") + orNone(firmware));
    lBootLoader->setText(QStringLiteral("BootLoader: ") + orNone(bootLoader));
    for (QLabel *l : {lHardware, lFirmware, lBootLoader}) {
        l->adjustSize();
    }
    lSoftNameVer->setText(programName + QLatin1Char(' ') + programVersion);
    lSoftNameVer->adjustSize();
    const QWidget *panel = lSoftNameVer->parentWidget();
    // Centres the line in the panel: with a 301-wide panel and a 121-wide label, x = 90.
    lSoftNameVer->move((panel->width() - lSoftNameVer->width()) / 2, 4);
    lSoftDesc->setText(description);
    lSoftDesc->adjustSize();
    ShowContacts();
}

void TfInfo::ShowContacts() {
    // Only the contact data there is: no line stands for a missing value.
    const auto joined = [](const char *first, const char *second) {
        QStringList parts;
        for (const char *part : {first, second}) {
            if (*part != '\0') {
                parts << QString::fromUtf8(part);
            }
        }
        return parts.join(QStringLiteral(", "));
    };
    QStringList maker;
    for (const QString &line : {joined(about::kMakerName, about::kMakerAddress),
                                joined(about::kMakerPhone, about::kMakerFax)}) {
        if (!line.isEmpty()) {
            maker << line;
        }
    }
    lMaker->setText(QStringLiteral("Producent:\n") + maker.join(QLatin1Char('\n')));
    lMaker->adjustSize();
    lMaker->setVisible(!maker.isEmpty());
    stCMail->setVisible(!stCMail->text().isEmpty());
    stCWWW->setVisible(!stCWWW->text().isEmpty());
    stCMail->adjustSize();
    stCWWW->adjustSize();
    // isHidden is used rather than isVisible because during showEvent the window itself may not
    // count as visible yet.
    const bool makerShown = !maker.isEmpty() || !stCMail->isHidden() || !stCWWW->isHidden();

    QString author = QStringLiteral("Autor: \n") + authorName;
    if (!authorPhone.isEmpty()) {
        author += QStringLiteral("\ntel. ") + authorPhone;
    }
    lAutor->setText(author);
    lAutor->adjustSize();
    lAutor->setVisible(!authorName.isEmpty() || !authorPhone.isEmpty());
    stAMail->setText(authorMail);
    stAMail->adjustSize();
    stAMail->setVisible(!authorMail.isEmpty());
    const bool authorShown = !lAutor->isHidden() || !stAMail->isHidden();

    // The upper separator shows when either block is shown; the one between the blocks shows only
    // when both are.
    makerLine_->setVisible(makerShown || authorShown);
    authorLine_->setVisible(makerShown && authorShown);
    // Without any contact the window ends under the description.
    if (makerShown || authorShown) {
        // The full height is 298; the compact one is 177, with OK moved from y 264 to 144.
        setFixedSize(317, 298);
        bbOK->move(232, 264);
    } else {
        setFixedSize(317, 177);
        bbOK->move(232, 144);
    }
}

void TfInfo::showEvent(QShowEvent *event) {
    FillLabels();
    // Centres the window on the primary screen's available area; with no screen it keeps its
    // position.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

void TfInfo::stAMailClick() {
    // An empty address opens nothing.
    if (!authorMail.isEmpty()) {
        openUrl(QUrl(QStringLiteral("mailto:") + authorMail));
    }
}

void TfInfo::stCMailClick() {
    if (*about::kMakerMail != '\0') {
        openUrl(QUrl(QStringLiteral("mailto:") + QString::fromUtf8(about::kMakerMail)));
    }
}

void TfInfo::stCWWWClick() {
    if (*about::kMakerWeb != '\0') {
        openUrl(QUrl(QString::fromUtf8(about::kMakerWeb)));
    }
}

} // namespace zrk71
