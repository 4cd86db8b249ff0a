/*
 * Builds a Report from the configuration with a heading of the file's name and the current time,
 * and shows it in a modal print preview on an A4 portrait printer with 15 mm margins. The preview
 * paints the current report whenever it asks. The check box rebuilds the report with the codes
 * shown or masked and redraws the pages. Every lambda captures locals by reference, which holds
 * because dialog.exec() runs before the function returns.
 */
#include "ui/app/ReportPreview.h"

#include "report/ConfigReport.h"
#include "ui/common/ControlNames.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

namespace zrk71 {

namespace {

// The preview's own controls come without names: the zoom list, the page
// number and the pages.
void NamePreviewControls(QPrintPreviewDialog &dialog) {
    // Every combo box in the dialog is taken for the zoom list.
    for (QComboBox *zoom : dialog.findChildren<QComboBox *>()) {
        NameControl(zoom, QStringLiteral("Powiększenie"));
    }
    for (QLineEdit *page : dialog.findChildren<QLineEdit *>()) {
        // A line edit inside a combo box is that combo's editor, not the page number, so it is
        // skipped.
        if (qobject_cast<QComboBox *>(page->parentWidget()) == nullptr) {
            NameControl(page, QStringLiteral("Numer strony"));
        }
    }
    for (QGraphicsView *pages : dialog.findChildren<QGraphicsView *>()) {
        NameControl(pages, QStringLiteral("Strony wydruku"));
        // The viewport is named as well, because that is the widget that takes focus and mouse
        // events.
        NameControl(pages->viewport(), QStringLiteral("Strony wydruku"));
    }
}

} // namespace

void ShowReportPreview(QWidget *parent, const TerminalConfig &config, const QString &fileName,
                       const std::function<void(QPrintPreviewDialog *)> &onShown) {
    // For a new configuration fileName is empty, so the heading's name is empty too.
    const ReportHeading heading{QFileInfo(fileName).fileName(), QDateTime::currentDateTime()};
    Report report = BuildReport(config, heading);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Konfiguracja terminala ZRK-71"));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Podgląd wydruku"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter *target) { PaintReport(report, *target); });
    // The PIN and the access code are masked unless the box is ticked; the
    // pages are drawn again when it changes.
    auto *showCodes = new QCheckBox(QStringLiteral("Pokaż PIN i kod dostępu"), &dialog);
    showCodes->setObjectName(QStringLiteral("cbShowCodes"));
    // The box is added only when the dialog's layout is a box layout; otherwise it has no place in
    // the layout.
    if (auto *box = qobject_cast<QBoxLayout *>(dialog.layout())) {
        box->addWidget(showCodes); // under the pages, where the toolbar never hides it
    }
    NamePreviewControls(dialog);
    QObject::connect(showCodes, &QCheckBox::toggled, &dialog, [&](bool shown) {
        report = BuildReport(config, heading, shown ? ReportCodes::Shown : ReportCodes::Masked);
        if (auto *preview = dialog.findChild<QPrintPreviewWidget *>()) {
            preview->updatePreview();
        }
    });
    if (onShown) {
        // A zero-delay timer fires only once exec's event loop runs, when the dialog is already
        // shown.
        QTimer::singleShot(0, &dialog, [&dialog, &onShown] { onShown(&dialog); });
    }
    dialog.exec();
}

} // namespace zrk71
