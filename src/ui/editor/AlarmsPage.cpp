/*
 * Builds the alarms page. It has eight switches that map bit for bit onto config_.alarmFlags, four
 * text fields for temperature thresholds and hysteresis, and a grid of alarm phone numbers and
 * users edited through pick lists laid over its cells. Every user edit runs through
 * notifier_.Change, so the window keeps it as one undoable step. After changing the record the
 * page announces kPartAlarms with announcing_ set, so its own listener does not reprint. The
 * listener reprints the rows when other pages announce phone-book or alarm changes. ShowRecord
 * fills the controls from the record; CommitEditor and GatherRecord push the text fields back into
 * it.
 */
#include "ui/editor/AlarmsPage.h"

#include "core/editor/Alarms.h"
#include "ui/common/ControlNames.h"
#include "ui/common/GridKit.h"
#include "ui/common/Prompter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zrk71 {

namespace {

constexpr int kRowHeight = 20;

// toLatin1 turns the field's text into bytes for the core conversion functions.
std::string Latin(const QLineEdit *edit) { return edit->text().toLatin1().toStdString(); }

// A field that takes from the keyboard only texts of the given pattern; it is
// wide enough to show `shown` characters of a stored value.
QLineEdit *MakeField(const QString &name, const QString &pattern, int shown, const QString &initial,
                     QWidget *parent) {
    auto *edit = new QLineEdit(initial, parent);
    edit->setObjectName(name);
    // The length limit equals shown, so typing is bounded both by this length and by the pattern.
    edit->setMaxLength(shown);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    // The width is the advance of shown zero digits plus a 10-pixel margin. For example, a
    // threshold field is as wide as "0000" plus 10.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(shown, QLatin1Char('0'))) +
                        10);
    return edit;
}

