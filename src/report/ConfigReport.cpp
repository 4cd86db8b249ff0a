/*
 * Builds a report of a terminal configuration as a list of blocks and renders it to a paged device
 * (PDF), to plain text or to Markdown. BuildReport walks the configuration section by section
 * through a Builder that appends a title, headings, lines and tables. The sections skip empty
 * slots and write one sentence instead when nothing is left. PaintReport runs the same Layout
 * twice: first without a painter to count the pages, then drawing with that count in each footer.
 * The text and Markdown renderers each walk the same blocks on their own.
 */
#include "report/ConfigReport.h"

#include "core/config/SettingCaptions.h"
#include "core/editor/Alarms.h"
#include "core/editor/OutputsInputs.h"
#include "core/text/ConsoleText.h"
#include "core/text/Cp1250.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <string>
#include <vector>

namespace zrk71 {

namespace {

// A text as the report shows it: its control characters escaped as on the
// console, so that a line feed or a tab never breaks a line or a table's row.
QString Shown(const std::string &utf8) { return QString::fromStdString(EscapeControls(utf8)); }

// A record text (Windows-1250).
QString Text(const char *bytes) { return Shown(Cp1250ToUtf8(bytes)); }

// For captions that are already UTF-8. Record texts are Windows-1250 and go through Text instead.
QString Utf8(const char *text) { return QString::fromUtf8(text); }

QString YesNo(bool on) { return on ? QStringLiteral("TAK") : QStringLiteral("NIE"); }

// "+48" goes before every number, so an empty number shows as "+48" alone.
QString Phone(const char *number) { return QStringLiteral("+48") + Text(number); }

// The number and user of a phone-book slot named by an event entry or an
// alarm number, as the grids show them: "+48" alone for no slot.
QString SlotPhone(const TerminalConfig &c, int slot) {
    // A slot of kPhoneSlots or more names no phone-book entry.
    return slot < kPhoneSlots ? Phone(c.PhoneNumber(slot)) : QStringLiteral("+48");
}
QString SlotUser(const TerminalConfig &c, int slot) {
    return slot < kPhoneSlots ? Text(c.UserName(slot)) : QString();
}

// Collects the report's blocks in order. Row adds to whatever block is last, so it must follow a
// TableStart.
class Builder {
  public:
    void Add(ReportBlock::Kind kind, const QString &text) {
        ReportBlock block;
        block.kind = kind;
        block.text = text;
        report_.append(block);
    }
    void Heading(const QString &text) { Add(ReportBlock::Kind::Heading, text); }
    void Subheading(const QString &text) { Add(ReportBlock::Kind::Subheading, text); }
    void Paragraph(const QString &text) { Add(ReportBlock::Kind::Line, text); }
    // freeText lists the indexes of columns holding free text. FitToPage narrows these first when
    // a table is wider than the page.
    void TableStart(const QStringList &headers, const QList<qsizetype> &freeText = {}) {
        ReportBlock block;
        block.kind = ReportBlock::Kind::Table;
        block.headers = headers;
        block.freeText = freeText;
        report_.append(block);
    }
    // A row of the table started last.
    void Row(const QStringList &cells) { report_.last().rows.append(cells); }
    Report &Out() { return report_; }

