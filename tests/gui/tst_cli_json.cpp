// The command-line face: the configuration record as JSON, and the zrk71
// executable's defaults, dump and build commands run as a real process.
#include "cli/ConfigJson.h"
#include "support/FileBytes.h"

#include "core/config/Class_zrk71_v100.h"
#include "core/config/ParameterImage.h"
#include "core/text/Cp1250.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <string>

using namespace zrk71;
using zrk71::test::ReadAll;
using zrk71::test::WriteAll;

namespace {

// Converts UTF-8 to Windows-1250 bytes. When Utf8ToCp1250 gives no value, an empty string comes
// back, so a text that does not convert becomes an empty field here instead of stopping the test.
std::string Cp(const char *utf8) {
    const auto bytes = Utf8ToCp1250(utf8);
    return bytes ? *bytes : std::string();
}

// A configuration that uses every field, Polish letters, the euro sign,
// VIP marks, event entries of every kind and negative temperatures.
TerminalConfig RichConfig() {
    // Starting from DefaultConfig means every field this function does not set keeps its default
    // value. The round-trip tests compare the whole record, so those defaults take part in each
    // comparison.
    TerminalConfig c = DefaultConfig();
    c.SetPhoneNumber(0, "601234567");
    c.SetUserName(0, Cp("Żaneta Gąsiorowska").c_str());
    c.SetVip(0, 1);
    c.SetPhoneNumber(3, "502000111");
    // Each of these 20 characters is one Windows-1250 byte, so the name fills the 20-byte limit
    // exactly. The round trip checks that length with qstrlen.
    c.SetUserName(3, Cp("Łódź Óśćńęźżął ŚĆŹŻĘ").c_str()); // 20 characters
    c.SetPhoneNumber(127, "888777666");
    c.SetUserName(127, "OSP Straz");
    c.SetVip(127, 1);
    c.SetSmsText(0, Cp("Pożar! Zbiórka w remizie").c_str());
    // The euro sign, dash and quotes are each a single Windows-1250 byte. The text is therefore
    // exactly 40 bytes, the length the round trip checks with qstrlen.
    c.SetSmsText(15, Cp("Koszt 5€ — „ćwiczenia” ŁĄCZNOŚĆ 12345678").c_str()); // 40 characters
    c.SetSmsCentre("601000310");
    c.SetPin("1234");
    c.SetIoCode("0042");
    c.simType = 3;
    c.clipTime = 25;
    c.outputModes = 0x35;
    // The four output times sit at the edges and the middle of the byte range (0, 1, 200, 255), so
    // an off-by-one in byte handling shows up.
    c.outputTimes[0] = 0;
    c.outputTimes[1] = 1;
    c.outputTimes[2] = 200;
    c.outputTimes[3] = 255;
    // -128 is the lowest signed 8-bit value. The JSON form must give it back as a negative
    // integer, not as the raw byte 128.
    c.tempMin = -128;
    c.tempMax = -5;
    c.hysteresis = 0xF0;
    c.alarmFlags = 0xFF;
    // Only slots 0, 1 and 15 are set. The JSON test expects 255 at index 2, which comes from
    // DefaultConfig.
    c.alarmNumbers[0] = 0;
    c.alarmNumbers[1] = 127;
    c.alarmNumbers[15] = 3;
    c.inputLevels = 0x2A;
    // 65535 is the top of the 16-bit range. The refused-input rows check that 65536 and -1 are
    // rejected.
    const std::int32_t times[kInputs] = {0, 1, 300, 65535, 2, 40};
    for (int k = 0; k < kInputs; ++k) {
        c.inputTimes[k] = times[k];
    }
    c.preferredNetwork = 4;
    // Each entry is a {phone index, service} pair. In JSON it becomes a two-element array, so
    // {0xFF, 0x35} reads back as [255, 0x35].
    c.events[0].entries[0] = {0, 0x1F};
    c.events[0].entries[1] = {3, 0x2F};
    c.events[2].entries[5] = {7, 0x23};
    c.events[23].entries[62] = {0xFF, 0x35};
    c.events[23].entries[63] = {127, 0x8F};
    // Setting outputs 0 and 2 gives event 0 the JSON outputs array [1, 0, 1, 0].
    c.events[0].outputs[0] = 1;
    c.events[0].outputs[2] = 1;
    c.events[23].outputs[3] = 1;
    return c;
}

// The rich configuration with every field as the window keeps it, so that
// build takes it: thresholds and times in their ranges, texts an SMS can
// hold, entries on used slots, events switching enabled monostable outputs.
TerminalConfig WindowRichConfig() {
    // Replaces only the rich values that the build command's checks refuse. The SMS texts become
    // plain ASCII; the second one is still exactly 40 characters.
    TerminalConfig c = RichConfig();
    c.SetPhoneNumber(7, "600700800");
    c.SetSmsText(0, "Pozar! Zbiorka w remizie");
    c.SetSmsText(15, "Koszt 5 EUR - cwiczenia LACZNOSC 1234567");
    c.outputModes = 0x55; // outputs 1 and 3 enabled and monostable
    // The first output time moves off 0. This matches the outputModes change above, which enables
    // that output as monostable.
    c.outputTimes[0] = 1;
    // -55 is packed as the byte 0xC9 (256 - 55 = 201). richConfigThroughBuildAndDump checks that
    // byte in the built file.
    c.tempMin = -55;
    c.hysteresis = 0xF1;
    // The fourth input time drops from 65535 to 19998. The built file's bytes for it are checked
    // after build.
    const std::int32_t times[kInputs] = {0, 2, 300, 19998, 2, 40};
    for (int k = 0; k < kInputs; ++k) {
        c.inputTimes[k] = times[k];
    }
    c.inputLevels = 0x2A;
    // With 0x55, the fourth output (index 3) is not among those enabled, so event 23 may no longer
    // switch it. Its mark is therefore cleared.
    c.events[23].entries[62] = {0xFF, 0xFF};
    c.events[23].outputs[3] = 0;
    return c;
}

// The array is taken by value. The caller's array stays unchanged, and each data row can derive
// its own variant from a shared base array.
QJsonArray With(QJsonArray array, qsizetype i, const QJsonValue &value) {
    array[i] = value;
    return array;
}

// Builds n copies of one value. Repeat(0, 129) gives one element more than the 128 VIP slots.
QJsonArray Repeat(const QJsonValue &value, int n) {
    QJsonArray array;
    for (int i = 0; i < n; ++i) {
        array.append(value);
    }
    return array;
}

// An 8192-byte file as the program writes it, with its identity fields replaced.
QByteArray ImageBytes(const QByteArray &type, const QByteArray &version) {
    // Packs the default configuration, then overwrites the 10-byte type field at 0x1CB0 and the
    // 5-byte version at 0x1CBB. Every caller passes exactly 10 and 5 bytes, so the replacement
    // keeps the array at 8192 bytes.
    TerminalConfig config = DefaultConfig();
    ParameterImage image{};
    PackImage(config, image);
    QByteArray bytes(reinterpret_cast<const char *>(image.data()), 8192);
    bytes.replace(0x1CB0, 10, type);
    bytes.replace(0x1CBB, 5, version);
    return bytes;
}

// exitCode stays -1 when the process did not finish normally. That value fails every exit-code
// comparison, and err then holds the reason.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

// QtTest runs the private slots in declaration order against one executable and one temporary
// directory. Several tests reuse file names such as kept.zrk, so each test writes its files before
// reading them.
class TstCliJson : public QObject {
    Q_OBJECT

