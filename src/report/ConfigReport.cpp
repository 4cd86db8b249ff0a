#include "report/ConfigReport.h"

#include "core/config/SettingCaptions.h"
#include "core/text/Cp1250.h"

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStringList>
#include <QTextDocument>

namespace zrk71 {

namespace {

// A record text (Windows-1250) as escaped rich text.
QString Text(const char *bytes) {
    return QString::fromStdString(Cp1250ToUtf8(bytes)).toHtmlEscaped();
}

QString Utf8(const char *text) { return QString::fromUtf8(text).toHtmlEscaped(); }

QString YesNo(bool on) { return on ? QStringLiteral("TAK") : QStringLiteral("NIE"); }

QString Phone(const char *number) { return QStringLiteral("+48") + Text(number); }

// The number and user of a phone-book slot named by an event entry or an
// alarm number, as the grids show them: "+48" alone for no slot.
QString SlotPhone(const TerminalConfig &c, int slot) {
    return slot < kPhoneSlots ? Phone(c.PhoneNumber(slot)) : QStringLiteral("+48");
}
QString SlotUser(const TerminalConfig &c, int slot) {
    return slot < kPhoneSlots ? Text(c.UserName(slot)) : QString();
}

class Html {
  public:
    void Heading(int level, const QString &text) {
        out_ += QStringLiteral("<h%1>%2</h%1>\n").arg(level).arg(text);
    }
    void Paragraph(const QString &text) { out_ += QStringLiteral("<p>%1</p>\n").arg(text); }
    void TableStart(const QStringList &headers) {
        out_ += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>");
        for (const QString &h : headers) {
            out_ += QStringLiteral("<th>%1</th>").arg(h);
        }
        out_ += QStringLiteral("</tr>\n");
    }
    void Row(const QStringList &cells) {
        out_ += QStringLiteral("<tr>");
        for (const QString &c : cells) {
            out_ += QStringLiteral("<td>%1</td>").arg(c);
        }
        out_ += QStringLiteral("</tr>\n");
    }
    void TableEnd() { out_ += QStringLiteral("</table>\n"); }
    QString &Out() { return out_; }