  private:
    Report report_;
};

void GeneralSettings(Builder &h, const TerminalConfig &c, ReportCodes codes) {
    // ReportCodes::Masked shows kMaskedCode in place of the access code and the PIN.
    const auto code = [codes](const char *bytes) {
        return codes == ReportCodes::Shown ? Text(bytes) : QString::fromUtf16(kMaskedCode);
    };
    h.Heading(QStringLiteral("Ustawienia główne"));
    QString centre = Phone(c.SmsCentre());
    // The operator's name is added only when SmsCentreOperator recognises the centre's number.
    if (const char *op = SmsCentreOperator(c.SmsCentre())) {
        centre += QStringLiteral(" (%1)").arg(Utf8(op));
    }
    h.TableStart({QStringLiteral("Ustawienie"), QStringLiteral("Wartość")});
    h.Row({QStringLiteral("Nr Centrum SMS"), centre});
    h.Row({QStringLiteral("Kod dostępu"), code(c.IoCode())});
    h.Row({QStringLiteral("PIN"), code(c.Pin())});
    h.Row({QStringLiteral("Rodzaj karty SIM"), Utf8(SimTypeCaption(ShownSimType(c.simType)))});
    h.Row({QStringLiteral("Preferowana sieć do logowania"),
           Utf8(NetworkCaption(ShownNetwork(c.preferredNetwork)))});
    h.Row({QStringLiteral("Dł. dzwonienia [CLIP]"),
           Utf8(ClipCaption(ShownClipItem(c.clipTime)).c_str())});
}

void PhoneBook(Builder &h, const TerminalConfig &c) {
    h.Heading(QStringLiteral("Numery telefonów"));
    bool any = false;
    for (int i = 0; i < kPhoneSlots; ++i) {
        // A slot is listed when it has a number or a user name. A named slot without a number gets
        // an empty VIP cell.
        if (c.IsPhoneFree(i) && c.UserName(i)[0] == '\0') {
            continue;
        }
        if (!any) {
            h.TableStart({QStringLiteral("Lp."), QStringLiteral("Telefon"),
                          QStringLiteral("Użytkownik"), QStringLiteral("VIP")},
                         {2});
            any = true;
        }
        h.Row({QString::number(i + 1), Phone(c.PhoneNumber(i)), Text(c.UserName(i)),
               c.IsPhoneFree(i) ? QString() : YesNo(c.Vip(i) != 0)});
    }
    if (!any) {
        h.Paragraph(QStringLiteral("Książka telefoniczna jest pusta."));
    }
}

void SmsTexts(Builder &h, const TerminalConfig &c) {
    h.Heading(QStringLiteral("Treści SMS"));
    bool any = false;
    for (int t = 0; t < kSmsTexts; ++t) {
        // Empty texts are skipped, but each row keeps its slot number t + 1, so any gaps stay
        // visible.
        if (c.SmsText(t)[0] == '\0') {
            continue;
        }
        if (!any) {
            h.TableStart({QStringLiteral("Lp."), QStringLiteral("Treść SMS")}, {1});
            any = true;
        }
        h.Row({QString::number(t + 1), Text(c.SmsText(t))});
    }
    if (!any) {
        h.Paragraph(QStringLiteral("Brak treści SMS."));
    }
}

// A kind other than the four gives an empty cell.
QString ServiceCaption(std::uint8_t kind) {
    switch (kind) {
    case kServiceClip:
        return QStringLiteral("CLIP");
    case kServiceSms:
        return QStringLiteral("SMS");
    case kServiceFsms:
        return QStringLiteral("FSMS");
    case kServiceVoice:
        return QStringLiteral("J.A.");
    default:
        return {};
    }
}

QString EventOutputs(const EventRecord &e) {
    QStringList on;
    for (int k = 0; k < kOutputs; ++k) {
        // Only a flag of exactly 1 counts as on, as in SwitchesOutputs.
        if (e.outputs[k] == 1) {
            on << QStringLiteral("Wyjście %1").arg(k + 1);
        }
    }
    return on.isEmpty() ? QStringLiteral("brak") : on.join(QStringLiteral(", "));
}

bool SwitchesOutputs(const EventRecord &e) {
    for (std::uint8_t flag : e.outputs) {
        if (flag == 1) {
            return true;
        }
    }
    return false;
}

void Events(Builder &h, const TerminalConfig &c) {
    h.Heading(QStringLiteral("Zdarzenia"));
    bool any = false;
    for (int e = 0; e < kEvents; ++e) {
        const EventRecord &event = c.events[e];
        // An event is shown when it notifies anyone or switches an output. An event that only
        // switches outputs gets its subheading and outputs line but no table.
        if (!event.HasEntries() && !SwitchesOutputs(event)) {
            continue;
        }
        any = true;
        h.Subheading(Utf8(EventCaption(e)));
        h.Paragraph(QStringLiteral("Wyjścia: %1").arg(EventOutputs(event)));
        if (!event.HasEntries()) {
            continue;
        }
        h.TableStart({QStringLiteral("Lp."), QStringLiteral("Telefon"),
                      QStringLiteral("Użytkownik"), QStringLiteral("Usługa"),
                      QStringLiteral("Treść SMS")},
                     {2, 4});
        for (int j = 0; j < kEntriesPerEvent; ++j) {
            const EventEntry &entry = event.Entry(j);
            if (EventRecord::IsEmpty(entry)) {
                continue;
            }
            QString sms;
            if (EventRecord::IsSmsKind(entry)) {
                const int t = EventRecord::SmsIndexOf(entry);
                // An SMS entry whose text slot is empty shows a note with that slot's number
                // instead of nothing.
                sms = c.SmsText(t)[0] != '\0'
                          ? Text(c.SmsText(t))
                          : QStringLiteral("(treść SMS %1 jest pusta)").arg(t + 1);
            }
            // The row number is the entry's index plus one, so skipped empty entries leave gaps.
            h.Row({QString::number(j + 1), SlotPhone(c, entry.phoneIndex),
                   SlotUser(c, entry.phoneIndex), ServiceCaption(EventRecord::KindOf(entry)), sms});
        }
    }
    if (!any) {
        h.Paragraph(QStringLiteral("Żadne zdarzenie nie powiadamia ani nie przełącza wyjść."));
    }
}

void OutputsAndInputs(Builder &h, const TerminalConfig &c) {
    h.Heading(QStringLiteral("Wyjścia i wejścia"));
    h.TableStart({QStringLiteral("Wyjście"), QStringLiteral("Włączone"), QStringLiteral("Tryb"),
                  QStringLiteral("Czas")});
    for (int k = 0; k < kOutputs; ++k) {
        const bool enabled = c.OutputEnabled(k);
        // A disabled output shows "Bistabilne" in the window; only a monostable
        // output uses its time.
        const bool mono = enabled && c.OutputMonostable(k);
        h.Row({QStringLiteral("Wyjście %1").arg(k + 1), YesNo(enabled),
               mono ? QStringLiteral("Monostab.") : QStringLiteral("Bistabilne"),
               mono ? QString::number(c.OutputTime(k)) : QStringLiteral("–")});
    }
    h.TableStart(
        {QStringLiteral("Wejście"), QStringLiteral("Poziom"), QStringLiteral("Czas [x100ms]")});
    for (int k = 0; k < kInputs; ++k) {
        h.Row({QStringLiteral("Wejście %1").arg(k + 1), Utf8(InputLevelCaption(k, c.inputLevels)),
               QString::number(ShownInputTime(c.InputTime(k)))});
    }
}

void Alarms(Builder &h, const TerminalConfig &c) {
    h.Heading(QStringLiteral("Alarmy"));
    // Bit k of alarmFlags enables row k of the table below, from bit 0 for temperature measurement
    // to bit 7 for the end of the low-voltage alarm.
    const auto flag = [&c](int bit) { return YesNo(((c.alarmFlags >> bit) & 1) != 0); };
    const auto degrees = [](const std::string &value) {
        return QStringLiteral("%1 °C").arg(QString::fromStdString(value));
    };
    // The byte packs two 4-bit hystereses: the low half for ending the MIN alarm and the high half
    // for ending the MAX alarm. For example, 0x35 gives +5 °C and -3 °C.
    const int hystMin = c.hysteresis & 0x0F;
    const int hystMax = c.hysteresis >> 4;
    h.TableStart(
        {QStringLiteral("Ustawienie"), QStringLiteral("Włączone"), QStringLiteral("Wartość")});
    h.Row({QStringLiteral("Pomiar temperatury"), flag(0), QString()});
    h.Row({QStringLiteral("Alarm Temp. MIN."), flag(1),
           degrees(IntToTemp(static_cast<std::uint8_t>(c.tempMin)))});
    h.Row({QStringLiteral("Koniec alarmu temp. MIN."), flag(2),
           QStringLiteral("histereza +%1").arg(degrees(std::to_string(hystMin)))});
    h.Row({QStringLiteral("Alarm temp. MAX."), flag(3),
           degrees(IntToTemp(static_cast<std::uint8_t>(c.tempMax)))});
    h.Row({QStringLiteral("Koniec alarmu temp. MAX."), flag(4),
           QStringLiteral("histereza -%1").arg(degrees(std::to_string(hystMax)))});
    h.Row({QStringLiteral("Sprawdzanie napięcia zasilania"), flag(5), QString()});
    h.Row({QStringLiteral("Alarm niskiego napięcia"), flag(6), QString()});
    h.Row({QStringLiteral("Koniec alarmu niskiego napięcia"), flag(7), QString()});

    h.Subheading(QStringLiteral("Numery alarmowe"));
    bool any = false;
    for (int k = 0; k < kAlarmNumbers; ++k) {
        const int slot = c.AlarmNumber(k);
        // An alarm number of kPhoneSlots or more is unset and gets no row. The row number stays k
        // + 1.
        if (slot >= kPhoneSlots) {
            continue;
        }
        if (!any) {
            h.TableStart(
                {QStringLiteral("Lp."), QStringLiteral("Telefon"), QStringLiteral("Użytkownik")},
                {2});
            any = true;
        }
        h.Row({QString::number(k + 1), SlotPhone(c, slot), SlotUser(c, slot)});
    }
    if (!any) {
        h.Paragraph(QStringLiteral("Brak numerów alarmowych."));
    }
}

// Lays blocks out top to bottom; with a painter it draws, without one it only
// counts the pages.
class Layout {
  public:
    // All sizes are in device units. bottom_ reserves one text line plus 6 pt below the content
    // for the page number. The fonts disable shaping, so the PDF's text can be searched and copied
    // as typed.
    Layout(QPagedPaintDevice &device, QPainter *painter, int pages)
        : device_(device), painter_(painter), pages_(pages) {
        const auto font = [](qreal points, bool bold) {
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPointSizeF(points);
            f.setBold(bold);
            // No ligatures: the PDF's text stays the text ("fi", not one
            // glyph), for searching and copying.
            f.setStyleStrategy(QFont::PreferNoShaping);
            return f;
        };
        title_ = font(16, true);
        heading_ = font(13, true);
        subheading_ = font(10.5, true);
        text_ = font(9, false);
        bold_ = font(9, true);
        // One text line plus 2 pt above and 2 pt below: the smallest height a table row gets.
        rowHeight_ = LineHeight(text_) + 2 * Pt(2);
        width_ = device.width();
        bottom_ = device.height() - LineHeight(text_) - Pt(6); // room for the page number
        if (painter_ != nullptr) {
            painter_->setPen(Qt::black);
        }
    }