  private:
    // Set once in initTestCase from ZRK71_EXE. Every process test starts this path.
    QString exe;
    // A single temporary directory holds every file the tests write. It is removed together with
    // the test object.
    QTemporaryDir dir;

    // Waits up to 60 seconds. On a timeout or crash it kills the process and waits again, so no
    // child outlives the test. Standard output and error are read only after the process ends, as
    // two separate buffers.
    Run Zrk71(const QStringList &args) {
        QProcess process;
        process.start(exe, args);
        Run run;
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
            process.kill();
            process.waitForFinished();
            run.err = "did not finish normally: " + process.errorString().toUtf8();
            return run;
        }
        run.exitCode = process.exitCode();
        run.out = process.readAllStandardOutput();
        run.err = process.readAllStandardError();
        return run;
    }
    QString Path(const QString &name) const { return dir.filePath(name); }

  private slots:
    // A failed check in initTestCase stops QtTest from running any test. A missing or unbuilt
    // executable is therefore reported once instead of in every process test.
    void initTestCase() {
        exe = qEnvironmentVariable("ZRK71_EXE");
        QVERIFY2(!exe.isEmpty(), "ZRK71_EXE must name the zrk71 executable");
        QVERIFY2(QFileInfo(exe).isExecutable(), qPrintable(exe + " is not built"));
        QVERIFY(dir.isValid());
    }

    // ---- ConfigJson ----