QLabel *MakeLabel(const QString &name, const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

AlarmsPage::AlarmsPage(const PageContext &context, QWidget *parent)
    : QWidget(parent), config_(context.config), prompter_(context.prompter),
      notifier_(context.notifier) {
    setObjectName(QStringLiteral("TabSheet1"));

    const char *const names[8] = {"cbTempEn",     "cbTempMin", "cbTempMinEnd", "cbTempMax",
                                  "cbTempMaxEnd", "cbVoltEn",  "cbLowVoltage", "cbLowVoltageEnd"};
    const char *const captions[8] = {"Pomiar temperatury",       "Alarm Temp. MIN.",
                                     "Koniec alarmu temp. MIN.", "Alarm temp. MAX.",
                                     "Koniec alarmu temp. MAX.", "Sprawdzanie napięcia zasilania",
                                     "Alarm niskiego napięcia",  "Koniec alarmu niskiego napięcia"};
    // Check box i stands for bit i of alarmFlags. For example, names[5], cbVoltEn, is bit 5.
    for (int bit = 0; bit < 8; ++bit) {
        checks_[bit] = new QCheckBox(QString::fromUtf8(captions[bit]), this);
        checks_[bit]->setObjectName(QString::fromLatin1(names[bit]));
        connect(checks_[bit], &QCheckBox::clicked, this, [this, bit] { CheckClicked(bit); });
    }

    // A threshold: a "-" first, then digits, three characters in all.
    const QString temperature = QStringLiteral("-[0-9]{0,2}|[0-9]{0,3}");
    const QString hysteresis = QStringLiteral("[0-9]{0,2}");
    eTempMin_ = MakeField(QStringLiteral("eTempMin"), temperature, 4, QStringLiteral("4"), this);
    eTempMax_ = MakeField(QStringLiteral("eTempMax"), temperature, 4, QStringLiteral("70"), this);
    eHisterMin_ = MakeField(QStringLiteral("eHisterMin"), hysteresis, 2, QStringLiteral("5"), this);
    eHisterMax_ = MakeField(QStringLiteral("eHisterMax"), hysteresis, 2, QStringLiteral("5"), this);
    // editingFinished runs LimitField, which acts only when the user edited the field since its
    // text was last set.
    connect(eTempMin_, &QLineEdit::editingFinished, this,
            [this] { LimitField(eTempMin_, &LimitTemperature); });
    connect(eTempMax_, &QLineEdit::editingFinished, this,
            [this] { LimitField(eTempMax_, &LimitTemperature); });
    connect(eHisterMin_, &QLineEdit::editingFinished, this,
            [this] { LimitField(eHisterMin_, &LimitHysteresis); });
    connect(eHisterMax_, &QLineEdit::editingFinished, this,
            [this] { LimitField(eHisterMax_, &LimitHysteresis); });
    for (QLineEdit *field : {eTempMin_, eTempMax_, eHisterMin_, eHisterMax_}) {
        // textEdited fires only for user typing, not for setText. Each keystroke is stored at once
        // under its field, so a run of keystrokes forms one step.
        connect(field, &QLineEdit::textEdited, this, [this, field] { StoreField(field); });
    }
    const QString degrees = QStringLiteral("°C");
    tempMinUnit_ = MakeLabel(QStringLiteral("Label14"), degrees, this);
    histerMinUnit_ = MakeLabel(QStringLiteral("Label15"), degrees, this);
    tempMaxUnit_ = MakeLabel(QStringLiteral("Label16"), degrees, this);
    histerMaxUnit_ = MakeLabel(QStringLiteral("Label17"), degrees, this);
    histerMinSign_ = MakeLabel(QStringLiteral("Label18"), QStringLiteral("+"), this);
    histerMaxSign_ = MakeLabel(QStringLiteral("Label19"), QStringLiteral("-"), this);
    // Each field is named by the alarm of its row, its unit as its description.
    NameControl(eTempMin_, QStringLiteral("Alarm Temp. MIN. – próg"), degrees);
    NameControl(eHisterMin_, QStringLiteral("Koniec alarmu temp. MIN. – histereza"),
                QStringLiteral("+ ") + degrees);
    NameControl(eTempMax_, QStringLiteral("Alarm temp. MAX. – próg"), degrees);
    NameControl(eHisterMax_, QStringLiteral("Koniec alarmu temp. MAX. – histereza"),
                QStringLiteral("- ") + degrees);

    auto *temperatureBox = new QGroupBox(this);
    auto *t = new QGridLayout(temperatureBox);
    t->setContentsMargins(6, 4, 6, 4);
    t->setVerticalSpacing(2);
    t->addWidget(cbTempEn(), 0, 0, 1, 4);
    t->addWidget(cbTempMin(), 1, 0);
    t->addWidget(eTempMin_, 1, 2);
    t->addWidget(tempMinUnit_, 1, 3);
    t->addWidget(cbTempMinEnd(), 2, 0);
    t->addWidget(histerMinSign_, 2, 1, Qt::AlignRight);
    t->addWidget(eHisterMin_, 2, 2);
    t->addWidget(histerMinUnit_, 2, 3);
    t->addWidget(cbTempMax(), 3, 0);
    t->addWidget(eTempMax_, 3, 2);
    t->addWidget(tempMaxUnit_, 3, 3);
    t->addWidget(cbTempMaxEnd(), 4, 0);
    t->addWidget(histerMaxSign_, 4, 1, Qt::AlignRight);
    t->addWidget(eHisterMax_, 4, 2);
    t->addWidget(histerMaxUnit_, 4, 3);
    t->setColumnStretch(4, 1);
    t->setRowStretch(5, 1);

    auto *voltageBox = new QGroupBox(this);
    auto *v = new QVBoxLayout(voltageBox);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(2);
    v->addWidget(cbVoltEn());
    v->addWidget(cbLowVoltage());
    v->addWidget(cbLowVoltageEnd());
    v->addStretch(1);

    // The number column shows "+48" and nine digits in full whatever the font.
    const int numberWidth =
        std::max(105, fontMetrics().horizontalAdvance(QStringLiteral("+48000000000")) + 12);
    // Two-digit row numbers show whole.
    const int numberColumn =
        std::max(20, fontMetrics().horizontalAdvance(QStringLiteral("16")) + 10);
    alarmRows_ = new RecordTableModel(
        kAlarmNumbers,
        {QStringLiteral("Lp."), QStringLiteral("Telefon"), QStringLiteral("Użytkownik")},
        [this](int slot, int column) {
            const AlarmRow row = AlarmRowOf(config_, slot);
            // The phone column reads the slot's phone; every other column the callback is asked
            // for reads its user.
            return RecordText(column == kAlarmColPhone ? row.phone : row.user);
        },
        this);
    // The pick goes into the record inside a Change step. The writer always reports success,
    // whatever StorePick does.
    alarmRows_->SetWriter([this](int slot, int column, const QVariant &picked) {
        notifier_.Change(QStringLiteral("Wybór numeru alarmowego"),
                         [&] { StorePick(slot, column, picked); });
        return true;
    });
    alarmRows_->SetNumberTip(QStringLiteral("Przeciągnij, aby przenieść numer"));
    sgAlarmNr_ = MakeGrid({QStringLiteral("sgAlarmNr"), {numberColumn, numberWidth}, kRowHeight},
                          alarmRows_, this);
    sgAlarmNr_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    NameControl(sgAlarmNr_, QStringLiteral("Numery alarmowe"));
    // The fixed width adds up the number column, the phone column, 152 pixels more, the
    // always-shown vertical scroll bar and the frame on both sides.
    sgAlarmNr_->setFixedWidth(numberColumn + numberWidth + 152 +
                              sgAlarmNr_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                              2 * sgAlarmNr_->frameWidth());
    // The pick lists are children of the grid's viewport, so they can be laid over a cell.
    cbAlPhones_ = new PickList(sgAlarmNr_->viewport());
    cbAlPhones_->setObjectName(QStringLiteral("cbAlPhones"));
    cbAlUsers_ = new PickList(sgAlarmNr_->viewport());
    cbAlUsers_->setObjectName(QStringLiteral("cbAlUsers"));
    // The lists laid over a cell are named by their columns.
    NameControl(cbAlPhones_, QStringLiteral("Telefon"));
    NameControl(cbAlUsers_, QStringLiteral("Użytkownik"));
    // GridEditors asks ChooseEditor for the cell being edited. A nullptr answer opens no editor.
    editors_ = new GridEditors(sgAlarmNr_, [this](const QModelIndex &cell) {
        return ChooseEditor(cell.row(), cell.column());
    });
    connect(sgAlarmNr_, &QAbstractItemView::doubleClicked, this, [this] { EditAlarm(); });
    connect(sgAlarmNr_, &GridView::enterPressed, this, [this] { EditAlarm(); });
    connect(sgAlarmNr_, &GridView::deletePressed, this, [this] { DeleteSelection(); });
    new GridRowDrag(sgAlarmNr_, [this](int from, int to) { RowMoved(from, to); });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(temperatureBox, 3);
    layout->addWidget(voltageBox, 2);
    layout->addWidget(sgAlarmNr_);

    connect(&notifier_, &RecordNotifier::changed, this, [this](unsigned parts) {
        // A phone-book change may empty alarm slots or rename their users.
        if (!announcing_ && (parts & (kPartPhoneBook | kPartAlarms)) != 0U) {
            PrintAlarmRows();
        }
    });
}

// Announce emits synchronously in this thread, so this page's listener runs while announcing_ is
// still true and skips the reprint.
void AlarmsPage::Announce(unsigned parts) {
    announcing_ = true;
    notifier_.Announce(parts);
    announcing_ = false;
}

void AlarmsPage::ShowRecord() {
    PrintAlarms();
    // The enabling is applied after printing because it reads the check boxes that PrintAlarms has
    // just set.
    ApplyAlarmEnabling();
}

void AlarmsPage::PrintAlarmRows() { alarmRows_->Reprint(); }

void AlarmsPage::PrintAlarms() {
    PrintAlarmRows();
    // The signed threshold is passed as its byte. For example, tempMin -5 reaches IntToTemp as
    // 251.
    eTempMin_->setText(
        QString::fromStdString(IntToTemp(static_cast<std::uint8_t>(config_.tempMin))));
    eTempMax_->setText(
        QString::fromStdString(IntToTemp(static_cast<std::uint8_t>(config_.tempMax))));
    // One stored hysteresis value holds both the MIN and MAX parts, split here into two fields.
    const std::array<int, 2> hysteresis = HysteresisParts(config_.hysteresis);
    eHisterMin_->setText(QString::number(hysteresis[0]));
    eHisterMax_->setText(QString::number(hysteresis[1]));
    for (int bit = 0; bit < 8; ++bit) {
        // Each check box shows whether bit `bit` of alarmFlags is set.
        checks_[bit]->setChecked(((config_.alarmFlags >> bit) & 1U) != 0U);
    }
}

// The marks come from the check boxes, not from the record, so they reflect what is on screen.
std::uint8_t AlarmsPage::CheckMarks() const {
    unsigned marks = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (checks_[bit]->isChecked()) {
            marks |= 1U << bit;
        }
    }
    return static_cast<std::uint8_t>(marks);
}