    // Returns the number of pages. page_ starts at 1 and grows with each NewPage, so even an empty
    // report has one page.
    int Run(const Report &report) {
        for (qsizetype i = 0; i < report.size(); ++i) {
            const ReportBlock &block = report[i];
            switch (block.kind) {
            case ReportBlock::Kind::Title:
                Text(title_, block.text, 0, Pt(8));
                break;
            case ReportBlock::Kind::Heading:
            case ReportBlock::Kind::Subheading: {
                const bool major = block.kind == ReportBlock::Kind::Heading;
                const QFont &font = major ? heading_ : subheading_;
                // No space above a heading at the top of a page.
                const qreal before = y_ > 0 ? Pt(major ? 14 : 9) : 0;
                // A heading stays with the start of what follows it.
                const qreal next = i + 1 < report.size() ? FirstLineHeight(report[i + 1]) : 0;
                if (y_ + before + LineHeight(font) + Pt(3) + next > bottom_) {
                    NewPage();
                }
                Text(font, block.text, y_ > 0 ? before : 0, Pt(3));
                break;
            }
            case ReportBlock::Kind::Line:
                Text(text_, block.text, 0, Pt(2));
                break;
            case ReportBlock::Kind::Table:
                Table(block);
                break;
            }
        }
        // The last page's footer. Every earlier footer is drawn by NewPage.
        Footer();
        return page_;
    }

