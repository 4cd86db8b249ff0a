/*
 * Builds the page of the terminal's outputs and inputs, one panel per output and one per input,
 * and keeps them in step with the record. The Print methods copy the record into the controls
 * without running any rule. User clicks and edits go through notifier Change steps: these apply
 * the output rules, may ask through the prompter whether to clear an output from the events that
 * use it, then store the state and announce the part that changed. GatherRecord writes every
 * control back at once. Input 1 is enabled or disabled from the alarm flags whenever the alarms
 * part changes.
 */
#include "ui/editor/OutputsPage.h"

#include "core/config/SettingCaptions.h"
#include "core/editor/Alarms.h"
#include "ui/common/ControlNames.h"
#include "ui/common/Prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zrk71 {

namespace {

// A field that takes digits only, at most `typed` of them from the keyboard,
// and is as wide as those; it holds `shown` characters of a stored value.
QLineEdit *MakeDigitsField(const QString &name, int typed, int shown, QWidget *parent) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // The maximum length uses shown, not typed, because it also cuts text set by code, while the
    // validator limits only typing. The width fits typed zeros plus a 10-pixel margin.
    edit->setMaxLength(shown);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(typed)), edit));
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(typed, QLatin1Char('0'))) +
                        10);
    return edit;
}

// Converts through Latin-1 so that the rule functions, which take std::string, get one byte per
// character.
std::string Latin(const QLineEdit *edit) { return edit->text().toLatin1().toStdString(); }

} // namespace

