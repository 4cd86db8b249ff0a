#include "cli/ConfigJson.h"

#include "core/config/ParameterImage.h"
#include "core/config/RecordFields.h"
#include "core/text/Cp1250.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zrk71 {

// The object holds the record's fields under their keys in the record's order.
// A field of a structure that the record holds in an array (an event's
// entries and outputs) sits in an array of objects under the structure's
// group key ("events"). Ranges and lengths are those of the field table:
// marks and flags that the image carries as one bit take only 0 and 1, so
// that nothing is changed silently on the way to the file; input times take
// what their 16 bits in the image can hold.

namespace {

// An entry is written as the pair [phoneIndex, service].
constexpr qsizetype kEntryPair = 2;

QString Key(const char *key) { return QString::fromLatin1(key); }

// The top-level keys and the keys of each group, in the record's order.
struct Layout {
    QStringList topKeys;
    QString groupKey;
    std::vector<const RecordField *> groupFields;
    std::vector<const RecordField *> plainFields;
    QStringList groupFieldKeys;
};

const Layout &TheLayout() {
    static const Layout layout = [] {
        Layout l;
        for (const RecordField &f : RecordFields()) {
            if (f.group == nullptr) {
                l.topKeys << Key(f.key);
                l.plainFields.push_back(&f);
                continue;
            }
            // One group, the events, whose outer axis is the array of the group.
            if (l.groupKey.isEmpty()) {
                l.groupKey = Key(f.group);
                l.topKeys << l.groupKey;
            }
            l.groupFields.push_back(&f);
            l.groupFieldKeys << Key(f.key);
        }
        return l;
    }();
    return layout;
}

// ---- record to JSON ----

QJsonValue ValueToJson(const FieldValue &value) {
    if (const auto *text = std::get_if<std::string>(&value)) {
        return QString::fromStdString(Cp1250ToUtf8(*text));
    }
    if (const auto *entry = std::get_if<EventEntry>(&value)) {
        return QJsonArray{static_cast<qint64>(entry->phoneIndex),
                          static_cast<qint64>(entry->service)};
    }
    return static_cast<qint64>(std::get<std::int64_t>(value));
}

// The values of a field along one axis, with the other index fixed.
QJsonArray ArrayToJson(const TerminalConfig &config, const RecordField &f, Axis axis, int fixed) {
    QJsonArray out;
    for (int i = 0; i < AxisSize(axis); ++i) {
        const FieldIndex index = axis == f.outer ? FieldIndex{i, 0} : FieldIndex{fixed, i};
        out.append(ValueToJson(f.get(config, index)));
    }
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

    // A text must be a string whose Windows-1250 form fits the field (at most
    // maxBytes) and holds no NUL, which would cut it short in the record.
    bool Text(const QJsonValue &v, const QString &field, qint64 maxBytes, std::string &out) {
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
        if (static_cast<qint64>(bytes->size()) > maxBytes) {
            return Fail(field, QStringLiteral("text is ") + QString::number(bytes->size()) +
                                   QStringLiteral(" bytes in Windows-1250, at most ") +
                                   QString::number(maxBytes) + QStringLiteral(" fit"));
        }
        out = *bytes;
        return true;
    }

    // One value of the field, checked against the field's kind and range.
    bool Value(const QJsonValue &v, const QString &name, const RecordField &f, FieldValue &out) {
        if (f.IsText()) {
            std::string text;
            if (!Text(v, name, f.max, text)) {
                return false;
            }
            out = std::move(text);
            return true;
        }
        if (f.kind == FieldKind::Entry) {
            QJsonArray pair;
            qint64 phone = 0;
            qint64 service = 0;
            if (!Array(v, name, kEntryPair, pair) ||
                !Integer(pair.at(0), Index(name, 0), f.min, f.max, phone) ||
                !Integer(pair.at(1), Index(name, 1), f.min, f.max, service)) {
                return false;
            }
            out = EventEntry{static_cast<std::uint8_t>(phone), static_cast<std::uint8_t>(service)};
            return true;
        }
        qint64 n = 0;
        if (!Integer(v, name, f.min, f.max, n)) {
            return false;
        }
        out = static_cast<std::int64_t>(n);
        return true;
    }

    // The field's values along one axis, the other index fixed.
    bool Values(const QJsonValue &v, const QString &name, const RecordField &f, Axis axis,
                int fixed, TerminalConfig &config) {
        QJsonArray array;
        if (!Array(v, name, AxisSize(axis), array)) {
            return false;
        }
        for (qsizetype i = 0; i < array.size(); ++i) {
            FieldValue value;
            if (!Value(array.at(i), Index(name, i), f, value)) {
                return false;
            }
            const int at = static_cast<int>(i);
            f.set(config, axis == f.outer ? FieldIndex{at, 0} : FieldIndex{fixed, at}, value);
        }
        return true;
    }

    // A plain field: one value, or an array along its outer axis.
    bool Plain(const QJsonValue &v, const QString &name, const RecordField &f,
               TerminalConfig &config) {
        if (f.outer != Axis::None) {
            return Values(v, name, f, f.outer, 0, config);
        }
        FieldValue value;
        if (!Value(v, name, f, value)) {
            return false;
        }
        f.set(config, FieldIndex{}, value);
        return true;
    }

    // The group's array of objects: element i holds the group's fields at
    // outer index i, each an array along its inner axis. An absent key keeps
    // what the element had.
    bool Group(const QJsonValue &v, const QString &name, const Layout &layout,
               TerminalConfig &config) {
        const Axis outer = layout.groupFields.front()->outer;
        QJsonArray elements;
        if (!Array(v, name, AxisSize(outer), elements)) {
            return false;
        }
        for (qsizetype i = 0; i < elements.size(); ++i) {
            const QString elementName = Index(name, i);
            const QJsonValue element = elements.at(i);
            if (!element.isObject()) {
                return Fail(elementName,
                            QStringLiteral("expected an object, got ") + Describe(element));
            }
            const QJsonObject object = element.toObject();
            if (!UnknownKeys(object, layout.groupFieldKeys, elementName)) {
                return false;
            }
            for (const RecordField *f : layout.groupFields) {
                const QString key = Key(f->key);
                if (object.contains(key) &&
                    !Values(object.value(key), elementName + QLatin1Char('.') + key, *f, f->inner,
                            static_cast<int>(i), config)) {
                    return false;
                }
            }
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

// ---- the text itself ----

// Walks a JSON text that parsed, keeping the path of the value it is in.
class TextScanner {
  public:
    explicit TextScanner(const QByteArray &text) : text_(text) {}

    bool Run(QString &error) {
        while (at_ < text_.size()) {
            const char c = text_.at(at_);
            switch (c) {
            case '{':
            case '[':
                frames_.push_back({c == '{', ValuePath(), {}, {}, 0, c == '{'});
                ++at_;
                break;
            case '}':
            case ']':
                frames_.pop_back();
                ++at_;
                break;
            case ',':
                if (!frames_.empty()) {
                    Frame &f = frames_.back();
                    ++f.index;
                    f.expectKey = f.object;
                }
                ++at_;
                break;
            case ':':
                frames_.back().expectKey = false;
                ++at_;
                break;
            case '"':
                if (!String(error)) {
                    return false;
                }
                break;
            default:
                ++at_; // blanks, numbers, true, false, null
                break;
            }
        }
        return true;
    }

  private:
    struct Frame {
        bool object;
        QString path; // of the object or array itself
        std::set<QString> keys;
        QString key; // the member whose value comes next
        qsizetype index;
        bool expectKey;
    };

    // The path of the value at the current position.
    QString ValuePath() const {
        if (frames_.empty()) {
            return {};
        }
        const Frame &f = frames_.back();
        if (!f.object) {
            return Index(f.path, f.index);
        }
        return f.path.isEmpty() ? f.key : f.path + QLatin1Char('.') + f.key;
    }

    static QString Place(const QString &path) {
        return path.isEmpty() ? QString() : path + QStringLiteral(": ");
    }

    // A string from its opening quote to past its closing one.
    bool String(QString &error) {
        const qsizetype start = at_;
        const bool isKey = !frames_.empty() && frames_.back().expectKey;
        for (++at_; at_ < text_.size() && text_.at(at_) != '"'; ++at_) {
            const auto byte = static_cast<unsigned char>(text_.at(at_));
            if (byte == '\\') {
                ++at_; // the escaped character, whatever it is
            } else if (byte < 0x20) {
                const QString where = isKey ? Place(frames_.back().path) + QStringLiteral("a key")
                                            : Place(ValuePath()) + QStringLiteral("a string");
                error = where + QStringLiteral(" holds the control character U+") +
                        QString::number(byte, 16).rightJustified(4, QLatin1Char('0')).toUpper() +
                        QStringLiteral(" as it is; JSON writes it as an escape (\\u") +
                        QString::number(byte, 16).rightJustified(4, QLatin1Char('0')) +
                        QStringLiteral(")");
                return false;
            }
        }
        ++at_;
        if (!isKey) {
            return true;
        }
        // The key's text with its escapes resolved, as the reader sees it.
        const QByteArray token = text_.mid(start, at_ - start);
        const QString key = QJsonDocument::fromJson("[" + token + "]").array().at(0).toString();
        Frame &f = frames_.back();
        if (!f.keys.insert(key).second) {
            error = Place(f.path) + QStringLiteral("duplicate key \"") + key + QStringLiteral("\"");
            return false;
        }
        f.key = key;
        return true;
    }

    const QByteArray &text_;
    qsizetype at_ = 0;
    std::vector<Frame> frames_;
};

} // namespace

bool CheckJsonText(const QByteArray &text, QString &error) { return TextScanner(text).Run(error); }

QByteArray JsonForConsole(const QJsonDocument &document) {
    const QByteArray json = document.toJson(QJsonDocument::Indented);
    QByteArray out;
    out.reserve(json.size());
    for (qsizetype i = 0; i < json.size(); ++i) {
        const auto byte = static_cast<unsigned char>(json.at(i));
        // Such bytes occur only inside strings: the structure is ASCII.
        if (byte == 0x7F) {
            out += "\\u007f";
        } else if (byte == 0xC2 && i + 1 < json.size() &&
                   static_cast<unsigned char>(json.at(i + 1)) >= 0x80 &&
                   static_cast<unsigned char>(json.at(i + 1)) <= 0x9F) {
            out += "\\u00" + QByteArray::number(static_cast<unsigned char>(json.at(i + 1)), 16);
            ++i;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

QJsonObject ConfigToJson(const TerminalConfig &config) {
    const Layout &layout = TheLayout();
    QJsonObject o;
    if (!layout.groupFields.empty()) {
        const Axis outer = layout.groupFields.front()->outer;
        QJsonArray elements;
        for (int i = 0; i < AxisSize(outer); ++i) {
            QJsonObject element;
            for (const RecordField *f : layout.groupFields) {
                element.insert(Key(f->key), ArrayToJson(config, *f, f->inner, i));
            }
            elements.append(element);
        }
        o.insert(layout.groupKey, elements);
    }
    for (const RecordField *f : layout.plainFields) {
        o.insert(Key(f->key), f->outer == Axis::None ? ValueToJson(f->get(config, FieldIndex{}))
                                                     : ArrayToJson(config, *f, f->outer, 0));
    }
    return o;
}

bool ConfigFromJson(const QJsonObject &json, TerminalConfig &config, QString &error) {
    const Layout &layout = TheLayout();
    Reader r;
    if (!r.UnknownKeys(json, layout.topKeys, QString())) {
        error = r.error;
        return false;
    }
    TerminalConfig out = DefaultConfig();

    // Each present key is read in the record's order; the first refusal ends
    // the reading.
    for (const RecordField &f : RecordFields()) {
        const bool firstOfGroup = f.group != nullptr && &f == layout.groupFields.front();
        if (f.group != nullptr && !firstOfGroup) {
            continue;
        }
        const QString key = firstOfGroup ? layout.groupKey : Key(f.key);
        if (!json.contains(key)) {
            continue;
        }
        const bool ok = firstOfGroup ? r.Group(json.value(key), key, layout, out)
                                     : r.Plain(json.value(key), key, f, out);
        if (!ok) {
            error = r.error;
            return false;
        }
    }
    config = out;
    return true;
}

} // namespace zrk71