  private:
    QPagedPaintDevice &device_;
    QPainter *painter_;
    // The total from the counting pass, used in the footer. It is 0 during that pass, where Footer
    // draws nothing.
    int pages_;
    int page_ = 1;
    qreal y_ = 0;
    qreal width_ = 0;
    qreal bottom_ = 0;
    qreal rowHeight_ = 0;
    QFont title_, heading_, subheading_, text_, bold_;

    // Points to device units. At the PDF writer's 300 dpi, 1 pt is 300 / 72, about 4.17 units.
    qreal Pt(qreal points) const { return points * device_.logicalDpiY() / 72.0; }
    qreal LineHeight(const QFont &font) const { return QFontMetricsF(font, &device_).height(); }
    qreal RowHeight() const { return rowHeight_; }

    qreal FirstLineHeight(const ReportBlock &block) const {
        return block.kind == ReportBlock::Kind::Table ? 2 * RowHeight() : LineHeight(text_);
    }

    void Footer() {
        if (painter_ != nullptr) {
            painter_->setFont(text_);
            const QRectF rect(0, bottom_ + Pt(6), width_, LineHeight(text_));
            painter_->drawText(rect, Qt::AlignRight | Qt::AlignVCenter,
                               QStringLiteral("Strona %1 z %2")
                                   .arg(QString::number(page_), QString::number(pages_)));
        }
    }