    void richConfigRoundTripsThroughJsonText() {
        const TerminalConfig rich = RichConfig();
        const QJsonObject json = ConfigToJson(rich);

        // The JSON form itself: UTF-8 texts, signed temperatures, [phone, service] pairs.
        QCOMPARE(json["userNames"][0].toString(), QStringLiteral("Żaneta Gąsiorowska"));
        QCOMPARE(json["userNames"][3].toString(), QStringLiteral("Łódź Óśćńęźżął ŚĆŹŻĘ"));
        QCOMPARE(json["smsTexts"][15].toString(),
                 QStringLiteral("Koszt 5€ — „ćwiczenia” ŁĄCZNOŚĆ 12345678"));
        QCOMPARE(json["phoneNumbers"][127].toString(), QStringLiteral("888777666"));
        QCOMPARE(json["phoneNumbers"][1].toString(), QString());
        QCOMPARE(json["tempMin"].toInteger(), -128);
        QCOMPARE(json["tempMax"].toInteger(), -5);
        QCOMPARE(json["vipFlags"][127].toInteger(), 1);
        QCOMPARE(json["vipFlags"][3].toInteger(), 0);
        QCOMPARE(json["inputTimes"][3].toInteger(), 65535);
        QCOMPARE(json["events"][2]["entries"][5].toArray(), (QJsonArray{7, 0x23}));
        QCOMPARE(json["events"][23]["entries"][62].toArray(), (QJsonArray{255, 0x35}));
        QCOMPARE(json["events"][0]["outputs"].toArray(), (QJsonArray{1, 0, 1, 0}));
        QCOMPARE(json["alarmNumbers"][2].toInteger(), 255);
        QCOMPARE(json["pin"].toString(), QStringLiteral("1234"));
        // The JSON object has exactly 21 top-level keys. Adding or removing a field in
        // ConfigToJson changes this count.
        QCOMPARE(json.size(), 21);

        // Going through serialized text, rather than passing the object straight back, also checks
        // that nothing is lost when JSON is written and parsed.
        const QByteArray text = QJsonDocument(json).toJson(QJsonDocument::Indented);
        QJsonParseError parseError;
        const QJsonDocument parsed = QJsonDocument::fromJson(text, &parseError);
        QCOMPARE(parseError.error, QJsonParseError::NoError);
        TerminalConfig back;
        QString error;
        QVERIFY2(ConfigFromJson(parsed.object(), back, error), qPrintable(error));
        // The whole record must match. The byte checks below also confirm that the 20- and 40-byte
        // texts kept their full length.
        QVERIFY(back == rich);
        QCOMPARE(QByteArray(back.userNames[3]), QByteArray(Cp("Łódź Óśćńęźżął ŚĆŹŻĘ").c_str()));
        QCOMPARE(qstrlen(back.userNames[3]), 20u);
        QCOMPARE(qstrlen(back.smsTexts[15]), 40u);
    }

    // ConfigFromJson starts from DefaultConfig, not from the record it is given. An empty object
    // therefore turns the rich configuration into the defaults.
    void absentKeysKeepTheNewConfiguration() {
        TerminalConfig config = RichConfig();
        QString error;
        QVERIFY2(ConfigFromJson(QJsonObject(), config, error), qPrintable(error));
        QVERIFY(config == DefaultConfig());

        QJsonObject partial;
        partial["pin"] = QStringLiteral("9876");
        partial["tempMin"] = -40;
        // Only pin and tempMin are present, so every other field, ioCode included, takes its
        // default value.
        QVERIFY2(ConfigFromJson(partial, config, error), qPrintable(error));
        TerminalConfig expected = DefaultConfig();
        expected.SetPin("9876");
        expected.tempMin = -40;
        QVERIFY(config == expected);
        QCOMPARE(QByteArray(config.ioCode), QByteArray("7305"));
    }

    // Each row puts one bad value under one key of the default JSON. The row also gives the start
    // of the error message, which must name the field and, inside arrays, the index.
    void refusedInputsNameTheField_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("expected");

        // The arrays are taken from the default JSON, so they have the right lengths. Each row
        // then differs from a valid document in one place only.
        const QJsonObject base = ConfigToJson(DefaultConfig());
        const QJsonArray names = base["userNames"].toArray();
        const QJsonArray sms = base["smsTexts"].toArray();
        const QJsonArray phones = base["phoneNumbers"].toArray();
        const QJsonArray events = base["events"].toArray();
        QJsonObject event = events[2].toObject();
        const QJsonArray entries = event["entries"].toArray();

        QJsonArray shortNames = names;
        shortNames.removeLast();
        // userNames loses one of its 128 entries. The next row gives vipFlags 129.
        QTest::newRow("array one short") << "userNames" << QJsonValue(shortNames) << "userNames: ";
        QTest::newRow("array one long") << "vipFlags" << QJsonValue(Repeat(0, 129)) << "vipFlags: ";
        QTest::newRow("scalar for array") << "inputTimes" << QJsonValue(5) << "inputTimes: ";
        QTest::newRow("null array") << "alarmNumbers" << QJsonValue() << "alarmNumbers: ";

        // Signed bytes span -128 to 127, so -129 and 128 are one step outside each end. Unsigned
        // bytes span 0 to 255.
        QTest::newRow("tempMin below int8") << "tempMin" << QJsonValue(-129) << "tempMin: ";
        QTest::newRow("tempMax above int8") << "tempMax" << QJsonValue(128) << "tempMax: ";
        QTest::newRow("byte above 255") << "clipTime" << QJsonValue(256) << "clipTime: ";
        QTest::newRow("byte negative") << "simType" << QJsonValue(-1) << "simType: ";
        // A fraction is refused even though it lies within the byte range.
        QTest::newRow("byte fraction") << "hysteresis" << QJsonValue(1.5) << "hysteresis: ";
        QTest::newRow("array element above 255")
            << "outputTimes" << QJsonValue(QJsonArray{1, 1, 1, 256}) << "outputTimes[3]: ";
        QTest::newRow("alarm number above 255")
            << "alarmNumbers" << QJsonValue(With(base["alarmNumbers"].toArray(), 15, 300))
            << "alarmNumbers[15]: ";
        QTest::newRow("input time above 16 bits")
            << "inputTimes" << QJsonValue(QJsonArray{0, 0, 65536, 0, 0, 0}) << "inputTimes[2]: ";
        QTest::newRow("input time negative")
            << "inputTimes" << QJsonValue(QJsonArray{-1, 0, 0, 0, 0, 0}) << "inputTimes[0]: ";
        QTest::newRow("VIP mark 2")
            << "vipFlags" << QJsonValue(With(Repeat(0, 128), 5, 2)) << "vipFlags[5]: ";
        QTest::newRow("valid marker 2") << "validMarker" << QJsonValue(2) << "validMarker: ";

