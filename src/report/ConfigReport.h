// The printed report of a configuration: built from the record in one place
// as headings, lines and tables, and laid out on the pages of any paged
// device: the PDF of the command line and the printer of the window's print
// preview. Needs a QGuiApplication (fonts), no widgets.
#pragma once

#include "core/config/Class_zrk71_v100.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace zrk71 {

struct ReportHeading {
    QString fileName;  // the configuration file without its folder; empty when in none
    QDateTime printed; // when the report was made
};

struct ReportBlock {
    enum class Kind { Title, Heading, Subheading, Line, Table };
    Kind kind = Kind::Line;
    QString text;            // every kind but Table
    QStringList headers;     // Table: the header row
    QList<QStringList> rows; // Table: one list of cells a row
    // Table: the columns of free text (names, SMS texts). On paper they give
    // up width when the table is wider than the page and wrap; the others
    // (numbers, slots, services, yes or no) keep their width.
    QList<qsizetype> freeText;
};

using Report = QList<ReportBlock>;

// Whether the report carries the SIM PIN and the access code: a report is
// handed over, so they are masked unless asked for.
enum class ReportCodes { Masked, Shown };

// What a masked PIN or access code reads: the same whatever its length.
inline constexpr char16_t kMaskedCode[] = u"\u2022\u2022\u2022\u2022";

// The report of a configuration: general settings, the used phone-book slots,
// the SMS texts, every event that notifies someone or switches an output with
// its entries and outputs, outputs and inputs, alarms and alarm numbers, with
// the values as the window shows them; the PIN and the access code masked
// unless codes is Shown. Control characters in the record's texts and in the
// file name are escaped as on the console ("\n", "\t"), so that none breaks a
// line or a table's row in any format.
Report BuildReport(const TerminalConfig &config, const ReportHeading &heading,
                   ReportCodes codes = ReportCodes::Masked);

// Lays the report out on the device's pages (tables continue on the next page
// under their header row, a table wider than the page narrows its free-text
// columns and wraps their cells, a heading never ends a page) and numbers the
// pages.
// The device must not be painted on yet. Returns the number of pages, 0 when
// the device cannot be painted on.
int PaintReport(const Report &report, QPagedPaintDevice &device);

// The report as an A4 PDF, in memory, for the safe writer to put in its file;
// empty when the pages cannot be drawn.
QByteArray RenderReportPdf(const Report &report);

// The same report as UTF-8 text for pasting into a ticket: the blocks in the
// same order, tables with their columns aligned; no page numbers.
QByteArray RenderReportText(const Report &report);

// The same report as Markdown: headings as #, ## and ###, tables as pipe
// tables; the record's texts escaped so that they read as typed.
QByteArray RenderReportMarkdown(const Report &report);

} // namespace zrk71