    // The footer goes on the page being left. Only the drawing pass asks the device for a new
    // page; the counting pass just counts.
    void NewPage() {
        Footer();
        if (painter_ != nullptr) {
            device_.newPage();
        }
        ++page_;
        y_ = 0;
    }

    // A block that does not fit moves to a new page and drops its space above. At the top of a
    // page it is placed even if taller than the page, so the layout never loops.
    void Text(const QFont &font, const QString &text, qreal before, qreal after) {
        const QFontMetricsF metrics(font, &device_);
        const QRectF bounds =
            metrics.boundingRect(QRectF(0, 0, width_, bottom_), Qt::TextWordWrap, text);
        if (y_ + before + bounds.height() > bottom_ && y_ > 0) {
            NewPage();
            before = 0;
        }
        y_ += before;
        if (painter_ != nullptr) {
            painter_->setFont(font);
            painter_->drawText(QRectF(0, y_, width_, bounds.height()), Qt::TextWordWrap, text);
        }
        y_ += bounds.height() + after;
    }

    void Table(const ReportBlock &block) {
        const QFontMetricsF plain(text_, &device_);
        const QFontMetricsF bold(bold_, &device_);
        // Each column is as wide as its bold header or its widest plain cell, plus padding on both
        // sides and 1 unit for the border.
        std::vector<qreal> widths(static_cast<std::size_t>(block.headers.size()));
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const auto col = static_cast<qsizetype>(c);
            widths[c] = bold.horizontalAdvance(block.headers[col]);
            for (const QStringList &row : block.rows) {
                if (col < row.size()) {
                    widths[c] = std::max(widths[c], plain.horizontalAdvance(row[col]));
                }
            }
            widths[c] += 2 * Pad() + 1;
        }
        FitToPage(widths, block.freeText);
        const qreal headerHeight = RowHeightOf(block.headers, widths, bold_);
        const qreal firstHeight =
            block.rows.isEmpty() ? 0 : RowHeightOf(block.rows.first(), widths, text_);
        // The header and first row are kept together, so a table never starts with a header alone
        // at the foot of a page.
        if (y_ + headerHeight + firstHeight > bottom_ && y_ > 0) {
            NewPage();
        }
        Row(block.headers, widths, true, headerHeight);
        for (const QStringList &row : block.rows) {
            const qreal height = RowHeightOf(row, widths, text_);
            // Each row that would cross the bottom starts a new page, where the header is drawn
            // again before it.
            if (y_ + height > bottom_) {
                NewPage();
                Row(block.headers, widths, true, headerHeight); // the header again on the new page
            }
            Row(row, widths, false, height);
        }
        y_ += Pt(6);
    }

    qreal Pad() const { return Pt(3); }