void AlarmsPage::ApplyAlarmEnabling() {
    // Which controls are enabled follows only from the current marks.
    const AlarmEnabling en = zrk71::AlarmEnablingOf(CheckMarks());
    cbTempMin()->setEnabled(en.tempMinMax);
    cbTempMax()->setEnabled(en.tempMinMax);
    for (QWidget *w : {static_cast<QWidget *>(eTempMin_), static_cast<QWidget *>(tempMinUnit_),
                       static_cast<QWidget *>(cbTempMinEnd())}) {
        w->setEnabled(en.minGroup);
    }
    for (QWidget *w : {static_cast<QWidget *>(eHisterMin_), static_cast<QWidget *>(histerMinUnit_),
                       static_cast<QWidget *>(histerMinSign_)}) {
        w->setEnabled(en.minHysteresis);
    }
    for (QWidget *w : {static_cast<QWidget *>(eTempMax_), static_cast<QWidget *>(tempMaxUnit_),
                       static_cast<QWidget *>(cbTempMaxEnd())}) {
        w->setEnabled(en.maxGroup);
    }
    for (QWidget *w : {static_cast<QWidget *>(eHisterMax_), static_cast<QWidget *>(histerMaxUnit_),
                       static_cast<QWidget *>(histerMaxSign_)}) {
        w->setEnabled(en.maxHysteresis);
    }
    cbLowVoltage()->setEnabled(en.voltage);
    cbLowVoltageEnd()->setEnabled(en.voltage);
}

