// The printed report of a configuration: one document built from the record,
// shown in the window's print preview and written as a PDF by the command
// line. Needs a QGuiApplication (fonts and layout), no widgets.
#pragma once

#include "core/config/Class_zrk71_v100.h"

#include <QDateTime>
#include <QString>

#include <memory>

class QTextDocument;

namespace zrk71 {

struct ReportHeading {
    QString fileName;  // the configuration file without its folder; empty for a new one
    QDateTime printed; // when the report was made
};

// The report as the rich text a QTextDocument takes: general settings, the
// used phone-book slots, the SMS texts, every event that notifies someone or
// switches an output, outputs and inputs, alarms and alarm numbers. Values are
// shown as the window shows them.
QString ReportHtml(const TerminalConfig &config, const ReportHeading &heading);

// The report as a document.
std::unique_ptr<QTextDocument> BuildReport(const TerminalConfig &config,
                                           const ReportHeading &heading);

// Writes the document as an A4 PDF with page numbers, whole or not at all: a
// failed write leaves an existing file at path as it was. On failure returns
// false and sets error.
bool WriteReportPdf(QTextDocument &document, const QString &path, QString &error);

} // namespace zrk71