OutputsPage::OutputsPage(const PageContext &context, QWidget *parent)
    : QWidget(parent), config_(context.config), prompter_(context.prompter),
      notifier_(context.notifier) {
    setObjectName(QStringLiteral("tsWyjscia"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    auto *outputsRow = new QHBoxLayout;
    for (int n = 1; n <= kOutputs; ++n) {
        OutputControls &out = outputs_[n - 1];
        auto *panel = new QGroupBox(this);
        panel->setObjectName(QStringLiteral("pnlOut%1").arg(n));
        auto *grid = new QGridLayout(panel);
        grid->setContentsMargins(6, 4, 6, 4);
        grid->setVerticalSpacing(2);
        out.box = new QCheckBox(QStringLiteral("Wyjście %1").arg(n), panel);
        out.box->setObjectName(QStringLiteral("cbOut%1").arg(n));
        out.bistable = new QRadioButton(QStringLiteral("Bistabilne"), panel);
        out.bistable->setObjectName(QStringLiteral("rbOut%1b").arg(n));
        out.monostable = new QRadioButton(QStringLiteral("Monostab."), panel);
        out.monostable->setObjectName(QStringLiteral("rbOut%1m").arg(n));
        // Monostable with a time of 255 is what a panel shows until a record is printed.
        out.monostable->setChecked(true);
        auto *modes = new QButtonGroup(panel);
        modes->addButton(out.bistable);
        modes->addButton(out.monostable);
        out.time = MakeDigitsField(QStringLiteral("meOut%1").arg(n), 3, 3, panel);
        out.time->setText(QStringLiteral("255"));
        auto *timeCaption = new QLabel(QStringLiteral("Czas impulsu"), panel);
        timeCaption->setObjectName(QStringLiteral("lblCzasOut%1").arg(n));
        timeCaption->setBuddy(out.time);
        panel->setAccessibleName(QStringLiteral("Wyjście %1").arg(n));
        NameControl(out.time, QStringLiteral("Wyjście %1 – czas impulsu").arg(n));
        grid->addWidget(out.box, 0, 0, 1, 2);
        grid->addWidget(out.bistable, 1, 0);
        grid->addWidget(out.monostable, 1, 1);
        grid->addWidget(timeCaption, 2, 0);
        grid->addWidget(out.time, 2, 1);
        outputsRow->addWidget(panel);

        // n is captured by value, so each panel's handlers act on their own output number.
        connect(out.box, &QCheckBox::clicked, this, [this, n] { BoxClicked(n); });
        connect(out.bistable, &QRadioButton::clicked, this, [this, n] { BistableClicked(n); });
        connect(out.monostable, &QRadioButton::clicked, this, [this, n] { MonostableClicked(n); });
        // editingFinished clamps the finished text, while textEdited stores each keystroke as it
        // is typed.
        connect(out.time, &QLineEdit::editingFinished, this, [this, n] { LimitTimeField(n); });
        connect(out.time, &QLineEdit::textEdited, this, [this, n] { StoreOutputTime(n); });
    }
    layout->addLayout(outputsRow);

    auto *inputsRow = new QHBoxLayout;
    inputsRow->setSpacing(3);
    for (int k = 1; k <= kInputs; ++k) {
        InputControls &in = inputs_[k - 1];
        auto *panel = new QGroupBox(this);
        panel->setObjectName(QStringLiteral("pnlIN%1").arg(k));
        auto *grid = new QGridLayout(panel);
        grid->setContentsMargins(3, 4, 3, 4);
        grid->setHorizontalSpacing(2);
        grid->setVerticalSpacing(2);
        in.label = new QLabel(QStringLiteral("Wejście %1").arg(k), panel);
        in.label->setObjectName(QStringLiteral("lblIN%1").arg(k));
        // InputLevelCaptions supplies the two captions for each input. Button 0 and button 1 are
        // the indices that InputLevelButton returns and InputLevelsOf reads.
        const std::array<const char *, 2> captions = InputLevelCaptions(k - 1);
        auto *levels = new QButtonGroup(panel);
        for (int b = 0; b < 2; ++b) {
            in.level[b] = new QRadioButton(QString::fromLatin1(captions[b]), panel);
            in.level[b]->setObjectName(
                QStringLiteral("rbIN%1_%2").arg(QString::number(k), QString::number(b)));
            levels->addButton(in.level[b]);
        }
        in.level[0]->setChecked(true);
        // Four digits from the keyboard; a stored time of up to five shows whole.
        in.time = MakeDigitsField(QStringLiteral("Edit%1").arg(k), 4, 5, panel);
        in.timeCaption = new QLabel(QStringLiteral("Czas"), panel);
        in.timeCaption->setObjectName(QStringLiteral("lblCzas%1").arg(k));
        in.timeUnit = new QLabel(QStringLiteral("x100ms"), panel);
        in.timeUnit->setObjectName(QStringLiteral("lblx100ms%1").arg(k));
        in.timeCaption->setBuddy(in.time);
        panel->setAccessibleName(QStringLiteral("Wejście %1").arg(k));
        NameControl(in.time, QStringLiteral("Wejście %1 – czas").arg(k),
                    QStringLiteral("w jednostkach 100 ms"));
        grid->addWidget(in.label, 0, 0, 1, 3);
        grid->addWidget(in.level[0], 1, 0, 1, 3);
        grid->addWidget(in.level[1], 2, 0, 1, 3);
        grid->addWidget(in.timeCaption, 3, 0);
        grid->addWidget(in.time, 3, 1);
        grid->addWidget(in.timeUnit, 3, 2);
        inputsRow->addWidget(panel);

        QLineEdit *time = in.time;
        connect(time, &QLineEdit::textEdited, this, [this, time, k](const QString &text) {
            // When the correction rule returns a value, the field shows it before the store below,
            // so the corrected text is what goes into the record.
            if (const auto corrected = InputTimeCorrection(text.toLatin1().toStdString())) {
                time->setText(QString::fromStdString(*corrected));
                // Selected, so that the next digit typed replaces it.
                time->selectAll();
            }
            StoreInput(k, time);
        });
        // Either level button stores the input's levels. StoreInput reads which button is checked,
        // not which one was clicked.
        for (QRadioButton *level : in.level) {
            connect(level, &QRadioButton::clicked, this,
                    [this, k, level] { StoreInput(k, level); });
        }
    }
    layout->addLayout(inputsRow);
    layout->addStretch(1);

    // Only announcements that include the alarms bit change input 1; other parts are ignored here.
    connect(&notifier_, &RecordNotifier::changed, this, [this](unsigned parts) {
        if ((parts & kPartAlarms) != 0U) {
            ApplyInput1Enabling();
        }
    });
}

OutputState OutputsPage::StateOf(int n) const {
    const OutputControls &out = outputs_[n - 1];
    // This is the pair that the rules judge and that the record stores: whether the output is on
    // and whether it is monostable. The time field is not part of it.
    return {out.box->isChecked(), out.monostable->isChecked()};
}

void OutputsPage::ApplyEnabling(int n) {
    const OutputEnabling en = EnablingOf(StateOf(n));
    OutputControls &out = outputs_[n - 1];
    // Both mode buttons follow one flag; the time field has its own.
    out.bistable->setEnabled(en.modeButtons);
    out.monostable->setEnabled(en.modeButtons);
    out.time->setEnabled(en.time);
}

void OutputsPage::StoreModes(int n) {
    StoreOutputState(config_, n - 1, StateOf(n));
    // Each single store is followed by an announcement of the outputs part to the notifier's
    // listeners.
    notifier_.Announce(kPartOutputs);
}

void OutputsPage::ShowRecord() {
    PrintOutputs();
    PrintInputType();
    PrintInputTime();
    ApplyInput1Enabling();
}

void OutputsPage::PrintOutputs() {
    // A fill shows the record as it is: no rule runs and nothing is asked.
    for (int n = 1; n <= kOutputs; ++n) {
        outputs_[n - 1].box->setChecked(config_.OutputEnabled(n - 1));
    }
    for (int n = 1; n <= kOutputs; ++n) {
        OutputControls &out = outputs_[n - 1];
        (config_.OutputMonostable(n - 1) ? out.monostable : out.bistable)->setChecked(true);
    }
    for (int n = 1; n <= kOutputs; ++n) {
        outputs_[n - 1].time->setText(QString::number(config_.OutputTime(n - 1)));
        ApplyEnabling(n);
    }
}

void OutputsPage::PrintInputType() {
    for (int k = 1; k <= kInputs; ++k) {
        // InputLevelButton turns the record's level bits for input k into the index (0 or 1) of
        // the button to check.
        inputs_[k - 1].level[InputLevelButton(config_.inputLevels, k - 1)]->setChecked(true);
    }
}

void OutputsPage::PrintInputTime() {
    for (int k = 1; k <= kInputs; ++k) {
        // ShownInputTime converts the stored time for display; StoredInputTime does the reverse
        // when storing.
        inputs_[k - 1].time->setText(QString::number(ShownInputTime(config_.InputTime(k - 1))));
    }
}

void OutputsPage::ResetOutputs() {
    for (int n = 1; n <= kOutputs; ++n) {
        OutputControls &out = outputs_[n - 1];
        // Every output ends up off and bistable, with its mode buttons and time disabled, and is
        // stored. The outputs part is announced once, after the loop.
        out.box->setEnabled(true);
        out.box->setChecked(false);
        SetOutputRadios(n, false);
        StoreOutputState(config_, n - 1, StateOf(n));
    }
    notifier_.Announce(kPartOutputs);
}

void OutputsPage::SetOutputRadios(int n, bool enabled) {
    OutputControls &out = outputs_[n - 1];
    out.bistable->setEnabled(enabled);
    out.monostable->setEnabled(enabled);
    // Bistable is selected whatever enabled is, and the time field is always disabled, as
    // BistableClicked also does for the bistable mode.
    out.bistable->setChecked(true);
    out.time->setEnabled(false);
}

int OutputsPage::CrossCheckOutput(int n, CrossCheckKind kind) {
    const CrossCheckQuestion question = CrossCheckText(config_, n - 1, kind);
    // When no events are listed, nothing is asked and 0 lets the change go ahead.
    if (question.events.empty()) {
        return 0;
    }
    MessageBoxSpec request;
    request.caption = QString::fromLatin1(kCrossCheckCaption);
    request.text = QString::fromStdString(question.text);
    request.icon = QMessageBox::NoIcon;
    request.buttons = QMessageBox::Yes | QMessageBox::No;
    request.defaultButton = QMessageBox::Yes;
    // Any answer but Yes returns -1, and the caller reverts the click. Yes clears the output from
    // the events and announces the events part.
    if (prompter_.Show(request) != QMessageBox::Yes) {
        return -1;
    }
    ClearOutputInEvents(config_, n - 1);
    notifier_.Announce(kPartEvents);
    return 0;
}

void OutputsPage::BoxClicked(int n) {
    // The box already shows its new state when clicked is emitted, so checked is the value the
    // user chose.
    notifier_.Change(QStringLiteral("Wyjście %1").arg(n), [&] {
        OutputControls &out = outputs_[n - 1];
        const bool checked = out.box->isChecked();
        // EnableRule picks the step from the new box state and the current mode: a cross-check,
        // nothing, or setting the radios from the box.
        switch (EnableRule(checked, out.monostable->isChecked())) {
        case EnableStep::CrossCheck:
            if (CrossCheckOutput(n, CrossCheckKind::TurnOff) != 0) {
                // On a declined check the box is ticked again, and the return skips StoreModes, so
                // the record keeps the output on.
                out.box->setChecked(true);
                return;
            }
            SetOutputRadios(n, false);
            break;
        case EnableStep::Nothing:
            break;
        case EnableStep::SetRadios:
            SetOutputRadios(n, checked);
            break;
        }
        ApplyEnabling(n);
        StoreModes(n);
    });
}

void OutputsPage::BistableClicked(int n) {
    notifier_.Change(QStringLiteral("Tryb wyjścia %1").arg(n), [&] {
        OutputControls &out = outputs_[n - 1];
        // The record still holds the mode from before the click.
        const bool wasMonostable = config_.OutputMonostable(n - 1);
        // The check runs only when BistableNeedsCrossCheck asks for it given the box and the
        // previous mode. Declining puts the monostable button back and skips the store.
        if (BistableNeedsCrossCheck(out.box->isChecked(), wasMonostable) &&
            CrossCheckOutput(n, CrossCheckKind::Bistable) != 0) {
            out.monostable->setChecked(true);
            return;
        }
        out.time->setEnabled(false);
        StoreModes(n);
    });
}

void OutputsPage::MonostableClicked(int n) {
    notifier_.Change(QStringLiteral("Tryb wyjścia %1").arg(n), [&] {
        // Choosing monostable needs no check: the pulse time becomes editable and the mode is
        // stored.
        outputs_[n - 1].time->setEnabled(true);
        StoreModes(n);
    });
}

void OutputsPage::LimitTimeField(int n) {
    QLineEdit *time = outputs_[n - 1].time;
    // isModified is true only after the user edits the field following the last setText. So a time
    // printed from the record is not rewritten when the user leaves the field, and the setText
    // here clears the flag again.
    if (time->isModified()) {
        time->setText(QString::fromStdString(LimitOutputTime(Latin(time))));
        StoreOutputTime(n);
    }
}

void OutputsPage::StoreOutputTime(int n) {
    QLineEdit *time = outputs_[n - 1].time;
    // OutputTimeOf parses the field's text when the step runs, so the value stored is the text at
    // that moment.
    notifier_.Change(
        QStringLiteral("Czas wyjścia %1").arg(n),
        [this, n, time] { config_.SetOutputTime(n - 1, OutputTimeOf(Latin(time))); }, time);
}

void OutputsPage::StoreInput(int k, QWidget *control) {
    const InputControls &in = inputs_[k - 1];
    // Time edits and level clicks are separate steps with their own captions.
    if (control == in.time) {
        notifier_.Change(
            QStringLiteral("Czas wejścia %1").arg(k),
            [this, k, &in] { config_.SetInputTime(k - 1, StoredInputTime(Latin(in.time))); },
            control);
        return;
    }
    // in.level[0] is passed as the control whichever of the two level buttons was clicked.
    notifier_.Change(
        QStringLiteral("Wejście %1").arg(k),
        [this, k, &in] {
            // Starts from the buttons the record implies for every input and replaces only input
            // k, so the other inputs keep their stored levels. The old level word is passed along
            // as well.
            std::array<int, kInputs> buttons{};
            for (int i = 1; i <= kInputs; ++i) {
                buttons[i - 1] = InputLevelButton(config_.inputLevels, i - 1);
            }
            buttons[k - 1] = in.level[1]->isChecked() ? 1 : 0;
            config_.SetInputType(InputLevelsOf(buttons, config_.inputLevels));
        },
        in.level[0]);
}

bool OutputsPage::CommitEditor() {
    // Clamps every output time before a save; the result is always true.
    for (int n = 1; n <= kOutputs; ++n) {
        LimitTimeField(n);
    }
    return true;
}

void OutputsPage::GatherRecord() {
    CommitEditor();
    // Unlike the single stores, this writes every control and announces nothing.
    for (int n = 1; n <= kOutputs; ++n) {
        config_.SetOutputTime(n - 1, OutputTimeOf(Latin(outputs_[n - 1].time)));
        StoreOutputState(config_, n - 1, StateOf(n));
    }
    std::array<int, kInputs> buttons{};
    for (int k = 1; k <= kInputs; ++k) {
        // Here every input's level comes from its buttons, not from the record.
        buttons[k - 1] = inputs_[k - 1].level[1]->isChecked() ? 1 : 0;
        config_.SetInputTime(k - 1, StoredInputTime(Latin(inputs_[k - 1].time)));
    }
    config_.SetInputType(InputLevelsOf(buttons, config_.inputLevels));
}

void OutputsPage::ApplyInput1Enabling() {
    // Only input 1 depends on the alarm flags. Its label, both level buttons, time field, caption
    // and unit all follow that one flag.
    const bool enabled = AlarmEnablingOf(config_.alarmFlags).input1;
    InputControls &in = inputs_[0];
    for (QWidget *w :
         {static_cast<QWidget *>(in.label), static_cast<QWidget *>(in.level[0]),
          static_cast<QWidget *>(in.level[1]), static_cast<QWidget *>(in.time),
          static_cast<QWidget *>(in.timeCaption), static_cast<QWidget *>(in.timeUnit)}) {
        w->setEnabled(enabled);
    }
}

} // namespace zrk71
