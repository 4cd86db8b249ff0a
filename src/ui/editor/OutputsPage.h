// The page "OUT/IN": the four switched outputs (enabled, bistable or
// monostable, pulse time) and the six inputs (active level, time). Turning an
// output off or making it bistable is checked against the events that use it.
#pragma once

#include "core/config/Class_zrk71_v100.h"
#include "core/editor/OutputsInputs.h"
#include "ui/common/SettingsPage.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zrk71 {

class Prompter;

class OutputsPage : public QWidget, public SettingsPage {
    Q_OBJECT
  public:
    explicit OutputsPage(const PageContext &context, QWidget *parent = nullptr);

    QWidget *PageWidget() override { return this; }
    // PrintOutputs, PrintInputType, PrintInputTime and the state of input 1.
    void ShowRecord() override;
    // A new configuration starts with every output off (ResetOutputs).
    void NewConfigurationShown() override { ResetOutputs(); }
    void GatherRecord() override;
    // Ends the editing of a pulse time field: its limit rule applies.
    bool CommitEditor() override;

    void PrintOutputs();
    void PrintInputType();
    void PrintInputTime();
    // Every output off, bistable, its time field disabled.
    void ResetOutputs();
    // Output n (1-4): both mode buttons enabled or not, "Bistabilne" selected
    // and the time field disabled.
    void SetOutputRadios(int n, bool enabled);
    // Asks about the events that use output n (1-4); 0 to go on, -1 when the
    // user declines.
    int CrossCheckOutput(int n, CrossCheckKind kind);

    // Controls by number: outputs n = 1-4, inputs k = 1-6.
    QCheckBox *cbOut(int n) const { return outputs_[n - 1].box; }
    QRadioButton *rbOutB(int n) const { return outputs_[n - 1].bistable; }
    QRadioButton *rbOutM(int n) const { return outputs_[n - 1].monostable; }
    QLineEdit *meOut(int n) const { return outputs_[n - 1].time; }
    QLabel *lblIN(int k) const { return inputs_[k - 1].label; }
    QRadioButton *rbIN(int k, int button) const { return inputs_[k - 1].level[button]; }
    QLineEdit *edit(int k) const { return inputs_[k - 1].time; }

  private:
    struct OutputControls {
        QCheckBox *box = nullptr;
        QRadioButton *bistable = nullptr;
        QRadioButton *monostable = nullptr;
        QLineEdit *time = nullptr;
    };
    struct InputControls {
        QLabel *label = nullptr;
        std::array<QRadioButton *, 2> level{};
        QLineEdit *time = nullptr;
        QLabel *timeCaption = nullptr;
        QLabel *timeUnit = nullptr;
    };

    void BoxClicked(int n);
    void BistableClicked(int n);
    void MonostableClicked(int n);
    OutputState StateOf(int n) const;
    // The mode buttons and the time field of output n as its state says.
    void ApplyEnabling(int n);
    // The controls' state of output n goes into the record at once, so that
    // the event page shows which outputs events may switch.
    void StoreModes(int n);
    // The pulse time of output n: limited when its editing ends, then stored.
    // Every keystroke is stored too; those of one field in a row are one
    // undoable step.
    void LimitTimeField(int n);
    void StoreOutputTime(int n);
    // Input k's level and time into the record; control: the one the user changed.
    void StoreInput(int k, QWidget *control);
    // Input 1 is used by the temperature measurement while that is on.
    void ApplyInput1Enabling();

    TerminalConfig &config_;
    Prompter &prompter_;
    RecordNotifier &notifier_;
    std::array<OutputControls, kOutputs> outputs_{};
    std::array<InputControls, kInputs> inputs_{};
};

} // namespace zrk71
