// The printed report: "zrk71 report" of a used configuration, read back from
// the PDF with pdftotext, holds what the technician needs on paper and leaves
// out what the configuration does not use.
#include "core/config/Class_zrk71_v100.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "core/text/Cp1250.h"
#include "report/ConfigReport.h"
#include "ui/app/wMain.h"
#include "ui/editor/GeneralSettingsTab.h"

#include "ScriptedPrompter.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <string>

using namespace zrk71;

namespace {

std::string Cp(const char *utf8) {
    const auto bytes = Utf8ToCp1250(utf8);
    return bytes ? *bytes : std::string();
}

// Slots 0, 1 and 4 used, a VIP mark, Polish letters in names and texts,
// entries of every kind, outputs on two events, an event with outputs only,
// two alarm numbers.
TerminalConfig UsedConfig() {
    TerminalConfig c = DefaultConfig();
    c.SetPhoneNumber(0, "600100200");
    c.SetUserName(0, Cp("Żaneta Gąsiorowska").c_str());
    c.SetVip(0, 1);
    c.SetPhoneNumber(1, "501222333");
    c.SetUserName(1, Cp("Łukasz Śliwiński").c_str());
    c.SetPhoneNumber(4, "888777666");
    c.SetUserName(4, "OSP Remiza");
    c.SetSmsText(0, Cp("Pożar! Zbiórka w remizie").c_str());
    c.SetSmsText(2, Cp("Ćwiczenia – gęśla jaźń").c_str());
    c.SetSmsCentre("601000310");
    c.SetPin("1234");
    c.SetIoCode("0042");
    c.simType = 6;
    c.clipTime = 25;
    c.preferredNetwork = 2;
    c.outputModes = 0x55; // outputs 1 and 3 enabled and monostable
    c.outputTimes[0] = 30;
    c.outputTimes[2] = 200;
    c.inputLevels = 0x05;
    c.inputTimes[1] = 50;
    c.tempMin = -10;
    c.tempMax = 45;
    c.hysteresis = 0x32;
    c.alarmFlags = 0x0F;
    c.alarmNumbers[0] = 1;
    c.alarmNumbers[5] = 4;

    EventRecord &bank = c.events[0];
    bank.entries[0] = {0, 0x1F};  // CLIP
    bank.entries[3] = {1, 0x22};  // SMS, text 3
    bank.entries[4] = {4, 0x40};  // FSMS, text 1
    bank.entries[63] = {4, 0x8F}; // J.A.
    bank.outputs[0] = 1;
    bank.outputs[2] = 1;
    c.events[12].entries[0] = {1, 0x25}; // SMS with an empty text 6
    c.events[18].outputs[3] = 1;         // outputs only, nobody notified
    c.events[18].outputs[1] = 2;         // not a switched output
    return c;
}

// The longest texts the record holds, a name of 20 characters and an SMS
// text of 40, beside a name and a text with a line feed, a carriage return and
// a tab (a file written by another tool may hold them), all named by the
// entries of one event.
TerminalConfig LongAndControlTexts() {
    TerminalConfig c = DefaultConfig();
    c.SetPhoneNumber(0, "600100200");
    c.SetUserName(0, Cp("MAŁGORZATA WIŚNIEWSK").c_str());
    c.SetPhoneNumber(1, "501222333");
    c.SetUserName(1, "Ala\nOla | x");
    c.SetPhoneNumber(2, "888777666");
    c.SetUserName(2, "Tab\there");
    c.SetSmsText(0, "WARNING: WWW MOBILE NETWORK DOWN NOW!!!!");
    c.SetSmsText(1, "Linia1\r\nLinia2");
    c.events[0].entries[0] = {0, 0x20}; // SMS, text 1
    c.events[0].entries[1] = {1, 0x21}; // SMS, text 2
    c.events[0].entries[2] = {2, 0x1F}; // CLIP
    return c;
}

} // namespace

struct RunResult {
    int exitCode = -1;
    QString err;
};

class ReportTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;
    QString exe_;

    // zrk71 with the arguments, as a technician runs it on a machine without
    // a display.
    RunResult Zrk71(const QStringList &args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p.setProcessEnvironment(env);
        p.start(exe_, args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
            return {};
        }
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    }

    // The text of the PDF as pdftotext extracts it; with layout, a table's
    // row on one line as it is on the page.
    QString PdfText(const QString &pdf, bool layout = false) {
        QProcess p;
        QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")};
        if (layout) {
            args.prepend(QStringLiteral("-layout"));
        }
        p.start(QStringLiteral("pdftotext"), args);
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            qWarning() << "pdftotext failed (installed by scripts/deps.sh):" << p.errorString()
                       << p.readAllStandardError();
            return {};
        }
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString WriteConfig(TerminalConfig config, const QString &name) {
        ParameterImage image{};
        PackImage(config, image);
        const QString path = dir_.filePath(name);
        return WriteConfigFile(QFile::encodeName(path).toStdString(), image).ok() ? path
                                                                                  : QString();
    }

    // The text of the report of config, made by "zrk71 report" into a file
    // named out (its ending chooses the format) with the extra arguments: the
    // PDF's as pdftotext reads it (as laid out when layout), else the file's.
    QString ReportText(const TerminalConfig &config, const QString &name,
                       const QString &out = QStringLiteral("report.pdf"),
                       const QStringList &extra = {}, bool layout = false) {
        const QString zrk = WriteConfig(config, name);
        const QString target = dir_.filePath(out);
        QFile::remove(target);
        const RunResult run = Zrk71(QStringList{QStringLiteral("report"), zrk, target} + extra);
        if (run.exitCode != 0) {
            qWarning() << "zrk71 report:" << run.exitCode << run.err;
            return {};
        }
        if (target.endsWith(QStringLiteral(".pdf"))) {
            return PdfText(target, layout);
        }
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        exe_ = qEnvironmentVariable("ZRK71_EXE");
        QVERIFY2(!exe_.isEmpty(), "ZRK71_EXE must name the zrk71 executable");
    }

    void usedConfigurationIsOnPaperWithPolishLetters() {
        const QString text = ReportText(UsedConfig(), QStringLiteral("obiekt_Łódź.zrk"));
        QVERIFY2(!text.isEmpty(), "no text in the PDF");
        const QStringList expected = {
            QStringLiteral("Konfiguracja terminala ZRK-71"),
            QStringLiteral("Plik: obiekt_Łódź.zrk"),
            // General settings as the page shows them.
            QStringLiteral("+48601000310 (PLUS)"),
            QStringLiteral("PREPAID - PLAY"),
            QStringLiteral("Plus"),
            QStringLiteral("25 sekund"),
            // Phone book with users and VIP marks.
            QStringLiteral("+48600100200"),
            QStringLiteral("Żaneta Gąsiorowska"),
            QStringLiteral("Łukasz Śliwiński"),
            QStringLiteral("OSP Remiza"),
            QStringLiteral("TAK"),
            // SMS texts.
            QStringLiteral("Pożar! Zbiórka w remizie"),
            QStringLiteral("Ćwiczenia – gęśla jaźń"),
            // Events with their entries and outputs.
            QStringLiteral("Pager pożarowy (Bank 3)"),
            QStringLiteral("Wyjścia: Wyjście 1, Wyjście 3"),
            QStringLiteral("CLIP"),
            QStringLiteral("FSMS"),
            QStringLiteral("J.A."),
            QStringLiteral("Syrena pożarowa"),
            QStringLiteral("(treść SMS 6 jest pusta)"),
            QStringLiteral("Wejście zewnętrzne 1"),
            QStringLiteral("Wyjścia: Wyjście 4"),
            // Outputs, inputs, alarms.
            QStringLiteral("Monostab."),
            QStringLiteral("200"),
            QStringLiteral("aktywne '0'"),
            QStringLiteral("Alarm Temp. MIN."),
            QStringLiteral("-10 °C"),
            QStringLiteral("histereza +2 °C"),
            QStringLiteral("histereza -3 °C"),
            QStringLiteral("Numery alarmowe"),
            QStringLiteral("+48888777666"),
        };
        for (const QString &t : expected) {
            QVERIFY2(text.contains(t), qPrintable(QStringLiteral("missing: ") + t));
        }
        // Events that neither notify nor switch are left out.
        QVERIFY(!text.contains(QStringLiteral("Pager indywidualny")));
        QVERIFY(!text.contains(QStringLiteral("Tor fonii")));
        QVERIFY(!text.contains(QStringLiteral("Wyjścia: Wyjście 2")));
    }

    // A report is handed over: the PIN and the access code are masked in every
    // format unless asked for.
    void codesMaskedUnlessAsked_data() {
        QTest::addColumn<QString>("out");
        QTest::addColumn<bool>("shown");
        for (const char *out : {"kody.pdf", "kody.txt", "kody.md", "KODY.TXT"}) {
            QTest::addRow("%s masked", out) << QString::fromLatin1(out) << false;
            QTest::addRow("%s shown", out) << QString::fromLatin1(out) << true;
        }
    }
    void codesMaskedUnlessAsked() {
        QFETCH(QString, out);
        QFETCH(bool, shown);
        TerminalConfig config = UsedConfig();
        config.SetPin("5819");
        config.SetIoCode("7306");
        const QStringList extra =
            shown ? QStringList{QStringLiteral("--show-codes")} : QStringList{};
        const QString text = ReportText(config, QStringLiteral("kody.zrk"), out, extra);
        QVERIFY2(text.contains(QStringLiteral("Kod dostępu")), qPrintable(text));
        QCOMPARE(text.contains(QStringLiteral("5819")), shown);
        QCOMPARE(text.contains(QStringLiteral("7306")), shown);
        QCOMPARE(text.contains(QString::fromUtf16(kMaskedCode)), !shown);
        if (!out.endsWith(QStringLiteral(".pdf"))) {
            QVERIFY2(!text.contains(QStringLiteral("%PDF")), "a PDF where text was asked for");
        }
    }

    // The text and Markdown files carry what the PDF carries, in the same
    // order.
    void textAndMarkdownFollowThePdf() {
        const QStringList inOrder = {
            QStringLiteral("Konfiguracja terminala ZRK-71"),
            QStringLiteral("Plik: obiekt_Łódź.zrk"),
            QStringLiteral("Ustawienia główne"),
            QStringLiteral("+48601000310 (PLUS)"),
            QStringLiteral("PREPAID - PLAY"),
            QStringLiteral("25 sekund"),
            QStringLiteral("Numery telefonów"),
            QStringLiteral("Żaneta Gąsiorowska"),
            QStringLiteral("Łukasz Śliwiński"),
            QStringLiteral("OSP Remiza"),
            QStringLiteral("Treści SMS"),
            QStringLiteral("Pożar! Zbiórka w remizie"),
            QStringLiteral("Ćwiczenia – gęśla jaźń"),
            QStringLiteral("Zdarzenia"),
            QStringLiteral("Pager pożarowy (Bank 3)"),
            QStringLiteral("Wyjścia: Wyjście 1, Wyjście 3"),
            QStringLiteral("Syrena pożarowa"),
            QStringLiteral("(treść SMS 6 jest pusta)"),
            QStringLiteral("Wejście zewnętrzne 1"),
            QStringLiteral("Wyjścia i wejścia"),
            QStringLiteral("Monostab."),
            QStringLiteral("aktywne '0'"),
            QStringLiteral("Alarmy"),
            QStringLiteral("Alarm Temp. MIN."),
            QStringLiteral("histereza -3 °C"),
            QStringLiteral("Numery alarmowe"),
            QStringLiteral("+48888777666"),
        };
        for (const char *out : {"r.pdf", "r.txt", "r.md"}) {
            QString text = ReportText(UsedConfig(), QStringLiteral("obiekt_Łódź.zrk"),
                                      QString::fromLatin1(out));
            QVERIFY2(!text.isEmpty(), out);
            if (QByteArray(out).endsWith(".md")) { // read as Markdown shows it
                text.replace(QRegularExpression(QStringLiteral("\\\\([[:punct:]])")),
                             QStringLiteral("\\1"));
            }
            qsizetype at = 0;
            for (const QString &t : inOrder) {
                const qsizetype found = text.indexOf(t, at);
                QVERIFY2(found >= 0, qPrintable(QString::fromLatin1(out) +
                                                QStringLiteral(": not in order: ") + t));
                at = found + t.size();
            }
        }
    }

    // The layout of the two text formats on a small report: aligned columns
    // counted in characters (Polish letters are one), headings underlined or
    // marked, and Markdown's own characters in a record's text escaped.
    void textAndMarkdownLayout() {
        Report report;
        const auto add = [&report](ReportBlock::Kind kind, const QString &text) {
            ReportBlock b;
            b.kind = kind;
            b.text = text;
            report.append(b);
        };
        add(ReportBlock::Kind::Title, QStringLiteral("Tytuł"));
        add(ReportBlock::Kind::Line, QStringLiteral("1. linia *gwiazdka*"));
        add(ReportBlock::Kind::Heading, QStringLiteral("Dział"));
        ReportBlock table;
        table.kind = ReportBlock::Kind::Table;
        table.headers = {QStringLiteral("Lp."), QStringLiteral("Użytkownik")};
        table.rows = {{QStringLiteral("1"), QStringLiteral("Łęcka | Żuk")},
                      {QStringLiteral("+48"), QStringLiteral("1. *a*")},
                      {QStringLiteral("12"), QString()}};
        report.append(table);
        add(ReportBlock::Kind::Subheading, QStringLiteral("Podział"));
        add(ReportBlock::Kind::Line, QStringLiteral("+48 koniec"));

        QCOMPARE(QString::fromUtf8(RenderReportText(report)), QStringLiteral("Tytuł\n"
                                                                             "=====\n"
                                                                             "\n"
                                                                             "1. linia *gwiazdka*\n"
                                                                             "\n"
                                                                             "Dział\n"
                                                                             "-----\n"
                                                                             "Lp.  Użytkownik\n"
                                                                             "---  -----------\n"
                                                                             "1    Łęcka | Żuk\n"
                                                                             "+48  1. *a*\n"
                                                                             "12\n"
                                                                             "\n"
                                                                             "Podział\n"
                                                                             "+48 koniec\n"));
        QCOMPARE(QString::fromUtf8(RenderReportMarkdown(report)),
                 QStringLiteral("# Tytuł\n"
                                "\n"
                                "1\\. linia \\*gwiazdka\\*\n"
                                "\n"
                                "## Dział\n"
                                "\n"
                                "| Lp. | Użytkownik |\n"
                                "|---|---|\n"
                                "| 1 | Łęcka \\| Żuk |\n"
                                "| +48 | 1. \\*a\\* |\n"
                                "| 12 |  |\n"
                                "\n"
                                "### Podział\n"
                                "\n"
                                "\\+48 koniec\n"));
    }

    // A line feed, a carriage return or a tab in a record's text is written
    // escaped, as the console shows it, in every format: a table's row stays
    // on one line, its cells beside each other.
    void controlCharactersEscapedInEveryFormat_data() {
        QTest::addColumn<QString>("out");
        for (const char *out : {"sterujace.txt", "sterujace.md", "sterujace.pdf"}) {
            QTest::newRow(out) << QString::fromLatin1(out);
        }
    }
    void controlCharactersEscapedInEveryFormat() {
        QFETCH(QString, out);
        // A file name may hold a tab too.
        QString text =
            ReportText(LongAndControlTexts(), QStringLiteral("ster\tujace.zrk"), out, {}, true);
        QVERIFY2(!text.isEmpty(), "no report");
        if (out.endsWith(QStringLiteral(".md"))) { // read as Markdown shows it
            text.replace(QRegularExpression(QStringLiteral("\\\\([[:punct:]])")),
                         QStringLiteral("\\1"));
        }
        QVERIFY2(!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\r')),
                 qPrintable(text));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The heading's line, rows of the phone book and of the event's table,
        // each cell whole.
        const QList<QStringList> rows = {
            {QStringLiteral("Plik: ster\\tujace.zrk")},
            {QStringLiteral("+48501222333"), QStringLiteral("Ala\\nOla | x")},
            {QStringLiteral("+48888777666"), QStringLiteral("Tab\\there")},
            {QStringLiteral("+48501222333"), QStringLiteral("Ala\\nOla | x"),
             QStringLiteral("Linia1\\r\\nLinia2")},
            {QStringLiteral("+48888777666"), QStringLiteral("Tab\\there"), QStringLiteral("CLIP")},
        };
        for (const QStringList &cells : rows) {
            const bool onOneLine = std::any_of(lines.begin(), lines.end(), [&](const QString &l) {
                return std::all_of(cells.begin(), cells.end(),
                                   [&](const QString &c) { return l.contains(c); });
            });
            QVERIFY2(onOneLine,
                     qPrintable(QStringLiteral("not in one row: ") +
                                cells.join(QStringLiteral(" ")) + QStringLiteral("\n") + text));
        }
    }

    // A table wider than the page takes its width from the columns of free
    // text, which wrap: a phone number, a slot's number, a service and the
    // headers are never cut, and nothing of a long name or SMS text is lost.
    void wideTableKeepsNumbersWhole() {
        const QString text = ReportText(LongAndControlTexts(), QStringLiteral("szeroka.zrk"),
                                        QStringLiteral("szeroka.pdf"), {}, true);
        const qsizetype from = text.indexOf(QStringLiteral("Zdarzenia"));
        const qsizetype to = text.indexOf(QStringLiteral("Wyjścia i wejścia"));
        QVERIFY2(from >= 0 && to > from, qPrintable(text));
        const QString events = text.mid(from, to - from);
        QVERIFY2(!events.contains(QStringLiteral("…")), qPrintable(events));
        for (const char *whole :
             {"Lp.", "Telefon", "Użytkownik", "Usługa", "Treść SMS", "+48600100200", "+48501222333",
              "+48888777666", "CLIP", "MAŁGORZATA", "WIŚNIEWSK", "WARNING:", "WWW", "MOBILE",
              "NETWORK", "DOWN", "NOW!!!!"}) {
            QVERIFY2(events.contains(QString::fromUtf8(whole)),
                     qPrintable(QString::fromUtf8(whole) + QStringLiteral(" cut in:\n") + events));
        }
        // The number and its service stay in one row.
        QVERIFY2(QRegularExpression(QStringLiteral("(^|\\n) *1 +\\+48600100200 .*SMS"))
                     .match(events)
                     .hasMatch(),
                 qPrintable(events));
    }

    void newConfigurationSaysWhatIsEmpty() {
        const QString text = ReportText(DefaultConfig(), QStringLiteral("nowy.zrk"));
        QVERIFY2(!text.isEmpty(), "no text in the PDF");
        for (const char *t :
             {"Książka telefoniczna jest pusta.", "Brak treści SMS.",
              "Żadne zdarzenie nie powiadamia ani nie przełącza wyjść.", "Brak numerów alarmowych.",
              "+48602951111 (T-MOBILE)", "ABONAMENT", "10 sekund"}) {
            QVERIFY2(text.contains(QString::fromUtf8(t)), t);
        }
    }

    void refusedInputsWriteNothing() {
        const QString good = WriteConfig(DefaultConfig(), QStringLiteral("dobry.zrk"));
        // A file of another terminal model: the window's refusal, no PDF.
        ParameterImage other = DefaultImage();
        TerminalConfig c = DefaultConfig();
        PackImage(c, other);
        std::memcpy(other.data() + img::kDeviceType, "ZRK-71/02 ", 10);
        const QString foreign = dir_.filePath(QStringLiteral("obcy.zrk"));
        QVERIFY(WriteConfigFile(QFile::encodeName(foreign).toStdString(), other).ok());
        const QString pdf = dir_.filePath(QStringLiteral("nie.pdf"));
        RunResult run = Zrk71({QStringLiteral("report"), foreign, pdf});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("Plik nie jest przeznaczony dla ZRK-71/01 !!!")),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(pdf));

        // A report written over its own configuration file is refused.
        QFile before(good);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        QCOMPARE(Zrk71({QStringLiteral("report"), good, good}).exitCode, 2);
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(before.readAll(), bytes);

        run = Zrk71({QStringLiteral("report"), good, dir_.filePath(QStringLiteral("x/r.pdf"))});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("cannot write")), qPrintable(run.err));
        QCOMPARE(Zrk71({QStringLiteral("report"), good}).exitCode, 2);
    }

    // Ctrl+P in the window previews the shown configuration with what the
    // pages hold now: the same pages as the PDF of its file.
    void ctrlPPreviewsTheShownConfiguration() {
        TerminalConfig config = UsedConfig();
        for (int j = 0; j < kEntriesPerEvent; ++j) {
            config.events[5].entries[j] = {static_cast<std::uint8_t>(j % 2), 0x1F};
        }
        const QString zrk = WriteConfig(config, QStringLiteral("okno.zrk"));
        const QString pdf = dir_.filePath(QStringLiteral("okno.pdf"));
        QCOMPARE(Zrk71({QStringLiteral("report"), zrk, pdf}).exitCode, 0);
        const QRegularExpressionMatch last =
            QRegularExpression(QStringLiteral("Strona 1 z (\\d+)")).match(PdfText(pdf));
        QVERIFY(last.hasMatch());
        const int pdfPages = last.captured(1).toInt();
        QVERIFY(pdfPages > 1);

        ScriptedPrompter prompter;
        TfMain window(&prompter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        prompter.paths << zrk;
        QToolButton *open = window.button(QStringLiteral("bbOtworz"));
        QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
        QLineEdit *pin = window.page<GeneralSettingsTab>()->meCodePIN();
        pin->setFocus();
        pin->selectAll();
        QTest::keyClicks(pin, QStringLiteral("9876"));

        QString title;
        int previewPages = 0;
        int shown = 0;
        window.onReportPreviewShown = [&](QPrintPreviewDialog *dialog) {
            ++shown;
            title = dialog->windowTitle();
            if (auto *preview = dialog->findChild<QPrintPreviewWidget *>()) {
                previewPages = preview->pageCount();
            }
            dialog->reject();
        };
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(shown, 1);
        QCOMPARE(title, QStringLiteral("Podgląd wydruku"));
        QCOMPARE(previewPages, pdfPages);
        QCOMPARE(QByteArray(window.config().Pin()), QByteArray("9876"));

        // In the firmware mode there is no configuration to print.
        prompter.answers << QMessageBox::Yes;
        QToolButton *firmware = window.button(QStringLiteral("bbOption"));
        QTest::mouseClick(firmware, Qt::LeftButton, {}, firmware->rect().center());
        QCOMPARE(window.mode(), WindowMode::Firmware);
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(shown, 1);
    }

    // The preview masks the codes too; ticking its check box draws the pages
    // again with them, unticking masks them again.
    void previewShowsCodesWhenTicked() {
        TerminalConfig config = UsedConfig();
        config.SetPin("5819");
        config.SetIoCode("7306");
        const QString zrk = WriteConfig(config, QStringLiteral("podglad.zrk"));
        ScriptedPrompter prompter;
        TfMain window(&prompter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        prompter.paths << zrk;
        QToolButton *open = window.button(QStringLiteral("bbOtworz"));
        QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());

        // What the dialog draws on its printer, printed to a PDF and read back.
        int pdfs = 0;
        const auto drawn = [&](QPrintPreviewDialog *dialog) {
            QPrinter *printer = dialog->printer();
            const QString pdf = dir_.filePath(QStringLiteral("podglad%1.pdf").arg(++pdfs));
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            emit dialog->paintRequested(printer);
            printer->setOutputFormat(QPrinter::NativeFormat);
            return PdfText(pdf);
        };
        QStringList texts;
        QList<int> redraws;
        bool boxFound = false;
        window.onReportPreviewShown = [&](QPrintPreviewDialog *dialog) {
            auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("cbShowCodes"));
            boxFound = box != nullptr && box->isVisible() && !box->isChecked();
            if (!boxFound) {
                dialog->reject();
                return;
            }
            QSignalSpy painted(dialog, &QPrintPreviewDialog::paintRequested);
            texts << drawn(dialog);
            for (int click = 0; click < 2; ++click) {
                const int before = static_cast<int>(painted.size());
                QTest::mouseClick(box, Qt::LeftButton, {},
                                  QPoint(box->height() / 2, box->height() / 2));
                redraws << static_cast<int>(painted.size()) - before;
                texts << drawn(dialog);
            }
            dialog->reject();
        };
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        QVERIFY2(boxFound, "no unticked, visible cbShowCodes in the preview");
        QCOMPARE(texts.size(), 3);
        QCOMPARE(redraws, (QList<int>{1, 1}));
        const bool expectShown[] = {false, true, false};
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(texts[i].contains(QStringLiteral("Kod dostępu")), qPrintable(texts[i]));
            QCOMPARE(texts[i].contains(QStringLiteral("5819")), expectShown[i]);
            QCOMPARE(texts[i].contains(QStringLiteral("7306")), expectShown[i]);
            QCOMPARE(texts[i].contains(QString::fromUtf16(kMaskedCode)), !expectShown[i]);
        }
    }
};

QTEST_MAIN(ReportTest)
#include "tst_report.moc"
