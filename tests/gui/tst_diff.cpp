// "zrk71 diff A B" run as a process: one line a differing value, named as the
// technician reads it, in the record's order; the exit status says equal,
// different or trouble.
#include "RawProcess.h"

#include "core/config/Class_zrk71_v100.h"
#include "core/config/ConfigFile.h"
#include "core/config/ParameterImage.h"
#include "core/text/Cp1250.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <functional>
#include <string>

using namespace zrk71;

namespace {

// Converts a UTF-8 literal to CP1250 bytes, as the texts with Polish letters are set below; a text
// CP1250 cannot hold becomes an empty string, so that row then fails on its expected line instead
// of stopping the run.
std::string Cp(const char *utf8) { return Utf8ToCp1250(utf8).value_or(std::string()); }

// Two users, an SMS text, an entry on event 13 and an alarm number.
TerminalConfig Base() {
    TerminalConfig c = DefaultConfig();
    c.SetPhoneNumber(0, "600100200");
    c.SetUserName(0, "Jan Kowalski");
    c.SetPhoneNumber(1, "501222333");
    c.SetUserName(1, "Anna Nowak");
    c.SetSmsText(0, Cp("Pożar").c_str());
    // events is zero-based: index 12 is the event the tool names „13. Syrena pożarowa”, and entry
    // 0 is its "pozycja 1". The expected lines read {0, 0x1F} as phone slot 0 (telefon nr 1) with
    // CLIP.
    c.events[12].entries[0] = {0, 0x1F};
    // Alarm number 1 points at phone slot 0, which the tool prints as telefon nr 1; the rows that
    // move or clear it start from this value.
    c.alarmNumbers[0] = 0;
    return c;
}

using Change = std::function<void(TerminalConfig &)>;

// exitCode stays -1 when the process times out or ends abnormally, a value no check expects, so
// such a run fails every comparison.
struct RunResult {
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

// Registered so that a lambda can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Change)

class DiffTest : public QObject {
    Q_OBJECT

  private:
    // One folder serves the whole run; rows reuse the names a.zrk and b.zrk, each write replacing
    // the previous row's files.
    QTemporaryDir dir_;
    QString exe_;

    // Packs the configuration into a parameter image and writes it as a file. It returns an empty
    // path when the write fails, so the diff run that follows gets a bad argument and the row
    // fails on its exit status.
    QString Write(TerminalConfig config, const QString &name) {
        ParameterImage image{};
        PackImage(config, image);
        // QFile::encodeName turns the path into local 8-bit bytes for the std::string call.
        const QString path = dir_.filePath(name);
        return WriteConfigFile(QFile::encodeName(path).toStdString(), image).ok() ? path
                                                                                  : QString();
    }

    RunResult Diff(const QStringList &args) {
        QProcess p;
        // The subcommand goes first, followed by the paths exactly as given.
        p.start(exe_, QStringList{QStringLiteral("diff")} + args);
        // The 60 s wait bounds a hung tool; on a timeout or an abnormal exit the default result
        // with -1 is returned.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
            return {};
        }
        // Both streams are decoded as UTF-8, so the expected lines can hold Polish letters and the
        // arrow as plain string literals.
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

  private slots:
    // The setup stops here when ZRK71_EXE is empty, instead of letting every later run fail on an
    // empty program name.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        exe_ = qEnvironmentVariable("ZRK71_EXE");
        QVERIFY2(!exe_.isEmpty(), "ZRK71_EXE must name the zrk71 executable");
    }

