// The page "Alarmy": temperature measurement with its thresholds, alarm ends
// and hysteresis, the supply-voltage check, and the 16 alarm numbers chosen
// from the phone book through pick lists laid over the grid.
#pragma once

#include "core/config/Class_zrk71_v100.h"
#include "core/editor/PhoneBook.h"
#include "ui/common/SettingsPage.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace zrk71 {

class GridEditors;
class GridView;
class PickList;
class Prompter;
class RecordTableModel;

class AlarmsPage : public QWidget, public SettingsPage {
    Q_OBJECT
  public:
    explicit AlarmsPage(const PageContext &context, QWidget *parent = nullptr);

    QWidget *PageWidget() override { return this; }
    // PrintAlarms, then the enabling rules.
    void ShowRecord() override;
    void NewConfigurationShown() override { ApplyAlarmEnabling(); }
    void GatherRecord() override;
    void ClearSelection() override { UnselectGrid(); }
    void FillPickLists(const PickLists &lists) override;
    // Ends the editing of a threshold or hysteresis field: its limit rule applies.
    bool CommitEditor() override;

    void PrintAlarms();
    // Shows the 16 rows of the alarm grid again.
    void PrintAlarmRows();
    // Enables the limit fields and boxes that the ticked alarm boxes call for.
    void ApplyAlarmEnabling();
    // Opens the pick list of the current cell.
    void EditAlarm();
    // The grid's row fromRow was dragged to toRow.
    void RowMoved(int fromRow, int toRow);
    void DeleteSelection();
    void UnselectGrid();

    QCheckBox *cbTempEn() const { return checks_[0]; }
    QCheckBox *cbTempMin() const { return checks_[1]; }
    QCheckBox *cbTempMinEnd() const { return checks_[2]; }
    QCheckBox *cbTempMax() const { return checks_[3]; }
    QCheckBox *cbTempMaxEnd() const { return checks_[4]; }
    QCheckBox *cbVoltEn() const { return checks_[5]; }
    QCheckBox *cbLowVoltage() const { return checks_[6]; }
    QCheckBox *cbLowVoltageEnd() const { return checks_[7]; }
    // The eight boxes in the order of the alarmFlags bits.
    QCheckBox *check(int bit) const { return checks_[bit]; }
    QLineEdit *eTempMin() const { return eTempMin_; }
    QLineEdit *eTempMax() const { return eTempMax_; }
    QLineEdit *eHisterMin() const { return eHisterMin_; }
    QLineEdit *eHisterMax() const { return eHisterMax_; }
    GridView *sgAlarmNr() const { return sgAlarmNr_; }
    PickList *cbAlPhones() const { return cbAlPhones_; }
    PickList *cbAlUsers() const { return cbAlUsers_; }

  private:
    void CheckClicked(int bit);
    QWidget *ChooseEditor(int slot, int column);
    bool StorePick(int slot, int column, const QVariant &picked);
    std::uint8_t CheckMarks() const;
    void Announce(unsigned parts);
    // A threshold or hysteresis field: limited when its editing ends, then
    // stored. Every keystroke is stored too; those of one field in a row are
    // one undoable step.
    void LimitField(QLineEdit *field, std::string (*limit)(std::string_view));
    void StoreField(QLineEdit *field);

    TerminalConfig &config_;
    Prompter &prompter_;
    RecordNotifier &notifier_;
    PickLists lists_;

    std::array<QCheckBox *, 8> checks_{};
    QLineEdit *eTempMin_ = nullptr;
    QLineEdit *eTempMax_ = nullptr;
    QLineEdit *eHisterMin_ = nullptr;
    QLineEdit *eHisterMax_ = nullptr;
    // The units and signs beside the threshold and hysteresis fields.
    QLabel *tempMinUnit_ = nullptr;
    QLabel *histerMinUnit_ = nullptr;
    QLabel *tempMaxUnit_ = nullptr;
    QLabel *histerMaxUnit_ = nullptr;
    QLabel *histerMinSign_ = nullptr;
    QLabel *histerMaxSign_ = nullptr;
    RecordTableModel *alarmRows_ = nullptr;
    GridView *sgAlarmNr_ = nullptr;
    GridEditors *editors_ = nullptr;
    PickList *cbAlPhones_ = nullptr;
    PickList *cbAlUsers_ = nullptr;
    bool announcing_ = false; // our own notification comes back
};

} // namespace zrk71