        // Types are not converted: the string "3", the boolean true and the number 1234 are each
        // refused where another JSON type is expected.
        QTest::newRow("string for number") << "simType" << QJsonValue("3") << "simType: ";
        QTest::newRow("boolean for number")
            << "preferredNetwork" << QJsonValue(true) << "preferredNetwork: ";
        QTest::newRow("number for text") << "pin" << QJsonValue(1234) << "pin: ";
        QTest::newRow("number in text array")
            << "phoneNumbers" << QJsonValue(With(phones, 9, 601234567)) << "phoneNumbers[9]: ";

        // The 20-byte name plus "x" is 21 Windows-1250 bytes. The arrow and the Cyrillic letters
        // below have no Windows-1250 byte at all.
        QTest::newRow("user name 21 bytes")
            << "userNames" << QJsonValue(With(names, 3, QStringLiteral("Łódź Óśćńęźżął ŚĆŹŻĘx")))
            << "userNames[3]: ";
        QTest::newRow("user name arrow")
            << "userNames" << QJsonValue(With(names, 3, QStringLiteral("Jan → Nowak")))
            << "userNames[3]: ";
        QTest::newRow("sms Cyrillic")
            << "smsTexts" << QJsonValue(With(sms, 0, QStringLiteral("Пожар ы"))) << "smsTexts[0]: ";
        QTest::newRow("sms 41 bytes")
            << "smsTexts" << QJsonValue(With(sms, 15, QString(41, QLatin1Char('a'))))
            << "smsTexts[15]: ";
        // An embedded NUL would end the stored C string early, so it is refused.
        QTest::newRow("text with NUL")
            << "userNames"
            << QJsonValue(With(names, 0, QStringLiteral("Jan") + QChar(0) + QStringLiteral("X")))
            << "userNames[0]: ";
        // Ten digits is one more than the nine-digit numbers used elsewhere in this file.
        QTest::newRow("phone 10 digits")
            << "phoneNumbers" << QJsonValue(With(phones, 127, QStringLiteral("6012345678")))
            << "phoneNumbers[127]: ";
        QTest::newRow("sms centre 10 digits")
            << "smsCentre" << QJsonValue(QStringLiteral("6029511110")) << "smsCentre: ";
        QTest::newRow("pin 5") << "pin" << QJsonValue(QStringLiteral("12345")) << "pin: ";
        QTest::newRow("io code 5") << "ioCode" << QJsonValue(QStringLiteral("73050")) << "ioCode: ";

        // The default JSON has 24 events (indices 0 to 23), and this array has one fewer.
        QJsonArray shortEvents = events;
        shortEvents.removeLast();
        QTest::newRow("23 events") << "events" << QJsonValue(shortEvents) << "events: ";
        QTest::newRow("event not object")
            << "events" << QJsonValue(With(events, 4, 7)) << "events[4]: ";
        // badEntry is changed again after each row. Each row's value is captured through With
        // beforehand, so later changes do not reach earlier rows.
        QJsonObject badEntry = event;
        badEntry["entries"] = With(entries, 5, QJsonArray{7});
        QTest::newRow("entry not a pair")
            << "events" << QJsonValue(With(events, 2, badEntry)) << "events[2].entries[5]: ";
        badEntry["entries"] = With(entries, 5, QJsonArray{7, 256});
        QTest::newRow("service above 255")
            << "events" << QJsonValue(With(events, 2, badEntry)) << "events[2].entries[5][1]: ";
        // Index 63 is the last of the 64 entries of an event. The phone index -1 is below the byte
        // range.
        badEntry["entries"] = With(entries, 63, QJsonArray{-1, 0x1F});
        QTest::newRow("phone index negative")
            << "events" << QJsonValue(With(events, 2, badEntry)) << "events[2].entries[63][0]: ";
        QJsonObject badOutputs = event;
        badOutputs["outputs"] = QJsonArray{0, 2, 0, 0};
        QTest::newRow("event output 2")
            << "events" << QJsonValue(With(events, 2, badOutputs)) << "events[2].outputs[1]: ";
        // An unknown key inside an event is reported with the event's place. A misspelled
        // top-level key, in the next row, carries no prefix.
        QJsonObject extraKey = event;
        extraKey["header"] = QJsonArray{255, 255};
        QTest::newRow("event unknown key") << "events" << QJsonValue(With(events, 2, extraKey))
                                           << "events[2]: unknown key \"header\"";