    // Each row makes one change to Base() and gives the single line diff must print for it, in the
    // form "where, field: old → new". "brak" stands for an empty old or new value.
    void oneChangeOneLine_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("line");
        QTest::newRow("text: user name")
            << Change([](TerminalConfig &c) { c.SetUserName(1, Cp("Anna Żak").c_str()); })
            << QStringLiteral("Telefon nr 2, Użytkownik: Anna Nowak → Anna Żak");
        QTest::newRow("text: SMS")
            << Change([](TerminalConfig &c) { c.SetSmsText(2, Cp("Ćwiczenia").c_str()); })
            << QStringLiteral("SMS nr 3, Treść SMS: brak → Ćwiczenia");
        QTest::newRow("phone: slot")
            << Change([](TerminalConfig &c) { c.SetPhoneNumber(4, "600700800"); })
            << QStringLiteral("Telefon nr 5, Numer telefonu: brak → 600700800");
        QTest::newRow("phone: SMS centre")
            << Change([](TerminalConfig &c) { c.SetSmsCentre("601000310"); })
            << QStringLiteral("Nr Centrum SMS: 602951111 → 601000310");
        QTest::newRow("code: PIN") << Change([](TerminalConfig &c) { c.SetPin("1234"); })
                                   << QStringLiteral("PIN: ???? → 1234");
        // The expected lines show stored codes printed by name: SIM type 6 as "PREPAID - PLAY" and
        // network 3 as "T-Mobile".
        QTest::newRow("choice: SIM")
            << Change([](TerminalConfig &c) { c.simType = 6; })
            << QStringLiteral("Rodzaj karty SIM: ABONAMENT → PREPAID - PLAY");
        QTest::newRow("choice: network")
            << Change([](TerminalConfig &c) { c.preferredNetwork = 3; })
            << QStringLiteral("Preferowana sieć do logowania: Automatycznie → T-Mobile");
        QTest::newRow("number: CLIP") << Change([](TerminalConfig &c) { c.clipTime = 25; })
                                      << QStringLiteral("Dł. dzwonienia [CLIP]: 10 s → 25 s");
        QTest::newRow("number: output time")
            << Change([](TerminalConfig &c) { c.outputTimes[1] = 200; })
            << QStringLiteral("Wyjście 2, Czas impulsu: 1 → 200");
        // The stored value 30 is printed as 1500 ms, which the row name counts as 15 steps of 100
        // ms.
        QTest::newRow("number: input time, 15 steps of 100 ms")
            << Change([](TerminalConfig &c) { c.inputTimes[2] = 30; })
            << QStringLiteral("Wejście 3, Czas wejścia: 0 ms → 1500 ms");
        QTest::newRow("temperature") << Change([](TerminalConfig &c) { c.tempMin = -10; })
                                     << QStringLiteral("Temperatura MIN: 0 °C → -10 °C");
        // Read from the expected line, 0x32 prints as MIN 2 °C and MAX 3 °C: the low nibble is the
        // MIN hysteresis and the high nibble the MAX one.
        QTest::newRow("hysteresis")
            << Change([](TerminalConfig &c) { c.hysteresis = 0x32; })
            << QStringLiteral("Histereza: MIN 5 °C, MAX 1 °C → MIN 2 °C, MAX 3 °C");
        // 0x03 sets the two lowest bits, and both are named in bit order, joined by commas; no
        // bits set prints as "brak".
        QTest::newRow("bits: alarms")
            << Change([](TerminalConfig &c) { c.alarmFlags = 0x03; })
            << QStringLiteral(
                   "Alarmy temperatury i napięcia: brak → Pomiar temperatury, Alarm Temp. MIN.");
        // 0x11 sets bits 0 and 4, printed as output 1 enabled and output 1 monostable.
        QTest::newRow("bits: output modes")
            << Change([](TerminalConfig &c) { c.outputModes = 0x11; })
            << QStringLiteral("Tryby wyjść: brak → Wyjście 1 włączone, Wyjście 1 monostabilne");
        QTest::newRow("flag: VIP") << Change([](TerminalConfig &c) { c.vipFlags[0] = 1; })
                                   << QStringLiteral("Telefon nr 1, VIP: nie → tak");
        QTest::newRow("flag: event output")
            << Change([](TerminalConfig &c) { c.events[12].outputs[0] = 1; })
            << QStringLiteral(
                   "Zdarzenie „13. Syrena pożarowa”, Wyjście 1, Sterowanie wyjściem: nie → tak");
        // A slot value is printed together with the phone it points at, that phone's number and
        // its user name.
        QTest::newRow("slot: alarm number")
            << Change([](TerminalConfig &c) { c.alarmNumbers[1] = 1; })
            << QStringLiteral("Numer alarmowy 2, Telefon alarmowy: brak → telefon nr 2 (501222333, "
                              "Anna Nowak)");
        // Each side of a slot is named from its own file: the slot the alarm
        // number held before by its old user, the one it holds now by its new.
        QTest::newRow("slot: alarm number moved, both users renamed")
            << Change([](TerminalConfig &c) {
                   // Three changes give three lines, in record order: the phone book before the
                   // alarm numbers.
                   c.SetUserName(0, "Jan Nowak");
                   c.SetUserName(1, "Anna Lis");
                   c.alarmNumbers[0] = 1;
               })
            << QStringLiteral("Telefon nr 1, Użytkownik: Jan Kowalski → Jan Nowak\n"
                              "Telefon nr 2, Użytkownik: Anna Nowak → Anna Lis\n"
                              "Numer alarmowy 1, Telefon alarmowy: telefon nr 1 (600100200, "
                              "Jan Kowalski) → telefon nr 2 (501222333, Anna Lis)");
        // Both parts of the entry change at once and are reported as a single line; {1, 0x22} is
        // read as phone slot 1 (telefon nr 2), SMS, text nr 3.
        QTest::newRow("entry") << Change([](TerminalConfig &c) {
            c.events[12].entries[0] = {1, 0x22};
        })
                               << QStringLiteral(
                                      "Zdarzenie „13. Syrena pożarowa”, pozycja 1, Powiadomienie: "
                                      "telefon nr 1 (600100200, Jan Kowalski), CLIP → "
                                      "telefon nr 2 (501222333, Anna Nowak), SMS, treść nr 3");
    }

