#include "cli/ConfigJson.h"

#include "core/config/ParameterImage.h"
#include "core/text/Cp1250.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace zrk71 {

namespace {

// Keys of the top-level object, in the record's order.
const QStringList &KnownKeys() {
    static const QStringList keys = {
        QStringLiteral("events"),       QStringLiteral("smsTexts"),
        QStringLiteral("userNames"),    QStringLiteral("phoneNumbers"),
        QStringLiteral("smsCentre"),    QStringLiteral("pin"),
        QStringLiteral("ioCode"),       QStringLiteral("simType"),
        QStringLiteral("clipTime"),     QStringLiteral("validMarker"),
        QStringLiteral("outputModes"),  QStringLiteral("outputTimes"),
        QStringLiteral("tempMin"),      QStringLiteral("tempMax"),
        QStringLiteral("hysteresis"),   QStringLiteral("alarmFlags"),
        QStringLiteral("alarmNumbers"), QStringLiteral("inputLevels"),
        QStringLiteral("inputTimes"),   QStringLiteral("preferredNetwork"),
        QStringLiteral("vipFlags"),
    };
    return keys;
}

const QStringList &KnownEventKeys() {
    static const QStringList keys = {QStringLiteral("entries"), QStringLiteral("outputs")};
    return keys;
}

// Ranges of the numeric fields. Marks and flags that the image carries as one
// bit take only 0 and 1, so that nothing is changed silently on the way to the
// file. Input times take what their 16 bits in the image can hold.
constexpr qint64 kByteMin = 0;
constexpr qint64 kByteMax = 255;
constexpr qint64 kSignedByteMin = -128;
constexpr qint64 kSignedByteMax = 127;
constexpr qint64 kBitMin = 0;
constexpr qint64 kBitMax = 1;
constexpr qint64 kInputTimeMin = 0;
constexpr qint64 kInputTimeMax = 65535;

// ---- record to JSON ----

template <std::size_t N> QJsonValue TextToJson(const char (&field)[N]) {
    std::size_t len = 0;
    while (len < N && field[len] != '\0') {
        ++len;
    }
    return QString::fromStdString(Cp1250ToUtf8(std::string_view(field, len)));
}

template <std::size_t Count, std::size_t N> QJsonArray TextsToJson(const char (&fields)[Count][N]) {
    QJsonArray out;
    for (const auto &field : fields) {
        out.append(TextToJson(field));
    }
    return out;
}

template <typename T, std::size_t N> QJsonArray NumbersToJson(const T (&values)[N]) {
    QJsonArray out;
    for (const T v : values) {
        out.append(static_cast<qint64>(v));
    }
    return out;
}

QJsonObject EventToJson(const EventRecord &event) {
    QJsonArray entries;
    for (const EventEntry &e : event.entries) {
        entries.append(
            QJsonArray{static_cast<qint64>(e.phoneIndex), static_cast<qint64>(e.service)});
    }
    QJsonObject out;
    out.insert(QStringLiteral("entries"), entries);
    out.insert(QStringLiteral("outputs"), NumbersToJson(event.outputs));
    return out;
}

// ---- JSON to record ----

QString Describe(const QJsonValue &v) {
    switch (v.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return v.toVariant().toString();
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

QString Index(const QString &field, qsizetype i) {
    return field + QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
}

class Reader {
  public:
    QString error;

    bool Fail(const QString &field, const QString &what) {
        error = field + QStringLiteral(": ") + what;
        return false;
    }

    bool Integer(const QJsonValue &v, const QString &field, qint64 lo, qint64 hi, qint64 &out) {
        if (!v.isDouble()) {
            return Fail(field, QStringLiteral("expected an integer, got ") + Describe(v));
        }
        const double d = v.toDouble();
        if (!std::isfinite(d) || d != std::trunc(d)) {
            return Fail(field, QStringLiteral("expected an integer, got ") + Describe(v));
        }
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) {
            return Fail(field, Describe(v) + QStringLiteral(" is out of range ") +
                                   QString::number(lo) + QStringLiteral("..") +
                                   QString::number(hi));
        }
        out = static_cast<qint64>(d);
        return true;
    }

    template <typename T>
    bool Number(const QJsonValue &v, const QString &field, qint64 lo, qint64 hi, T &out) {
        qint64 n = 0;
        if (!Integer(v, field, lo, hi, n)) {
            return false;
        }
        out = static_cast<T>(n);
        return true;
    }

    bool Array(const QJsonValue &v, const QString &field, qsizetype length, QJsonArray &out) {
        if (!v.isArray()) {
            return Fail(field, QStringLiteral("expected an array of ") + QString::number(length) +
                                   QStringLiteral(" elements, got ") + Describe(v));
        }
        out = v.toArray();
        if (out.size() != length) {
            return Fail(field, QStringLiteral("expected an array of ") + QString::number(length) +
                                   QStringLiteral(" elements, got ") + QString::number(out.size()));
        }
        return true;
    }

    template <typename T, std::size_t N>
    bool Numbers(const QJsonValue &v, const QString &field, qint64 lo, qint64 hi, T (&out)[N]) {
        QJsonArray array;
        if (!Array(v, field, static_cast<qsizetype>(N), array)) {
            return false;
        }
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (!Number(array.at(i), Index(field, i), lo, hi, out[i])) {
                return false;
            }
        }
        return true;
    }

    // A text must be a string whose Windows-1250 form fits the field (N - 1
    // bytes) and holds no NUL, which would cut it short in the record.
    template <std::size_t N> bool Text(const QJsonValue &v, const QString &field, char (&out)[N]) {
        if (!v.isString()) {
            return Fail(field, QStringLiteral("expected a string, got ") + Describe(v));
        }
        const QString text = v.toString();
        for (const char32_t cp : text.toUcs4()) {
            if (cp == 0) {
                return Fail(field, QStringLiteral("contains a NUL character"));
            }
            if (!Cp1250FromCodePoint(cp)) {
                return Fail(field, QStringLiteral("character '") + QString::fromUcs4(&cp, 1) +
                                       QStringLiteral("' (U+") +
                                       QStringLiteral("%1")
                                           .arg(static_cast<uint>(cp), 4, 16, QLatin1Char('0'))
                                           .toUpper() +
                                       QStringLiteral(") cannot be written in Windows-1250"));
            }
        }
        // Every character has its byte now (a lone surrogate comes out of
        // toUcs4 as U+FFFD and was refused above).
        const std::optional<std::string> bytes = Utf8ToCp1250(text.toStdString());
        if (!bytes) {
            return Fail(field, QStringLiteral("cannot be written in Windows-1250"));
        }
        if (bytes->size() > N - 1) {
            return Fail(field, QStringLiteral("text is ") + QString::number(bytes->size()) +
                                   QStringLiteral(" bytes in Windows-1250, at most ") +
                                   QString::number(N - 1) + QStringLiteral(" fit"));
        }
        std::memset(out, 0, N);
        std::memcpy(out, bytes->data(), bytes->size());
        return true;
    }

    template <std::size_t Count, std::size_t N>
    bool Texts(const QJsonValue &v, const QString &field, char (&out)[Count][N]) {
        QJsonArray array;
        if (!Array(v, field, static_cast<qsizetype>(Count), array)) {
            return false;
        }
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (!Text(array.at(i), Index(field, i), out[i])) {
                return false;
            }
        }
        return true;
    }

