#include "ui/app/ReportPreview.h"

#include "report/ConfigReport.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>

namespace zrk71 {

void ShowReportPreview(QWidget *parent, const TerminalConfig &config, const QString &fileName,
                       const std::function<void(QPrintPreviewDialog *)> &onShown) {
    const Report report =
        BuildReport(config, {QFileInfo(fileName).fileName(), QDateTime::currentDateTime()});
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Konfiguracja terminala ZRK-71"));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Podgląd wydruku"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter *target) { PaintReport(report, *target); });
    if (onShown) {
        QTimer::singleShot(0, &dialog, [&dialog, &onShown] { onShown(&dialog); });
    }
    dialog.exec();
}

} // namespace zrk71