  private:
    QString out_;
};

void GeneralSettings(Html &h, const TerminalConfig &c) {
    h.Heading(2, QStringLiteral("Ustawienia główne"));
    QString centre = Phone(c.SmsCentre());
    if (const char *op = SmsCentreOperator(c.SmsCentre())) {
        centre += QStringLiteral(" (%1)").arg(Utf8(op));
    }
    h.TableStart({QStringLiteral("Ustawienie"), QStringLiteral("Wartość")});
    h.Row({QStringLiteral("Nr Centrum SMS"), centre});
    h.Row({QStringLiteral("Kod dostępu"), Text(c.IoCode())});
    h.Row({QStringLiteral("PIN"), Text(c.Pin())});
    h.Row({QStringLiteral("Rodzaj karty SIM"), Utf8(SimTypeCaption(ShownSimType(c.simType)))});
    h.Row({QStringLiteral("Preferowana sieć do logowania"),
           Utf8(NetworkCaption(ShownNetwork(c.preferredNetwork)))});
    h.Row({QStringLiteral("Dł. dzwonienia [CLIP]"),
           Utf8(ClipCaption(ShownClipItem(c.clipTime)).c_str())});
    h.TableEnd();
}

void PhoneBook(Html &h, const TerminalConfig &c) {
    h.Heading(2, QStringLiteral("Numery telefonów"));
    bool any = false;
    for (int i = 0; i < kPhoneSlots; ++i) {
        if (c.IsPhoneFree(i) && c.UserName(i)[0] == '\0') {
            continue;
        }
        if (!any) {
            h.TableStart({QStringLiteral("Lp."), QStringLiteral("Telefon"),
                          QStringLiteral("Użytkownik"), QStringLiteral("VIP")});
            any = true;
        }
        h.Row({QString::number(i + 1), Phone(c.PhoneNumber(i)), Text(c.UserName(i)),
               c.IsPhoneFree(i) ? QString() : YesNo(c.Vip(i) != 0)});
    }
    if (any) {
        h.TableEnd();
    } else {
        h.Paragraph(QStringLiteral("Książka telefoniczna jest pusta."));
    }
}

void SmsTexts(Html &h, const TerminalConfig &c) {
    h.Heading(2, QStringLiteral("Treści SMS"));
    bool any = false;
    for (int t = 0; t < kSmsTexts; ++t) {
        if (c.SmsText(t)[0] == '\0') {
            continue;
        }
        if (!any) {
            h.TableStart({QStringLiteral("Lp."), QStringLiteral("Treść SMS")});
            any = true;
        }
        h.Row({QString::number(t + 1), Text(c.SmsText(t))});
    }
    if (any) {
        h.TableEnd();
    } else {
        h.Paragraph(QStringLiteral("Brak treści SMS."));
    }
}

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

void Events(Html &h, const TerminalConfig &c) {
    h.Heading(2, QStringLiteral("Zdarzenia"));
    bool any = false;
    for (int e = 0; e < kEvents; ++e) {
        const EventRecord &event = c.events[e];
        if (!event.HasEntries() && !SwitchesOutputs(event)) {
            continue;
        }
        any = true;
        h.Heading(3, Utf8(EventCaption(e)));
        h.Paragraph(QStringLiteral("Wyjścia: %1").arg(EventOutputs(event)));
        if (!event.HasEntries()) {
            continue;
        }
        h.TableStart({QStringLiteral("Lp."), QStringLiteral("Telefon"),
                      QStringLiteral("Użytkownik"), QStringLiteral("Usługa"),
                      QStringLiteral("Treść SMS")});
        for (int j = 0; j < kEntriesPerEvent; ++j) {
            const EventEntry &entry = event.Entry(j);
            if (EventRecord::IsEmpty(entry)) {
                continue;
            }
            QString sms;
            if (EventRecord::IsSmsKind(entry)) {
                const int t = EventRecord::SmsIndexOf(entry);
                sms = c.SmsText(t)[0] != '\0'
                          ? Text(c.SmsText(t))
                          : QStringLiteral("(treść SMS %1 jest pusta)").arg(t + 1);
            }
            h.Row({QString::number(j + 1), SlotPhone(c, entry.phoneIndex),
                   SlotUser(c, entry.phoneIndex), ServiceCaption(EventRecord::KindOf(entry)), sms});
        }
        h.TableEnd();
    }
    if (!any) {
        h.Paragraph(QStringLiteral("Żadne zdarzenie nie powiadamia ani nie przełącza wyjść."));
    }
}

void OutputsAndInputs(Html &h, const TerminalConfig &c) {
    h.Heading(2, QStringLiteral("Wyjścia i wejścia"));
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
    h.TableEnd();
    h.Paragraph(QString());
    h.TableStart(
        {QStringLiteral("Wejście"), QStringLiteral("Poziom"), QStringLiteral("Czas [x100ms]")});
    for (int k = 0; k < kInputs; ++k) {
        h.Row({QStringLiteral("Wejście %1").arg(k + 1), Utf8(InputLevelCaption(k, c.inputLevels)),
               QString::number(c.InputTime(k) / 2)});
    }
    h.TableEnd();
}

void Alarms(Html &h, const TerminalConfig &c) {
    h.Heading(2, QStringLiteral("Alarmy"));
    const auto flag = [&c](int bit) { return YesNo(((c.alarmFlags >> bit) & 1) != 0); };
    const auto degrees = [](int value) { return QStringLiteral("%1 °C").arg(value); };
    const int hystMin = c.hysteresis & 0x0F;
    const int hystMax = c.hysteresis >> 4;
    h.TableStart(
        {QStringLiteral("Ustawienie"), QStringLiteral("Włączone"), QStringLiteral("Wartość")});
    h.Row({QStringLiteral("Pomiar temperatury"), flag(0), QString()});
    h.Row({QStringLiteral("Alarm Temp. MIN."), flag(1), degrees(c.tempMin)});
    h.Row({QStringLiteral("Koniec alarmu temp. MIN."), flag(2),
           QStringLiteral("histereza +%1").arg(degrees(hystMin))});
    h.Row({QStringLiteral("Alarm temp. MAX."), flag(3), degrees(c.tempMax)});
    h.Row({QStringLiteral("Koniec alarmu temp. MAX."), flag(4),
           QStringLiteral("histereza -%1").arg(degrees(hystMax))});
    h.Row({QStringLiteral("Sprawdzanie napięcia zasilania"), flag(5), QString()});
    h.Row({QStringLiteral("Alarm niskiego napięcia"), flag(6), QString()});
    h.Row({QStringLiteral("Koniec alarmu niskiego napięcia"), flag(7), QString()});
    h.TableEnd();

    h.Heading(3, QStringLiteral("Numery alarmowe"));
    bool any = false;
    for (int k = 0; k < kAlarmNumbers; ++k) {
        const int slot = c.AlarmNumber(k);
        if (slot >= kPhoneSlots) {
            continue;
        }
        if (!any) {
            h.TableStart(
                {QStringLiteral("Lp."), QStringLiteral("Telefon"), QStringLiteral("Użytkownik")});
            any = true;
        }
        h.Row({QString::number(k + 1), SlotPhone(c, slot), SlotUser(c, slot)});
    }
    if (any) {
        h.TableEnd();
    } else {
        h.Paragraph(QStringLiteral("Brak numerów alarmowych."));
    }
}

} // namespace

QString ReportHtml(const TerminalConfig &config, const ReportHeading &heading) {
    Html h;
    h.Out() += QStringLiteral("<html><head><style>"
                              "h1 { font-size: 16pt; } h2 { font-size: 13pt; margin-top: 14px; }"
                              " h3 { font-size: 11pt; margin-top: 10px; }"
                              " th { background-color: #e0e0e0; text-align: left; }"
                              " table { border-collapse: collapse; border-color: #808080; }"
                              "</style></head><body>\n");
    h.Heading(1, QStringLiteral("Konfiguracja terminala ZRK-71"));
    const QString file = heading.fileName.isEmpty()
                             ? QStringLiteral("nowa konfiguracja, nie zapisana w pliku")
                             : heading.fileName.toHtmlEscaped();
    h.Paragraph(QStringLiteral("Plik: %1<br/>Data wydruku: %2")
                    .arg(file, heading.printed.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
    GeneralSettings(h, config);
    PhoneBook(h, config);
    SmsTexts(h, config);
    Events(h, config);
    OutputsAndInputs(h, config);
    Alarms(h, config);
    h.Out() += QStringLiteral("</body></html>\n");
    return h.Out();
}

std::unique_ptr<QTextDocument> BuildReport(const TerminalConfig &config,
                                           const ReportHeading &heading) {
    auto document = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    // No ligatures: the PDF's text stays the text ("fi", not one glyph), for
    // searching and copying.
    font.setStyleStrategy(QFont::PreferNoShaping);
    document->setDefaultFont(font);
    document->setHtml(ReportHtml(config, heading));
    return document;
}

bool WriteReportPdf(QTextDocument &document, const QString &path, QString &error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("Konfiguracja terminala ZRK-71"));
        writer.setCreator(QStringLiteral("zrk71"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        document.print(&writer);
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace zrk71