    bool Event(const QJsonValue &v, const QString &field, EventRecord &event) {
        if (!v.isObject()) {
            return Fail(field, QStringLiteral("expected an object, got ") + Describe(v));
        }
        const QJsonObject object = v.toObject();
        if (!UnknownKeys(object, KnownEventKeys(), field)) {
            return false;
        }
        const QString entriesField = field + QStringLiteral(".entries");
        if (object.contains(QStringLiteral("entries"))) {
            QJsonArray entries;
            if (!Array(object.value(QStringLiteral("entries")), entriesField, kEntriesPerEvent,
                       entries)) {
                return false;
            }
            for (qsizetype j = 0; j < entries.size(); ++j) {
                const QString entryField = Index(entriesField, j);
                QJsonArray pair;
                if (!Array(entries.at(j), entryField, 2, pair)) {
                    return false;
                }
                EventEntry &entry = event.entries[j];
                if (!Number(pair.at(0), Index(entryField, 0), kByteMin, kByteMax,
                            entry.phoneIndex) ||
                    !Number(pair.at(1), Index(entryField, 1), kByteMin, kByteMax, entry.service)) {
                    return false;
                }
            }
        }
        if (object.contains(QStringLiteral("outputs")) &&
            !Numbers(object.value(QStringLiteral("outputs")), field + QStringLiteral(".outputs"),
                     kBitMin, kBitMax, event.outputs)) {
            return false;
        }
        return true;
    }

    // Refuses an object holding keys other than the known ones; prefix names
    // the object in the message (empty for the top level).
    bool UnknownKeys(const QJsonObject &object, const QStringList &known, const QString &prefix) {
        QStringList unknown;
        const QStringList keys = object.keys();
        for (const QString &key : keys) {
            if (!known.contains(key)) {
                unknown << QLatin1Char('"') + key + QLatin1Char('"');
            }
        }
        if (unknown.isEmpty()) {
            return true;
        }
        error = (prefix.isEmpty() ? QString() : prefix + QStringLiteral(": ")) +
                (unknown.size() == 1 ? QStringLiteral("unknown key ")
                                     : QStringLiteral("unknown keys ")) +
                unknown.join(QStringLiteral(", "));
        return false;
    }
};

} // namespace