    // A text that would act on the terminal or forge a line shows its
    // control characters escaped, on the line of its own value.
    void controlCharactersInTextsAreShownEscaped_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("line");
        QTest::newRow("title sequence in a user name") << Change([](TerminalConfig &c) {
            // Each control byte is printed as a backslash, x and two hex digits, while "]0;owned"
            // and "Anna" stay as ordinary text.
            c.SetUserName(1, "\x1b]0;owned\x07"
                             "Anna");
        }) << QStringLiteral("Telefon nr 2, Użytkownik: Anna Nowak → \\x1b]0;owned\\x07Anna");
        // The line feed becomes the two characters \n, so the forged "Telefon nr 1, VIP: nie"
        // stays inside the SMS line and the output stays one line long.
        QTest::newRow("line feed in an SMS text")
            << Change([](TerminalConfig &c) { c.SetSmsText(1, "Alarm\nTelefon nr 1, VIP: nie"); })
            << QStringLiteral("SMS nr 2, Treść SMS: brak → Alarm\\nTelefon nr 1, VIP: nie");
        // Byte 0x90 is escaped like the other control bytes rather than passed to the terminal.
        QTest::newRow("undefined byte as a C1 control")
            << Change([](TerminalConfig &c) { c.SetUserName(0, "Jan\x90Kowalski"); })
            << QStringLiteral("Telefon nr 1, Użytkownik: Jan Kowalski → Jan\\x90Kowalski");
    }

    // Runs the shared body on this table; QFETCH reads the current row of whichever test function
    // is running.
    void controlCharactersInTextsAreShownEscaped() { oneChangeOneLine(); }

    // Shared by the two tables above: the change gives exactly that line.
    void oneChangeOneLine() {
        QFETCH(Change, change);
        QFETCH(QString, line);
        // Base() is built again for side A rather than kept from before the change, so both sides
        // start from the same values.
        TerminalConfig changed = Base();
        change(changed);
        const QString a = Write(Base(), QStringLiteral("a.zrk"));
        const QString b = Write(changed, QStringLiteral("b.zrk"));
        const RunResult run = Diff({a, b});
        // Exactly one line with its trailing newline: any extra or missing line fails the row.
        QCOMPARE(run.out, line + QLatin1Char('\n'));
        // Status 1 means the files differ.
        QCOMPARE(run.exitCode, 1);
    }

    void equalFilesSayNothingAndSeveralChangesComeInRecordOrder() {
        const QString a = Write(Base(), QStringLiteral("a.zrk"));
        const QString same = Write(Base(), QStringLiteral("same.zrk"));
        // Two files written from the same configuration compare equal: status 0 and no output at
        // all.
        RunResult run = Diff({a, same});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QString());

        TerminalConfig changed = Base();
        // kNone clears the alarm number; the emptied SMS text prints as "brak" as well.
        changed.alarmNumbers[0] = kNone;
        changed.SetSmsText(0, "");
        // The changes are made in the order alarm number, SMS, event, yet the lines must come in
        // the opposite order. That order is the record's: event entries, then SMS texts, then
        // alarm numbers.
        changed.events[0].entries[5] = {1, 0x8F};
        const QString b = Write(changed, QStringLiteral("b.zrk"));
        run = Diff({a, b});
        QCOMPARE(run.exitCode, 1);
        // The output ends with a newline, so splitting it yields an empty last element.
        QCOMPARE(run.out.split(QLatin1Char('\n')),
                 QStringList({QStringLiteral("Zdarzenie „1. Pager pożarowy (Bank 3)”, pozycja 6, "
                                             "Powiadomienie: brak → telefon nr 2 (501222333, "
                                             "Anna Nowak), J.A."),
                              QStringLiteral("SMS nr 1, Treść SMS: Pożar → brak"),
                              QStringLiteral("Numer alarmowy 1, Telefon alarmowy: telefon nr 1 "
                                             "(600100200, Jan Kowalski) → brak"),
                              QString()}));
    }

    // Output that cannot be written is trouble (2), not a difference (1):
    // a script must not read "they differ" from a full disk.
    void anOutputThatCannotBeWrittenIsTrouble() {
        // The PIN change guarantees a line to write; with equal files nothing would be written and
        // the failing output would never be reached.
        TerminalConfig changed = Base();
        changed.SetPin("4321");
        const QString a = Write(Base(), QStringLiteral("a.zrk"));
        const QString b = Write(changed, QStringLiteral("b.zrk"));
        // Standard output is sent to /dev/full, where every write fails for lack of space.
        test::RawRunOptions full;
        full.stdoutPath = "/dev/full";
        const test::RawResult r =
            test::RunZrk71({"diff", QFile::encodeName(a), QFile::encodeName(b)}, full);
        QCOMPARE(r.exitCode, 2);
        // The whole of standard error must be this single message.
        QCOMPARE(r.err, QByteArray("zrk71: cannot write to standard output\n"));
    }

    void refusedFilesAndWrongUsageAreNotDifferences() {
        const QString a = Write(Base(), QStringLiteral("a.zrk"));
        ParameterImage other{};
        TerminalConfig c = Base();
        PackImage(c, other);
        // Overwrites the 10-byte device-type field with another model's name, leaving the rest a
        // valid image.
        std::memcpy(other.data() + img::kDeviceType, "ZRK-71/02 ", 10);
        const QString foreign = dir_.filePath(QStringLiteral("obcy.zrk"));
        QVERIFY(WriteConfigFile(QFile::encodeName(foreign).toStdString(), other).ok());

        // A refused file is trouble: status 2, the reason on standard error, nothing on standard
        // output.
        RunResult run = Diff({a, foreign});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(QStringLiteral("Plik nie jest przeznaczony dla ZRK-71/01 !!!")),
                 qPrintable(run.err));
        QCOMPARE(run.out, QString());
        // This file is never written, and the message must name it.
        run = Diff({a, dir_.filePath(QStringLiteral("brak.zrk"))});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(QStringLiteral("brak.zrk")), qPrintable(run.err));
        // A single file argument is wrong usage and also gives 2, never 0 or 1.
        QCOMPARE(Diff({a}).exitCode, 2);
    }
};

QTEST_MAIN(DiffTest)
#include "tst_diff.moc"