    // Narrows the columns of a table wider than the page: the free-text
    // columns give up width, the widest first, down to one width that fills
    // the page, while the others keep theirs. Only when those others alone are
    // too wide does every column narrow in proportion.
    void FitToPage(std::vector<qreal> &widths, const QList<qsizetype> &freeText) const {
        // For example: page 100, fixed columns 40, free widths 10, 50 and 60. The room is 60. 10
        // fits its share of 20, leaving 50. 50 exceeds its share of 25, so the cap is 25 and the
        // free columns become 10, 25 and 25, which fills the page exactly.
        const auto isFree = [&freeText](std::size_t c) {
            return freeText.contains(static_cast<qsizetype>(c));
        };
        qreal total = 0;
        qreal fixed = 0;
        std::vector<qreal> free;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            total += widths[c];
            if (isFree(c)) {
                free.push_back(widths[c]);
            } else {
                fixed += widths[c];
            }
        }
        if (total <= width_) {
            return;
        }
        // Proportional narrowing: if the total is 200 on a page of 100, every column halves.
        if (free.empty() || fixed >= width_) {
            for (qreal &w : widths) {
                w = w * width_ / total;
            }
            return;
        }
        // The narrower free columns keep their width while it is below an
        // even share of what is left; the rest get that share.
        std::sort(free.begin(), free.end());
        qreal room = width_ - fixed;
        qreal cap = room;
        for (std::size_t i = 0; i < free.size(); ++i) {
            const qreal share = room / static_cast<qreal>(free.size() - i);
            if (free[i] > share) {
                cap = share;
                break;
            }
            room -= free[i];
        }
        for (std::size_t c = 0; c < widths.size(); ++c) {
            if (isFree(c)) {
                widths[c] = std::min(widths[c], cap);
            }
        }
    }

    // Lays a cell's text out in lines no wider than width, broken between
    // words where it can and inside a word longer than a line. Returns the
    // height of the lines.
    static qreal Wrapped(QTextLayout &layout, qreal width) {
        // A word longer than the line is broken inside, so no cell runs past its border.
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal height = 0;
        // Lines are created until the text runs out, each placed just below the previous one.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        return height;
    }

    qreal RowHeightOf(const QStringList &cells, const std::vector<qreal> &widths,
                      const QFont &font) const {
        // The row is as tall as its tallest cell, and at least one line high. Cells beyond the
        // header count, and columns a row lacks, add nothing.
        qreal height = RowHeight();
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const auto col = static_cast<qsizetype>(c);
            if (col < cells.size()) {
                QTextLayout layout(cells[col], font, &device_);
                // The text is wrapped to the column width minus the padding, then 2 pt is added
                // above and below.
                height = std::max(height, Wrapped(layout, widths[c] - 2 * Pad()) + 2 * Pt(2));
            }
        }
        return height;
    }

    void Row(const QStringList &cells, const std::vector<qreal> &widths, bool header,
             qreal height) {
        if (painter_ != nullptr) {
            const QFont &font = header ? bold_ : text_;
            qreal x = 0;
            for (std::size_t c = 0; c < widths.size(); ++c) {
                // Every column gets a bordered cell, even where the row has no text for it.
                const QRectF cell(x, y_, widths[c], height);
                if (header) {
                    painter_->fillRect(cell, QColor(0xE0, 0xE0, 0xE0));
                }
                // A thin grey border, then the pen is set back to black for the text.
                painter_->setPen(QPen(QColor(0x80, 0x80, 0x80), Pt(0.5)));
                painter_->drawRect(cell);
                painter_->setPen(Qt::black);
                const auto col = static_cast<qsizetype>(c);
                if (col < cells.size()) { // in the middle of the row's height
                    QTextLayout layout(cells[col], font, &device_);
                    const qreal lines = Wrapped(layout, widths[c] - 2 * Pad());
                    // The cell's lines are centred vertically: the top is at (height - lines) / 2
                    // within the row.
                    layout.draw(painter_, QPointF(x + Pad(), y_ + (height - lines) / 2));
                }
                x += widths[c];
            }
        }
        // y_ advances in both passes, so the counting pass breaks pages exactly where the drawing
        // pass does.
        y_ += height;
    }
};

// The width of a text in a fixed-width column: one a character as a
// terminal or a ticket's monospace font shows Polish letters.
qsizetype Columns(const QString &text) { return static_cast<qsizetype>(text.toUcs4().size()); }

QString Padded(const QString &text, qsizetype width) {
    // A text wider than the column is not cut, since the padding never goes below zero.
    return text + QString(std::max<qsizetype>(0, width - Columns(text)), QLatin1Char(' '));
}