void AlarmsPage::CheckClicked(int bit) {
    // The check box's own text names the undo step.
    notifier_.Change(checks_[bit]->text(), [&] {
        // The switches go into the record at once: input 1 on the outputs page
        // follows the temperature measurement.
        config_.alarmFlags = CheckMarks();
        // Bits 6 and 7, the low-voltage alarm and its end, do not re-run the enabling.
        if (bit != 6 && bit != 7) {
            ApplyAlarmEnabling();
        }
        Announce(kPartAlarms);
    });
}

void AlarmsPage::LimitField(QLineEdit *field, std::string (*limit)(std::string_view)) {
    // setText clears the modified flag, so after one limiting pass a later call does nothing until
    // the user types again.
    if (field->isModified()) {
        field->setText(QString::fromStdString(limit(Latin(field))));
        StoreField(field);
    }
}

void AlarmsPage::StoreField(QLineEdit *field) {
    // Both hysteresis fields share one caption, since they are stored together.
    const bool hysteresis = field == eHisterMin_ || field == eHisterMax_;
    const QString caption = hysteresis           ? QStringLiteral("Histereza")
                            : field == eTempMin_ ? QStringLiteral("Temperatura MIN.")
                                                 : QStringLiteral("Temperatura MAX.");
    notifier_.Change(
        caption,
        [this, field, hysteresis] {
            if (hysteresis) {
                // Both fields are read, because the stored hysteresis combines the MIN and MAX
                // parts.
                config_.hysteresis = HysteresisOf(Latin(eHisterMin_), Latin(eHisterMax_));
            } else if (field == eTempMin_) {
                // The min field passes 0 and the max field passes 60 as TempToInt's second
                // argument.
                config_.tempMin = static_cast<std::int8_t>(TempToInt(Latin(eTempMin_), 0));
            } else {
                config_.tempMax = static_cast<std::int8_t>(TempToInt(Latin(eTempMax_), 60));
            }
        },
        field);
}

