/*
 * Switches the program between its Polish texts and a built-in English translation, and translates
 * texts at run time. InstallLanguage loads the compiled translation into one process-wide State.
 * From the translation's source file it also compiles every source text holding %1 to %9 into an
 * anchored regular expression. Translated then tries the whole text first, then each pattern from
 * the most fixed text down, translating the captured parts in turn, and last splits a multi-line
 * text into lines. Until InstallLanguage has installed English, Translated gives its input back
 * unchanged.
 */
#include "platform/Language.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>
#include <vector>

namespace zrk71 {

namespace {

// Every lookup uses this one context, so an entry of the translation filed under any other context
// is never found.
constexpr char kContext[] = "zrk71";
constexpr char kTranslation[] = ":/zrk71/i18n/zrk71_en.qm";
// The translation's source file, for its patterns: texts with %1 to %9.
constexpr char kSources[] = ":/zrk71/i18n/zrk71_en.ts";
// Parts of a put-together text are translated in turn, this deep at most.
constexpr int kMaxDepth = 3;

// A source text with placeholders, compiled for matching. numbers gives the placeholder of each
// capture: "%2 z %1" gives {2, 1}. literal counts the fixed characters outside the placeholders.
struct Pattern {
    QString source;
    QRegularExpression match;
    QList<int> numbers; // the placeholder of each capture, in order
    qsizetype literal = 0;
};

// english is true only after a translator has been installed and the patterns loaded. It and the
// pattern list are cleared together each time InstallLanguage runs.
struct State {
    bool english = false;
    QPointer<QTranslator> translator; // owned by the application
    std::vector<Pattern> patterns;
};

State &Current() {
    // A function-local static: built on first use and shared by every call.
    static State state;
    return state;
}

const QRegularExpression &Placeholder() {
    // Only one digit is read, so "%10" counts as %1 followed by "0".
    static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
    return placeholder;
}

// For example, "Wyjście %1" compiles to ^Wyjście ([^\n]+?)$ with numbers {1} and literal 8. The
// eight fixed characters are the word and the space before the placeholder.
Pattern Compile(const QString &source) {
    Pattern pattern;
    pattern.source = source;
    QString expression = QStringLiteral("^");
    qsizetype at = 0;
    auto it = Placeholder().globalMatch(source);
    while (it.hasNext()) {
        const QRegularExpressionMatch hit = it.next();
        const QString piece = source.mid(at, hit.capturedStart() - at);
        pattern.literal += piece.size();
        // A part is one line at most: a text of several lines is matched by
        // a pattern of as many, or else line by line.
        expression += QRegularExpression::escape(piece) + QStringLiteral("([^\\n]+?)");
        pattern.numbers << hit.captured(1).toInt();
        at = hit.capturedEnd();
    }
    const QString tail = source.mid(at);
    pattern.literal += tail.size();
    // The anchors make a pattern match the whole text and never a part of it. With lazy captures,
    // adjacent placeholders split greedily to the right: "%1%2" against "abc" captures "a" and
    // "bc".
    expression += QRegularExpression::escape(tail) + QStringLiteral("$");
    pattern.match.setPattern(expression);
    return pattern;
}

// The patterns of the translation, the most specific (most fixed text) first.
std::vector<Pattern> LoadPatterns() {
    // Without the source file the list stays empty, and only exact and line-by-line translation
    // remain.
    std::vector<Pattern> patterns;
    QFile file(QString::fromLatin1(kSources));
    if (!file.open(QIODevice::ReadOnly)) {
        return patterns;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // Only source elements are read. readElementText decodes XML entities, so the pattern
        // holds the same text that the lookup receives.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"source") {
            const QString source = xml.readElementText();
            if (source.contains(Placeholder())) {
                patterns.push_back(Compile(source));
            }
        }
    }
    // Most fixed text first, so a general pattern never takes a text that a more specific one
    // fits. The stable sort keeps the file's order among patterns with equal literal counts.
    std::stable_sort(patterns.begin(), patterns.end(),
                     [](const Pattern &a, const Pattern &b) { return a.literal > b.literal; });
    return patterns;
}

// The translation of exactly this text, or nullopt when it has none.
std::optional<QString> Exact(const QString &text) {
    // translate takes its source as UTF-8 bytes, matching how the catalogue stores the Polish
    // texts.
    const QByteArray source = text.toUtf8();
    const QString translation = QCoreApplication::translate(kContext, source.constData());
    // A translation identical to its source counts as none. Such a text then goes on to the
    // patterns, and if none matches it comes back unchanged anyway.
    if (translation != text) {
        return translation;
    }
    return std::nullopt;
}

// `translation` with each %n replaced by parts[n], in one pass: what a part
// holds is never read as a placeholder.
QString Fill(const QString &translation, const QList<int> &numbers, const QStringList &parts) {
    // One pass over the translation. For example, "Output %1" with numbers {1} and parts {"Wyjście
    // 2"} gives "Output Wyjście 2". A placeholder whose number the pattern lacks is copied as it
    // stands.
    QString out;
    qsizetype at = 0;
    auto it = Placeholder().globalMatch(translation);
    while (it.hasNext()) {
        const QRegularExpressionMatch hit = it.next();
        out += translation.mid(at, hit.capturedStart() - at);
        const qsizetype index = numbers.indexOf(hit.captured(1).toInt());
        out += index >= 0 ? parts.at(index) : hit.captured();
        at = hit.capturedEnd();
    }
    return out + translation.mid(at);
}

// The depth starts at 0 and grows by one for each part or line. At depth 4 a text is returned
// untranslated, so nesting stops after three levels.
QString Translate(const QString &text, int depth) {
    if (text.isEmpty() || depth > kMaxDepth) {
        return text;
    }
    if (std::optional<QString> exact = Exact(text)) {
        return *exact;
    }
    for (const Pattern &pattern : Current().patterns) {
        // The first matching pattern is used even if a pattern further down the list would also
        // match.
        const QRegularExpressionMatch hit = pattern.match.match(text);
        if (!hit.hasMatch()) {
            continue;
        }
        QStringList parts;
        for (int i = 1; i <= hit.lastCapturedIndex(); ++i) {
            // The parts keep the order of the captures, so parts[i] belongs to numbers[i], the
            // pairing that Fill relies on.
            parts << Translate(hit.captured(i), depth + 1);
        }
        const QByteArray source = pattern.source.toUtf8();
        // It is the pattern's own translation that is filled in, not the matched text. This way
        // English may put the parts in another order than the Polish.
        return Fill(QCoreApplication::translate(kContext, source.constData()), pattern.numbers,
                    parts);
    }
    // Lines are tried only when neither the whole text nor any pattern matched. A trailing "\r" is
    // removed before the lookup and put back after, so text with CRLF line ends keeps them.
    if (text.contains(QLatin1Char('\n'))) {
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString &line : lines) {
            const bool cr = line.endsWith(QLatin1Char('\r'));
            if (cr) {
                line.chop(1);
            }
            line = Translate(line, depth + 1);
            if (cr) {
                line += QLatin1Char('\r');
            }
        }
        // Lines without a translation come back as they were, so a partly translated text keeps
        // its Polish lines.
        return lines.join(QLatin1Char('\n'));
    }
    return text;
}

} // namespace