QJsonObject ConfigToJson(const TerminalConfig &config) {
    QJsonObject o;
    QJsonArray events;
    for (const EventRecord &event : config.events) {
        events.append(EventToJson(event));
    }
    o.insert(QStringLiteral("events"), events);
    o.insert(QStringLiteral("smsTexts"), TextsToJson(config.smsTexts));
    o.insert(QStringLiteral("userNames"), TextsToJson(config.userNames));
    o.insert(QStringLiteral("phoneNumbers"), TextsToJson(config.phoneNumbers));
    o.insert(QStringLiteral("smsCentre"), TextToJson(config.smsCentre));
    o.insert(QStringLiteral("pin"), TextToJson(config.pin));
    o.insert(QStringLiteral("ioCode"), TextToJson(config.ioCode));
    o.insert(QStringLiteral("simType"), config.simType);
    o.insert(QStringLiteral("clipTime"), config.clipTime);
    o.insert(QStringLiteral("validMarker"), config.validMarker);
    o.insert(QStringLiteral("outputModes"), config.outputModes);
    o.insert(QStringLiteral("outputTimes"), NumbersToJson(config.outputTimes));
    o.insert(QStringLiteral("tempMin"), config.tempMin);
    o.insert(QStringLiteral("tempMax"), config.tempMax);
    o.insert(QStringLiteral("hysteresis"), config.hysteresis);
    o.insert(QStringLiteral("alarmFlags"), config.alarmFlags);
    o.insert(QStringLiteral("alarmNumbers"), NumbersToJson(config.alarmNumbers));
    o.insert(QStringLiteral("inputLevels"), config.inputLevels);
    o.insert(QStringLiteral("inputTimes"), NumbersToJson(config.inputTimes));
    o.insert(QStringLiteral("preferredNetwork"), config.preferredNetwork);
    o.insert(QStringLiteral("vipFlags"), NumbersToJson(config.vipFlags));
    return o;
}

bool ConfigFromJson(const QJsonObject &json, TerminalConfig &config, QString &error) {
    Reader r;
    if (!r.UnknownKeys(json, KnownKeys(), QString())) {
        error = r.error;
        return false;
    }
    TerminalConfig out = DefaultConfig();

    // Each present key is read in the record's order; the first refusal ends
    // the reading.
    const auto field = [&json](const char *key, auto &&read) {
        const QString name = QString::fromLatin1(key);
        return !json.contains(name) || read(json.value(name), name);
    };
    const auto numberField = [&](const char *key, qint64 lo, qint64 hi, auto &value) {
        return field(key, [&](const QJsonValue &v, const QString &name) {
            return r.Number(v, name, lo, hi, value);
        });
    };
    const auto byteField = [&](const char *key, std::uint8_t &value) {
        return numberField(key, kByteMin, kByteMax, value);
    };
    const auto signedField = [&](const char *key, std::int8_t &value) {
        return numberField(key, kSignedByteMin, kSignedByteMax, value);
    };
    const auto textField = [&](const char *key, auto &value) {
        return field(
            key, [&](const QJsonValue &v, const QString &name) { return r.Text(v, name, value); });
    };
    const auto textsField = [&](const char *key, auto &values) {
        return field(key, [&](const QJsonValue &v, const QString &name) {
            return r.Texts(v, name, values);
        });
    };
    const auto numbersField = [&](const char *key, qint64 lo, qint64 hi, auto &values) {
        return field(key, [&](const QJsonValue &v, const QString &name) {
            return r.Numbers(v, name, lo, hi, values);
        });
    };
    const auto eventsField = [&]() {
        return field("events", [&](const QJsonValue &v, const QString &name) {
            QJsonArray events;
            if (!r.Array(v, name, kEvents, events)) {
                return false;
            }
            for (qsizetype e = 0; e < events.size(); ++e) {
                if (!r.Event(events.at(e), Index(name, e), out.events[e])) {
                    return false;
                }
            }
            return true;
        });
    };

    const bool ok =
        eventsField() && textsField("smsTexts", out.smsTexts) &&
        textsField("userNames", out.userNames) && textsField("phoneNumbers", out.phoneNumbers) &&
        textField("smsCentre", out.smsCentre) && textField("pin", out.pin) &&
        textField("ioCode", out.ioCode) && byteField("simType", out.simType) &&
        byteField("clipTime", out.clipTime) &&
        numberField("validMarker", kBitMin, kBitMax, out.validMarker) &&
        byteField("outputModes", out.outputModes) &&
        numbersField("outputTimes", kByteMin, kByteMax, out.outputTimes) &&
        signedField("tempMin", out.tempMin) && signedField("tempMax", out.tempMax) &&
        byteField("hysteresis", out.hysteresis) && byteField("alarmFlags", out.alarmFlags) &&
        numbersField("alarmNumbers", kByteMin, kByteMax, out.alarmNumbers) &&
        byteField("inputLevels", out.inputLevels) &&
        numbersField("inputTimes", kInputTimeMin, kInputTimeMax, out.inputTimes) &&
        byteField("preferredNetwork", out.preferredNetwork) &&
        numbersField("vipFlags", kBitMin, kBitMax, out.vipFlags);
    if (!ok) {
        error = r.error;
        return false;
    }
    config = out;
    return true;
}

} // namespace zrk71