bool AlarmsPage::CommitEditor() {
    LimitField(eTempMin_, &LimitTemperature);
    LimitField(eTempMax_, &LimitTemperature);
    LimitField(eHisterMin_, &LimitHysteresis);
    LimitField(eHisterMax_, &LimitHysteresis);
    // The text fields never refuse a value, so the page's editors always count as committed.
    return true;
}

// First any pending edits are limited. Then all four values and the flags are written straight
// into the record, outside any Change step.
void AlarmsPage::GatherRecord() {
    CommitEditor();
    config_.tempMin = static_cast<std::int8_t>(TempToInt(Latin(eTempMin_), 0));
    config_.tempMax = static_cast<std::int8_t>(TempToInt(Latin(eTempMax_), 60));
    config_.hysteresis = HysteresisOf(Latin(eHisterMin_), Latin(eHisterMax_));
    config_.alarmFlags = CheckMarks();
}

void AlarmsPage::FillPickLists(const PickLists &lists) {
    // The lists are kept so ChooseEditor can judge later edits against them.
    lists_ = lists;
    cbAlPhones_->Fill(lists.phones);
    cbAlUsers_->Fill(lists.users);
}

void AlarmsPage::EditAlarm() { editors_->EditCurrent(); }

QWidget *AlarmsPage::ChooseEditor(int slot, int column) {
    const AlarmEditorChoice choice = ChooseAlarmEditor(lists_, slot, column);
    // A nonzero message means the cell may not be edited now. The message is shown and no editor
    // opens.
    if (choice.message != 0) {
        ShowNumberedMessage(prompter_, choice.message);
        return nullptr;
    }
    switch (choice.list) {
    case AlarmPickList::Phones:
        return cbAlPhones_;
    case AlarmPickList::Users:
        return cbAlUsers_;
    case AlarmPickList::None:
        break;
    }
    return nullptr;
}

bool AlarmsPage::StorePick(int slot, int column, const QVariant &picked) {
    const QByteArray bytes = picked.toByteArray();
    // The picked value is read as raw bytes and handed on as a view of them, without conversion.
    const std::string_view chosen(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const bool stored = column == kAlarmColPhone ? ChooseAlarmPhone(config_, slot, chosen)
                                                 : ChooseAlarmUser(config_, slot, chosen);
    // Only a pick that actually changed the record is announced.
    if (stored) {
        Announce(kPartAlarms);
    }
    return true;
}

void AlarmsPage::DeleteSelection() {
    notifier_.Change(QStringLiteral("Usunięcie numerów alarmowych"), [&] {
        const auto [first, last] = SelectedRows(sgAlarmNr_);
        // With no selection, first is negative and the question is never asked. Otherwise only a
        // Yes clears the rows.
        if (first >= 0 && ShowNumberedMessage(prompter_, msg::kDeleteAlarmNumber) == Answer::Yes) {
            ClearAlarms(config_, first, last);
            // The rows only: the thresholds being edited keep what was typed.
            PrintAlarmRows();
            Announce(kPartAlarms);
        }
    });
}

void AlarmsPage::RowMoved(int fromRow, int toRow) {
    notifier_.Change(QStringLiteral("Przeniesienie numeru alarmowego"), [&] {
        // The move goes into the record first; the rows are then reprinted and the change
        // announced within the same step.
        MoveAlarmNumber(config_, fromRow, toRow);
        PrintAlarmRows();
        Announce(kPartAlarms);
    });
}

// The namespace qualifier calls the free function instead of this member of the same name.
void AlarmsPage::UnselectGrid() { zrk71::UnselectGrid(sgAlarmNr_); }

} // namespace zrk71