        QTest::newRow("unknown top-level key")
            << "phoneNumber" << QJsonValue(phones) << "unknown key \"phoneNumber\"";
    }

    // The target starts as the rich configuration. The test therefore shows that a refused
    // document leaves the record exactly as it was. Only the start of the message is compared, so
    // wording after the field name may change.
    void refusedInputsNameTheField() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, expected);

        // The default JSON is used so that the only fault is the one this row introduces.
        QJsonObject json = ConfigToJson(DefaultConfig());
        json[key] = value;
        const TerminalConfig before = RichConfig();
        TerminalConfig config = before;
        QString error;
        QVERIFY(!ConfigFromJson(json, config, error));
        QVERIFY2(error.startsWith(expected), qPrintable(error));
        QVERIFY(config == before);
    }

    // The name is 34 UTF-8 bytes but 20 Windows-1250 bytes, so it fits only because lengths are
    // counted after conversion. The expected byte strings are the one-byte Windows-1250 forms.
    void textsAreMeasuredInWindows1250Bytes() {
        QJsonObject json;
        // 20 characters, 34 UTF-8 bytes: one byte each in Windows-1250.
        json["userNames"] = With(Repeat(QString(), 128), 0, QStringLiteral("Źdźbło żółte ćma Ęąś"));
        // The euro sign has a Windows-1250 byte (0x80).
        json["smsTexts"] = With(Repeat(QString(), 16), 1, QStringLiteral("Opłata 5 €"));
        TerminalConfig config;
        QString error;
        QVERIFY2(ConfigFromJson(json, config, error), qPrintable(error));
        QCOMPARE(QByteArray(config.userNames[0]),
                 QByteArray("\x8f"
                            "d\x9f"
                            "b\xb3o \xbf\xf3\xb3te \xe6ma \xca\xb9\x9c"));
        QCOMPARE(QByteArray(config.smsTexts[1]), QByteArray("Op\xb3"
                                                            "ata 5 \x80"));
    }

    // ---- the executable ----

    // defaults is a starting point: its PIN "????" is refused as Zapisz
    // refuses it; once filled in, build and dump give back the same JSON.
    void defaultsBuildDumpGiveTheSameJson() {
        // defaults prints indented JSON. Its placeholder PIN makes build exit with 1 and the exact
        // message, and no output file is created.
        const Run defaults = Zrk71({"defaults"});
        QCOMPARE(defaults.exitCode, 0);
        QVERIFY(QJsonDocument::fromJson(defaults.out).isObject());
        QVERIFY(defaults.out.contains("\n    \"pin\": \"????\",\n")); // indented
        QVERIFY(WriteAll(Path("defaults.json"), defaults.out));
        const Run refused = Zrk71({"build", Path("defaults.json"), Path("defaults.zrk")});
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(refused.err, "zrk71: " + Path("defaults.json").toUtf8() +
                                  ": pin: \"????\": the PIN is 4 digits\n");
        QVERIFY(!QFileInfo::exists(Path("defaults.zrk")));

        // Only the placeholder PIN is replaced, so the rest of the text is exactly what defaults
        // printed.
        QByteArray filled = defaults.out;
        filled.replace("\"????\"", "\"1234\"");
        QVERIFY(WriteAll(Path("filled.json"), filled));
        const Run build = Zrk71({"build", Path("filled.json"), Path("defaults.zrk")});
        QCOMPARE(build.exitCode, 0);
        QVERIFY2(build.err.isEmpty(), build.err.constData());
        const QByteArray file = ReadAll(Path("defaults.zrk"));
        QCOMPARE(file.size(), 8192);
        // build writes the type and version fields itself. The four PIN digits land at 0x1C30.
        QCOMPARE(file.mid(0x1CB0, 10), QByteArray("ZRK-71/01 "));
        QCOMPARE(file.mid(0x1CBB, 5), QByteArray("V2.04"));
        QCOMPARE(file.mid(0x1C30, 4), QByteArray("1234"));

        const Run dump = Zrk71({"dump", Path("defaults.zrk")});
        QCOMPARE(dump.exitCode, 0);
        // Byte-for-byte equality shows that dump prints the same key order, indentation and values
        // that defaults produced.
        QCOMPARE(dump.out, filled);
    }

    void richConfigThroughBuildAndDump() {
        const TerminalConfig rich = WindowRichConfig();
        // QJsonDocument::toJson writes indented text by default.
        QVERIFY(WriteAll(Path("rich.json"), QJsonDocument(ConfigToJson(rich)).toJson()));
        // An existing longer file is overwritten from its start and keeps its length.
        QVERIFY(WriteAll(Path("rich.zrk"), QByteArray(10000, '\x5a')));

        const Run build = Zrk71({"build", Path("rich.json"), Path("rich.zrk")});
        QCOMPARE(build.exitCode, 0);
        const QByteArray file = ReadAll(Path("rich.zrk"));
        QCOMPARE(file.size(), 10000);
        // The 1808 bytes past the image are still 0x5a, so build did not truncate the file.
        QCOMPARE(file.mid(8192), QByteArray(10000 - 8192, '\x5a'));
        // 3 * 32 + 10 = 106 is where slot 3's name is checked: the slot index times 32, plus 10.
        QCOMPARE(file.mid(3 * 32 + 10, 20), QByteArray(Cp("Łódź Óśćńęźżął ŚĆŹŻĘ").c_str()));
        // 0xC9 = 256 - 55 and 0xFB = 256 - 5, the two's-complement bytes of the thresholds.
        QCOMPARE(quint8(file[0x1C3C]), quint8(0xC9)); // tempMin -55
        QCOMPARE(quint8(file[0x1C3D]), quint8(0xFB)); // tempMax -5
        // Each event holds 64 two-byte entries, 128 bytes, so event 2 entry 5 starts at 0x1000 + 2
        // * 128 + 2 * 5. The pair {7, 0x23} is stored with the service byte first.
        QCOMPARE(file.mid(0x1000 + 128 * 2 + 2 * 5, 2), QByteArray("\x23\x07"));
        QCOMPARE(file.mid(0x1D71 + 2 * 3, 2), QByteArray("\x4e\x1e")); // input time 4: 19998
        // VIP marks are bits: slot 0 is bit 0 of byte 0x1CF0, and slot 127 = 15 * 8 + 7 is bit 7
        // (0x80) of byte 0x1CF0 + 15.
        QCOMPARE(quint8(file[0x1CF0]), quint8(0x01));                  // VIP slot 0
        QCOMPARE(quint8(file[0x1CF0 + 15]), quint8(0x80));             // VIP slot 127

        const Run dump = Zrk71({"dump", Path("rich.zrk")});
        QCOMPARE(dump.exitCode, 0);
        TerminalConfig back;
        QString error;
        // Reading dump's output back must give exactly the configuration written, so build
        // followed by dump loses nothing.
        QVERIFY2(ConfigFromJson(QJsonDocument::fromJson(dump.out).object(), back, error),
                 qPrintable(error));
        QVERIFY(back == rich);
    }

    // build writes only what Zapisz would: a value the window's checks or
    // editors refuse is named with its place, and nothing is written; an
    // existing file stays as it was.
    void buildAppliesTheWindowsChecks_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("message");
        // The base is WindowRichConfig, which build accepts, so each row's one bad value is the
        // only cause of refusal. The window's slot names are one-based: index 5 is "Telefon nr 6".
        const QJsonObject base = ConfigToJson(WindowRichConfig());
        const QJsonArray phones = base["phoneNumbers"].toArray();
        QTest::newRow("letters for a number")
            << "phoneNumbers" << QJsonValue(With(phones, 5, QStringLiteral("ABCDEFGHI")))
            << "phoneNumbers[5] (Telefon nr 6): \"ABCDEFGHI\": a phone number is empty or 9 digits";
        QTest::newRow("5 digits") << "phoneNumbers"
                                  << QJsonValue(With(phones, 9, QStringLiteral("60010")))
                                  << "phoneNumbers[9] (Telefon nr 10): \"60010\"";
        QTest::newRow("PIN of letters")
            << "pin" << QJsonValue(QStringLiteral("abcd")) << "pin: \"abcd\": the PIN is 4 digits";
        QTest::newRow("SMS centre of letters")
            << "smsCentre" << QJsonValue(QStringLiteral("abcdefghi")) << "smsCentre: \"abcdefghi\"";
        QTest::newRow("I/O code of one digit")
            << "ioCode" << QJsonValue(QStringLiteral("1")) << "ioCode: \"1\"";
        QTest::newRow("SIM type 200") << "simType" << QJsonValue(200) << "simType: 200: ";
        // tempMax is -5 in the base configuration, so a MIN of 10 lies above it.
        QTest::newRow("MIN above MAX")
            << "tempMin" << QJsonValue(10)
            << "tempMin: 10: the MIN threshold is above the MAX threshold -5";
        // The user name holds a raw ESC, and the message must show it as the text \x1b. The
        // control character never reaches the error stream as it is.
        QTest::newRow("escaped ESC in a user name")
            << "userNames"
            << QJsonValue(With(base["userNames"].toArray(), 0, QStringLiteral("A\x1b]0;x")))
            << "userNames[0] (Telefon nr 1): \"A\\x1b]0;x\": a user name holds no control";
    }

    void buildAppliesTheWindowsChecks() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, message);
        // The message is compared only up to its expected length. kept.zrk must still hold its 100
        // 'k' bytes afterwards, showing that nothing was written.
        QJsonObject json = ConfigToJson(WindowRichConfig());
        json[key] = value;
        QVERIFY(WriteAll(Path("checked.json"), QJsonDocument(json).toJson()));
        QVERIFY(WriteAll(Path("kept.zrk"), QByteArray(100, 'k')));
        const Run build = Zrk71({"build", Path("checked.json"), Path("kept.zrk")});
        QCOMPARE(build.exitCode, 1);
        const QString expected = "zrk71: " + Path("checked.json") + ": " + message;
        QCOMPARE(QString::fromUtf8(build.err).left(expected.size()), expected);
        QCOMPARE(ReadAll(Path("kept.zrk")), QByteArray(100, 'k'));
    }

    // send checks the phone book before the port: letters in a number would
    // go into the terminal's phone book.
    void sendRefusesANumberWithOtherThanDigits() {
        // PackImage stores the letters without complaint. The refusal therefore has to come from
        // send's own check of the file.
        TerminalConfig config = WindowRichConfig();
        config.SetPhoneNumber(5, "ABCDEFGHI");
        ParameterImage image{};
        PackImage(config, image);
        QVERIFY(WriteAll(Path("letters.zrk"),
                         QByteArray(reinterpret_cast<const char *>(image.data()), 8192)));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // ZRK71_COM1 is set to /dev/null for this process. The expected error concerns the phone
        // book, not the port.
        env.insert(QStringLiteral("ZRK71_COM1"), QStringLiteral("/dev/null"));
        process.setProcessEnvironment(env);
        process.start(exe, {"send", Path("letters.zrk"), "--port", "1", "--yes"});
        // This wait, unlike Zrk71, does not kill the process on a timeout.
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(process.readAllStandardError(),
                 "zrk71: " + Path("letters.zrk").toUtf8() +
                     ": phoneNumbers[5] (Telefon nr 6): \"ABCDEFGHI\": a phone number holds "
                     "digits only\n");
    }

    // Each row differs from an accepted image in one respect: type, a newer version, letter case,
    // a NUL for the trailing space, a short file, or no bytes at all. All get the same message.
    void dumpRefusesFilesOfOtherDevices_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("ZRK-71/02") << ImageBytes("ZRK-71/02 ", "V2.04");
        QTest::newRow("version V2.05") << ImageBytes("ZRK-71/01 ", "V2.05");
        QTest::newRow("lower-case v2.04") << ImageBytes("ZRK-71/01 ", "v2.04");
        QTest::newRow("type without its space")
            << ImageBytes(QByteArray("ZRK-71/01\0", 10), "V2.04");
        // 8000 bytes is short of the 8192-byte image.
        QTest::newRow("shorter than an image") << ImageBytes("ZRK-71/01 ", "V2.04").left(8000);
        QTest::newRow("empty") << QByteArray();
    }

    void dumpRefusesFilesOfOtherDevices() {
        QFETCH(QByteArray, content);
        QVERIFY(WriteAll(Path("other.zrk"), content));
        const Run dump = Zrk71({"dump", Path("other.zrk")});
        QCOMPARE(dump.exitCode, 1);
        QVERIFY(dump.out.isEmpty());
        QCOMPARE(dump.err, "zrk71: " + Path("other.zrk").toUtf8() +
                               ": Plik nie jest przeznaczony dla ZRK-71/01 !!!\n");
    }

    // JSON on the console: every control character of a text is an escape,
    // DEL and the C1 controls too (Qt writes those raw).
    void dumpWritesControlCharactersAsEscapes() {
        TerminalConfig config = DefaultConfig();
        config.SetUserName(0, "A\x1b\x7f\x90Z");
        ParameterImage image{};
        PackImage(config, image);
        QVERIFY(WriteAll(Path("controls.zrk"),
                         QByteArray(reinterpret_cast<const char *>(image.data()), 8192)));
        const Run dump = Zrk71({"dump", Path("controls.zrk")});
        QCOMPARE(dump.exitCode, 0);
        QVERIFY2(dump.out.contains("\"A\\u001b\\u007f\\u0090Z\""), dump.out.left(2000).constData());
        // "\xc2\x90" is the UTF-8 form of U+0090, so none of the three may appear raw in the
        // output.
        for (const char *raw : {"\x1b", "\x7f", "\xc2\x90"}) {
            QVERIFY2(!dump.out.contains(raw), raw);
        }
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(dump.out, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        // The escapes parse back to the same three characters.
        QCOMPARE(parsed["userNames"][0].toString(), QStringLiteral("A\x1b\x7f\u0090Z"));
    }

    // V2.03 is taken while V2.05 is refused, so only a newer version is turned away.
    void dumpAcceptsAnOlderVersion() {
        QVERIFY(WriteAll(Path("older.zrk"), ImageBytes("ZRK-71/01 ", "V2.03")));
        const Run dump = Zrk71({"dump", Path("older.zrk")});
        QCOMPARE(dump.exitCode, 0);
        QVERIFY(QJsonDocument::fromJson(dump.out).isObject());
    }

    // A missing file is reported with its path. It must not get the wrong-device message, which is
    // kept for files that were read but do not match.
    void dumpOfAMissingFileNamesIt() {
        const QString missing = Path("no-such-file.zrk");
        const Run dump = Zrk71({"dump", missing});
        QCOMPARE(dump.exitCode, 1);
        QVERIFY2(dump.err.contains(missing.toUtf8()), dump.err.constData());
        QVERIFY(!dump.err.contains("Plik nie jest"));
    }

    void buildRefusesABadFieldAndWritesNothing() {
        QJsonObject json = ConfigToJson(DefaultConfig());
        // The arrow has no Windows-1250 byte, so ConfigFromJson refuses the name and build creates
        // no file.
        json["userNames"] = With(json["userNames"].toArray(), 3, QStringLiteral("Jan → Nowak"));
        QVERIFY(WriteAll(Path("bad.json"), QJsonDocument(json).toJson()));
        const Run build = Zrk71({"build", Path("bad.json"), Path("bad.zrk")});
        QCOMPARE(build.exitCode, 1);
        QVERIFY2(build.err.contains("userNames[3]: "), build.err.constData());
        QVERIFY(!QFileInfo::exists(Path("bad.zrk")));

        // An existing file is left as it was.
        QVERIFY(WriteAll(Path("kept.zrk"), QByteArray(100, 'k')));
        // The text is cut off after a comma, so it does not parse as JSON. The existing output
        // must stay untouched.
        QVERIFY(WriteAll(Path("broken.json"), "{\"pin\": \"1234\","));
        const Run broken = Zrk71({"build", Path("broken.json"), Path("kept.zrk")});
        QCOMPARE(broken.exitCode, 1);
        QVERIFY2(broken.err.contains(Path("broken.json").toUtf8()), broken.err.constData());
        QCOMPARE(ReadAll(Path("kept.zrk")), QByteArray(100, 'k'));
    }

    // What Qt's reader would take and JSON does not allow: a control
    // character written raw inside a string, and a key given twice (the
    // reader would keep one silently). The place is named, nothing written.
    void buildRefusesRawControlsAndDuplicateKeys_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("line feed in a value")
            << QByteArray("{\"pin\": \"12\n34\"}")
            << "pin: a string holds the control character U+000A as it is";
        QTest::newRow("ESC in an array element")
            << QByteArray("{\"userNames\": [\"\", \"\", \"A\x1b]0;x\x07\"]}")
            << "userNames[2]: a string holds the control character U+001B as it is";
        // A control character in a key is reported without a field name.
        QTest::newRow("tab in a key") << QByteArray("{\"pi\tn\": \"1234\"}")
                                      << "a key holds the control character U+0009 as it is";
        QTest::newRow("key twice") << QByteArray("{\"pin\": \"1234\", \"ioCode\": \"7305\", "
                                                 "\"pin\": \"9999\"}")
                                   << "duplicate key \"pin\"";
        QTest::newRow("key twice, once escaped")
            << QByteArray("{\"pin\": \"1234\", \"p\\u0069n\": \"9999\"}")
            << "duplicate key \"pin\"";
        // events[0] and events[1] are valid; only the third event object repeats "outputs".
        QTest::newRow("key twice in an event")
            << QByteArray("{\"events\": [{}, {\"outputs\": [0, 0, 0, 0]}, {\"outputs\": [0, 0, 0, "
                          "0], \"entries\": [], \"outputs\": [1, 0, 0, 0]}]}")
            << "events[2]: duplicate key \"outputs\"";
    }

    void buildRefusesRawControlsAndDuplicateKeys() {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QVERIFY(WriteAll(Path("text.json"), json));
        const Run build = Zrk71({"build", Path("text.json"), Path("text.zrk")});
        QCOMPARE(build.exitCode, 1);
        // The compared length is the message plus 7 for "zrk71: ", the path, and 2 for ": ".
        // Anything after the expected text is ignored.
        QCOMPARE(
            QString::fromUtf8(build.err).left(expected.size() + 7 + Path("text.json").size() + 2),
            "zrk71: " + Path("text.json") + ": " + expected);
        QVERIFY(!QFileInfo::exists(Path("text.zrk")));
    }

    // The same texts written with escapes are JSON, and a key may repeat in
    // different objects.
    void escapedControlsAndKeysOfOtherObjectsAreJson() {
        QString error;
        // CheckJsonText looks only at the text. The unknown key x and the one-element outputs
        // arrays pass here, while a repeated "pin" in the nested object and a repeated "outputs"
        // in separate events are not duplicates.
        QVERIFY2(CheckJsonText("{\"pin\": \"12\\n34\", \"events\": [{\"outputs\": [0]}, "
                               "{\"outputs\": [1]}], \"x\": {\"pin\": \"\\u001b\"}}",
                               error),
                 qPrintable(error));
    }

    // Each row is a command-line mistake rather than bad data. The expected exit code is 2, not
    // the 1 used for refused files.
    void badUsageExitsTwo_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown command") << QStringList{"frobnicate"};
        QTest::newRow("dump without file") << QStringList{"dump"};
        QTest::newRow("dump with two files") << QStringList{"dump", "a.zrk", "b.zrk"};
        QTest::newRow("build with one file") << QStringList{"build", "a.json"};
        QTest::newRow("defaults with argument") << QStringList{"defaults", "x"};
    }

    // Usage errors print nothing on standard output, and the usage text goes to standard error.
    void badUsageExitsTwo() {
        QFETCH(QStringList, args);
        const Run run = Zrk71(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains("Usage: zrk71"), run.err.constData());
    }

    void helpPrintsUsage() {
        // --help prints the usage to standard output and exits with 0, unlike a usage error.
        const Run run = Zrk71({"--help"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("Usage: zrk71"));
        QVERIFY(run.out.contains("build JSON OUT"));
        QVERIFY(run.out.contains("send FILE --port N"));
        QVERIFY(run.err.isEmpty());
    }
};

// QTEST_GUILESS_MAIN runs the tests under QCoreApplication, with no GUI. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstCliJson)
#include "tst_cli_json.moc"