// A text of the record inside Markdown: characters that would start emphasis,
// a link, a table cell or HTML are escaped, and at the start of a paragraph
// those that would make it a heading or a list.
QString MarkdownEscaped(const QString &text, bool paragraph = true) {
    // For example, "#1" becomes "\#1" and "[x]" becomes "\[x\]". In a paragraph, "-x" becomes
    // "\-x" and "1. x" becomes "1\. x". Table cells pass paragraph = false, since a cell cannot
    // start a heading or a list.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const bool special = QStringLiteral("\\`*_[]<>|#~").contains(ch) ||
                             (paragraph && i == 0 && QStringLiteral("+-=").contains(ch));
        if (special) {
            out += QLatin1Char('\\');
        }
        out += ch;
    }
    // "1. text" at the start would become a numbered list.
    qsizetype digits = 0;
    // The digits are counted on the escaped text. A first character that was escaped starts the
    // text with a backslash, so no digits are found.
    while (digits < out.size() && out.at(digits).isDigit()) {
        ++digits;
    }
    if (paragraph && digits > 0 && digits < out.size() &&
        (out.at(digits) == QLatin1Char('.') || out.at(digits) == QLatin1Char(')'))) {
        out.insert(digits, QLatin1Char('\\'));
    }
    return out;
}

} // namespace

// The sections always come in this order. A configuration never saved to a file gets a sentence in
// place of the file's name.
Report BuildReport(const TerminalConfig &config, const ReportHeading &heading, ReportCodes codes) {
    Builder h;
    h.Add(ReportBlock::Kind::Title, QStringLiteral("Konfiguracja terminala ZRK-71"));
    h.Paragraph(QStringLiteral("Plik: %1")
                    .arg(heading.fileName.isEmpty()
                             ? QStringLiteral("konfiguracja nie zapisana w pliku")
                             : Shown(heading.fileName.toStdString())));
    h.Paragraph(QStringLiteral("Data wydruku: %1")
                    .arg(heading.printed.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
    GeneralSettings(h, config, codes);
    PhoneBook(h, config);
    SmsTexts(h, config);
    Events(h, config);
    OutputsAndInputs(h, config);
    Alarms(h, config);
    return h.Out();
}

int PaintReport(const Report &report, QPagedPaintDevice &device) {
    // The first pass counts the pages for "Strona N z M".
    const int pages = Layout(device, nullptr, 0).Run(report);
    QPainter painter;
    if (!painter.begin(&device)) {
        // 0 means the painter could not start on the device. RenderReportPdf then returns an empty
        // array.
        return 0;
    }
    Layout(device, &painter, pages).Run(report);
    painter.end();
    return pages;
}

QByteArray RenderReportPdf(const Report &report) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer finishes the document when it goes.
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Konfiguracja terminala ZRK-71"));
        writer.setCreator(QStringLiteral("zrk71"));
        // At 300 dpi on A4 with 15 mm margins, as Pt and the layout's page size assume.
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        if (PaintReport(report, writer) == 0) {
            // Returning here still destroys the writer, but the caller gets an empty array, not a
            // partial PDF.
            return {};
        }
    }
    buffer.close();
    return pdf;
}