std::optional<Language> LanguageFromEnvironment() {
    // Trimmed and lowercased, so " EN_gb " counts as English. Unset or empty gives an empty
    // string, which matches neither prefix.
    const QString chosen = qEnvironmentVariable("ZRK71_LANG").trimmed().toLower();
    // A prefix test: "en", "en_GB" and "english" all choose English.
    if (chosen.startsWith(QLatin1String("en"))) {
        return Language::English;
    }
    if (chosen.startsWith(QLatin1String("pl"))) {
        return Language::Polish;
    }
    return std::nullopt;
}

Language ChosenLanguage(std::optional<Language> stored) {
    // The environment wins over the stored setting, which wins over the Polish default.
    return LanguageFromEnvironment().value_or(stored.value_or(Language::Polish));
}

bool InstallLanguage(Language language) {
    State &state = Current();
    // A previous translator is removed and deleted first, so repeated calls never stack
    // translations. The QPointer is null if the application has already deleted it.
    if (state.translator != nullptr) {
        QCoreApplication::removeTranslator(state.translator);
        delete state.translator;
    }
    // The state is reset before the language is checked, so choosing Polish leaves nothing of
    // English behind.
    state.english = false;
    state.patterns.clear();
    if (language == Language::Polish) {
        return true;
    }
    // The application is the parent, so the translator goes with it. On failure it is deleted at
    // once and the state stays Polish, as reset above.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QString::fromLatin1(kTranslation)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    state.translator = translator;
    // The patterns are loaded only once the translator is installed, and english is set last.
    state.patterns = LoadPatterns();
    state.english = true;
    return true;
}

bool EnglishChosen() { return Current().english; }

// In Polish the text is returned without any lookup.
QString Translated(const QString &polish) {
    return Current().english ? Translate(polish, 0) : polish;
}

QString Translated(const char *utf8) {
    // The bytes are read as UTF-8 in both languages, the encoding the catalogue texts use.
    return Current().english ? Translate(QString::fromUtf8(utf8), 0) : QString::fromUtf8(utf8);
}

} // namespace zrk71