// Renders plain UTF-8 text. The title is underlined with "=" and headings with "-", each as long
// as its text in columns. Tables have padded columns two spaces apart, with a rule of dashes under
// the header.
QByteArray RenderReportText(const Report &report) {
    QString out;
    // One empty line before a heading, however the block above ended.
    const auto apart = [&out] {
        // Adds one newline only when the text does not already end in a blank line. A table, which
        // ends with one, therefore gets no second one.
        if (!out.isEmpty() && !out.endsWith(QStringLiteral("\n\n"))) {
            out += QLatin1Char('\n');
        }
    };
    const auto underlined = [&out](const QString &text, QChar line) {
        out += text + QLatin1Char('\n') + QString(Columns(text), line) + QLatin1Char('\n');
    };
    for (const ReportBlock &block : report) {
        switch (block.kind) {
        case ReportBlock::Kind::Title:
            underlined(block.text, QLatin1Char('='));
            out += QLatin1Char('\n');
            break;
        case ReportBlock::Kind::Heading:
            apart();
            underlined(block.text, QLatin1Char('-'));
            break;
        case ReportBlock::Kind::Subheading:
            apart();
            out += block.text + QLatin1Char('\n');
            break;
        case ReportBlock::Kind::Line:
            out += block.text + QLatin1Char('\n');
            break;
        case ReportBlock::Kind::Table: {
            std::vector<qsizetype> widths(static_cast<std::size_t>(block.headers.size()));
            for (std::size_t c = 0; c < widths.size(); ++c) {
                const auto col = static_cast<qsizetype>(c);
                widths[c] = Columns(block.headers[col]);
                for (const QStringList &row : block.rows) {
                    if (col < row.size()) {
                        // Widths are in code points, so columns line up in a monospace font
                        // whatever letters the cells hold.
                        widths[c] = std::max(widths[c], Columns(row[col]));
                    }
                }
            }
            const auto line = [&](const QStringList &cells) {
                QString text;
                for (std::size_t c = 0; c < widths.size(); ++c) {
                    const auto col = static_cast<qsizetype>(c);
                    if (c > 0) {
                        text += QStringLiteral("  ");
                    }
                    text += Padded(col < cells.size() ? cells[col] : QString(), widths[c]);
                }
                // No spaces left at the end of a line.
                while (text.endsWith(QLatin1Char(' '))) {
                    text.chop(1);
                }
                out += text + QLatin1Char('\n');
            };
            line(block.headers);
            QStringList rule;
            for (qsizetype w : widths) {
                // Each rule is as wide as its column, so the rule line lines up with the header.
                rule << QString(w, QLatin1Char('-'));
            }
            line(rule);
            for (const QStringList &row : block.rows) {
                line(row);
            }
            out += QLatin1Char('\n');
            break;
        }
        }
    }
    // Trims to a single final newline: "...\n\n\n" becomes "...\n".
    while (out.endsWith(QStringLiteral("\n\n"))) {
        out.chop(1);
    }
    return out.toUtf8();
}

QByteArray RenderReportMarkdown(const Report &report) {
    QString out;
    // Every row gets exactly as many cells as the header: missing cells are left empty and extra
    // ones are dropped.
    const auto cells = [](const QStringList &row, qsizetype count) {
        QString text = QStringLiteral("|");
        for (qsizetype c = 0; c < count; ++c) {
            const QString cell = c < row.size() ? MarkdownEscaped(row[c], false) : QString();
            text += QLatin1Char(' ') + cell + QStringLiteral(" |");
        }
        return text + QLatin1Char('\n');
    };
    for (const ReportBlock &block : report) {
        switch (block.kind) {
        case ReportBlock::Kind::Title:
            out += QStringLiteral("# ") + MarkdownEscaped(block.text) + QStringLiteral("\n\n");
            break;
        case ReportBlock::Kind::Heading:
            out += QStringLiteral("## ") + MarkdownEscaped(block.text) + QStringLiteral("\n\n");
            break;
        case ReportBlock::Kind::Subheading:
            out += QStringLiteral("### ") + MarkdownEscaped(block.text) + QStringLiteral("\n\n");
            break;
        case ReportBlock::Kind::Line:
            out += MarkdownEscaped(block.text) + QStringLiteral("\n\n");
            break;
        case ReportBlock::Kind::Table: {
            const qsizetype count = block.headers.size();
            out += cells(block.headers, count);
            QStringList rule;
            for (qsizetype c = 0; c < count; ++c) {
                rule << QStringLiteral("---");
            }
            // With three columns this gives "|---|---|---|", the line Markdown needs to read the
            // rows above and below as a table.
            out += QStringLiteral("|") + rule.join(QStringLiteral("|")) + QStringLiteral("|\n");
            for (const QStringList &row : block.rows) {
                out += cells(row, count);
            }
            out += QLatin1Char('\n');
            break;
        }
        }
    }
    // One newline at the end of the file.
    while (out.endsWith(QStringLiteral("\n\n"))) {
        out.chop(1);
    }
    return out.toUtf8();
}

} // namespace zrk71
