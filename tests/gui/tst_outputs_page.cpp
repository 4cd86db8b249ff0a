// The page "OUT/IN" on its own: the enable and bistable rules with their
// cross-check questions, fills from the record, the input levels and times,
// and the limits of the pulse times when editing ends.
#include "ScriptedPrompter.h"
#include "core/config/ParameterImage.h"
#include "core/editor/Alarms.h"
#include "support/EditorHelpers.h"
#include "ui/editor/OutputsPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace zrk71;
using namespace zrk71::test;

// Lets QList<int> be used as a type in QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// A record whose output n (1-4) is enabled and monostable with the given
// events (list numbers 1-24) switching it.
TerminalConfig UsedOutput(int n, const QList<int> &events) {
    // Output time 30 lies inside the 1-255 range the pulse field enforces, so filling from this
    // record needs no clamping.
    TerminalConfig cfg = DefaultConfig();
    cfg.SetOutputEnabled(n - 1, true);
    cfg.SetOutputMonostable(n - 1, true);
    cfg.SetOutputTime(n - 1, 30);
    for (int e : events) {
        // Output and event numbers are 1-based and the arrays are 0-based, hence n - 1 and e - 1.
        cfg.events[e - 1].outputs[n - 1] = 1;
    }
    return cfg;
}

// The inverse of UsedOutput's loop: returns the 1-based numbers of the events switching output n,
// in ascending order, so results compare directly with the usedBy lists.
QList<int> EventsWith(const TerminalConfig &cfg, int n) {
    QList<int> out;
    for (int e = 0; e < kEvents; ++e) {
        if (cfg.events[e].outputs[n - 1] != 0) {
            out << e + 1;
        }
    }
    return out;
}

} // namespace

// Members are destroyed in reverse order of declaration, so host_ and the page it owns go before
// notifier_, prompter_ and cfg_, which the page was given through PageContext.
class OutputsPageTest : public QObject {
    Q_OBJECT

    TerminalConfig cfg_;
    ScriptedPrompter prompter_;
    std::unique_ptr<RecordNotifier> notifier_;
    std::unique_ptr<QWidget> host_;
    OutputsPage *page_ = nullptr;
    QLineEdit *other_ = nullptr; // somewhere for the focus to go
    // Parts carried by each RecordNotifier::changed signal, in the order received.
    QList<unsigned> announced_;

    // Only cfg_ is refilled and ShowRecord called; the page is not rebuilt. Records are cleared
    // afterwards, so whatever the fill itself asked or announced isn't counted by the checks that
    // follow.
    void Show(const TerminalConfig &cfg) {
        cfg_ = cfg;
        page_->ShowRecord();
        prompter_.Clear();
        announced_.clear();
    }

  private slots:
    void init() {
        prompter_ = ScriptedPrompter();
        notifier_ = std::make_unique<RecordNotifier>();
        host_ = std::make_unique<QWidget>();
        // The page and the spare line edit are children of host_ and are deleted with it.
        auto *layout = new QVBoxLayout(host_.get());
        page_ = new OutputsPage(PageContext{cfg_, prompter_, *notifier_}, host_.get());
        other_ = new QLineEdit(host_.get());
        layout->addWidget(page_);
        layout->addWidget(other_);
        connect(notifier_.get(), &RecordNotifier::changed, this,
                [this](unsigned parts) { announced_ << parts; });
        host_->show();
        // An active window is needed for focus to move when other_ is clicked in the pulse-time
        // test.
        QVERIFY(QTest::qWaitForWindowActive(host_.get()));
        Show(DefaultConfig());
    }
    void cleanup() { host_.reset(); }

    // bistableClick true clicks the bistable button; false unchecks the output box. Used outputs
    // ask: No keeps everything, Yes applies the change and removes the output from its events.
    // Unused outputs ask nothing.
    void crossCheck_data() {
        QTest::addColumn<bool>("bistableClick"); // else the box is unchecked
        QTest::addColumn<int>("output");
        QTest::addColumn<QList<int>>("usedBy");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("boxChecked");
        QTest::addColumn<bool>("monostable");
        QTest::addColumn<QList<int>>("usersAfter");

        // The events listed are the row's usedBy numbers joined by commas, with CR LF line breaks
        // and tabs the test expects exactly.
        const QString off =
            QStringLiteral("Wyjście nie będzie reagowało na zdarzenia:\r\n1,3\r\n\t  Czy chcesz je "
                           "wyłączyć ?");
        const QString bistable =
            QStringLiteral("Przełączenie na tryb pracy bistabilny spowoduje brak reakcji na "
                           "zdarzenia:\r\n2,5,19\r\n\t\t  Czy na pewno przełączyć ?");
        QTest::newRow("off, No") << false << 1 << QList<int>{1, 3} << int(QMessageBox::No) << off
                                 << true << true << QList<int>{1, 3};
        QTest::newRow("off, Yes") << false << 1 << QList<int>{1, 3} << int(QMessageBox::Yes) << off
                                  << false << false << QList<int>{};
        QTest::newRow("off, unused")
            << false << 4 << QList<int>{} << 0 << QString() << false << false << QList<int>{};
        QTest::newRow("bistable, No") << true << 2 << QList<int>{2, 5, 19} << int(QMessageBox::No)
                                      << bistable << true << true << QList<int>{2, 5, 19};
        QTest::newRow("bistable, Yes") << true << 2 << QList<int>{2, 5, 19} << int(QMessageBox::Yes)
                                       << bistable << true << false << QList<int>{};
        QTest::newRow("bistable, unused")
            << true << 3 << QList<int>{} << 0 << QString() << true << false << QList<int>{};
    }
    void crossCheck() {
        QFETCH(bool, bistableClick);
        QFETCH(int, output);
        QFETCH(QList<int>, usedBy);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(bool, boxChecked);
        QFETCH(bool, monostable);
        QFETCH(QList<int>, usersAfter);

        Show(UsedOutput(output, usedBy));
        QVERIFY(page_->cbOut(output)->isChecked());
        QVERIFY(page_->rbOutM(output)->isChecked());
        QVERIFY(page_->meOut(output)->isEnabled());
        // Rows with answer 0 never consume it, because no question is asked.
        prompter_.answers << static_cast<QMessageBox::StandardButton>(answer);
        // Both operands are cast to QAbstractButton * so the conditional has one common type.
        ClickIndicator(bistableClick ? static_cast<QAbstractButton *>(page_->rbOutB(output))
                                     : static_cast<QAbstractButton *>(page_->cbOut(output)));

        if (question.isEmpty()) {
            QVERIFY(prompter_.shown.isEmpty());
        } else {
            QCOMPARE(prompter_.shown.size(), 1);
            const MessageBoxSpec &box = prompter_.shown.first().request;
            QCOMPARE(box.caption, QStringLiteral("UWAGA!"));
            QCOMPARE(box.text, question);
            QCOMPARE(box.icon, QMessageBox::NoIcon);
            QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        }
        QCOMPARE(page_->cbOut(output)->isChecked(), boxChecked);
        QCOMPARE(page_->rbOutM(output)->isChecked(), monostable);
        QCOMPARE(page_->rbOutB(output)->isChecked(), !monostable);
        // The bistable button is enabled only while the output is enabled, and the pulse field
        // only while the output is enabled and monostable.
        QCOMPARE(page_->rbOutB(output)->isEnabled(), boxChecked);
        QCOMPARE(page_->meOut(output)->isEnabled(), boxChecked && monostable);
        QCOMPARE(EventsWith(cfg_, output), usersAfter);
        // The record's modes follow at once; the event page reads them.
        QCOMPARE(cfg_.OutputEnabled(output - 1), boxChecked);
        QCOMPARE(cfg_.OutputMonostable(output - 1), monostable);
        // Something must be announced unless the output ended as it started, enabled and
        // monostable, as in the No rows.
        QVERIFY(!announced_.isEmpty() || (boxChecked && monostable));
    }

    void newlyEnabledOutputStartsBistableUntilMonostableIsChosen() {
        QVERIFY(!page_->rbOutB(2)->isEnabled());
        ClickIndicator(page_->cbOut(2));
        QVERIFY(page_->cbOut(2)->isChecked());
        QVERIFY(page_->rbOutB(2)->isChecked());
        QVERIFY(page_->rbOutB(2)->isEnabled() && page_->rbOutM(2)->isEnabled());
        QVERIFY(!page_->meOut(2)->isEnabled());
        ClickIndicator(page_->rbOutM(2));
        QVERIFY(page_->meOut(2)->isEnabled());
        // 0x22 sets bit 1 (output 2 enabled) and bit 5 (output 2 monostable). This is the layout
        // the comment below gives for 0x37, where outputs 1-3 are in the low bits and outputs 1-2
        // in bits 4-5.
        QCOMPARE(int(cfg_.outputModes), 0x22);
        ClickIndicator(page_->rbOutB(2)); // no event uses it
        QVERIFY(!page_->meOut(2)->isEnabled());
        QVERIFY(prompter_.shown.isEmpty());
        QVERIFY(announced_.contains(unsigned(kPartOutputs)));
    }

    void fillFromAConsistentRecordAsksNothingAndGathersTheSame() {
        // Outputs 1 and 2 enabled monostable and used; 3 enabled bistable; 4 off.
        TerminalConfig cfg = UsedOutput(1, {1, 24});
        // 0x37 = bits 0-2 (outputs 1-3 enabled) plus bits 4-5 (outputs 1-2 monostable).
        cfg.outputModes = 0x37;
        // Event 10 switches output 2, so output 2 is also in use.
        cfg.events[9].outputs[1] = 1;
        cfg.outputTimes[0] = 255;
        cfg.outputTimes[1] = 1;
        cfg.outputTimes[3] = 0; // outside the field's range, shown as it is
        // 0x2A selects the second button of inputs 2, 4 and 6, the same bit rule as in
        // inputLevels0x05.
        cfg.inputLevels = 0x2A;
        cfg.inputTimes[0] = 50;
        cfg.inputTimes[5] = 30000;
        Show(cfg);
        // A second fill over widgets that are already filled must not ask anything either.
        page_->ShowRecord();
        QVERIFY(prompter_.shown.isEmpty());
        const bool checked[4] = {true, true, true, false};
        const bool mono[4] = {true, true, false, false};
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(page_->cbOut(n)->isChecked(), checked[n - 1]);
            QCOMPARE(page_->rbOutM(n)->isChecked(), mono[n - 1]);
            QCOMPARE(page_->rbOutM(n)->isEnabled(), checked[n - 1]);
            QCOMPARE(page_->meOut(n)->isEnabled(), checked[n - 1] && mono[n - 1]);
        }
        QCOMPARE(page_->meOut(1)->text(), QStringLiteral("255"));
        QCOMPARE(page_->meOut(4)->text(), QStringLiteral("0"));
        // Input times are stored doubled: the stored 30000 shows as 15000.
        QCOMPARE(page_->edit(6)->text(), QStringLiteral("15000"));

        ParameterImage before{};
        PackImage(cfg_, before);
        page_->GatherRecord();
        ParameterImage after{};
        PackImage(cfg_, after);
        // Gathering writes back exactly what was shown, including the 0 in output 4's disabled
        // pulse field, which an enabled field would clamp to 1.
        QVERIFY(before == after);
        QVERIFY(prompter_.shown.isEmpty());
    }

    void inputLevels0x05() {
        TerminalConfig cfg = DefaultConfig();
        cfg.inputLevels = 0x05;
        Show(cfg);
        const QStringList shown = {"aktywne '0'", "aktywne '1'", "aktywne '1'",
                                   "aktywne '0'", "aktywne '0'", "aktywne '0'"};
        // Bit k-1 of inputLevels selects button 1 of input k; 0x05 has bits 0 and 2, so inputs 1
        // and 3. The button captions differ from input to input, so they are checked separately.
        const int button[6] = {1, 0, 1, 0, 0, 0};
        for (int k = 1; k <= 6; ++k) {
            QRadioButton *selected = page_->rbIN(k, button[k - 1]);
            QVERIFY2(selected->isChecked(), qPrintable(QString::number(k)));
            QCOMPARE(selected->text(), shown[k - 1]);
        }
        // A click on a level button changes only its pair and asks nothing.
        const OutputState before = RecordOutputState(cfg_, 0);
        ClickIndicator(page_->rbIN(4, 1));
        QVERIFY(page_->rbIN(4, 1)->isChecked() && !page_->rbIN(4, 0)->isChecked());
        QVERIFY(page_->rbIN(3, 1)->isChecked());
        QCOMPARE(RecordOutputState(cfg_, 0).enabled, before.enabled);
        QVERIFY(prompter_.shown.isEmpty());
        page_->GatherRecord();
        // Selecting input 4's second button adds bit 3: 0x05 | 0x08 = 0x0D.
        QCOMPARE(int(cfg_.inputLevels), 0x0D);
    }

    void inputTimes() {
        QLineEdit *time = page_->edit(2);
        Retype(time, QStringLiteral("25"));
        page_->GatherRecord();
        // The shown 25 is stored doubled, as 50.
        QCOMPARE(cfg_.inputTimes[1], 50);

        // Emptying gives "1", selected, so that typing replaces it.
        Retype(time, QString());
        QCOMPARE(time->text(), QStringLiteral("1"));
        QCOMPARE(time->selectedText(), QStringLiteral("1"));
        // Typing replaces the selected "1"; the letter and minus sign are refused.
        QTest::keyClicks(time, QStringLiteral("7x-"));
        QCOMPARE(time->text(), QStringLiteral("7"));
        QTest::keyClicks(time, QStringLiteral("12345"));
        // The field takes at most four characters: "7" plus "12345" stops at "7123".
        QCOMPARE(time->text(), QStringLiteral("7123"));
    }

    void pulseTimeLimitsApplyWhenEditingEnds_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whileTyping");
        QTest::addColumn<QString>("afterwards");
        // While typing, only non-digits are filtered; when editing ends the value is clamped to
        // 1-255, so 300 becomes 255 and an empty field or 0 becomes 1.
        QTest::newRow("300") << "300"
                             << "300"
                             << "255";
        QTest::newRow("emptied") << ""
                                 << ""
                                 << "1";
        QTest::newRow("0") << "0"
                           << "0"
                           << "1";
        QTest::newRow("25 after emptying") << "25"
                                           << "25"
                                           << "25";
        QTest::newRow("letters") << "1a2"
                                 << "12"
                                 << "12";
    }
    void pulseTimeLimitsApplyWhenEditingEnds() {
        QFETCH(QString, typed);
        QFETCH(QString, whileTyping);
        QFETCH(QString, afterwards);
        Show(UsedOutput(1, {}));
        QLineEdit *time = page_->meOut(1);
        // Each way of ending the edit starts from a fresh fill, so all three must give the same
        // result. The field pointer stays valid because Show doesn't rebuild the page.
        for (const char *how : {"Enter", "focus", "gather"}) {
            Show(UsedOutput(1, {}));
            Retype(time, typed);
            QCOMPARE(time->text(), whileTyping);
            if (qstrcmp(how, "Enter") == 0) {
                QTest::keyClick(time, Qt::Key_Return);
            } else if (qstrcmp(how, "focus") == 0) {
                QTest::mouseClick(other_, Qt::LeftButton);
                QVERIFY(other_->hasFocus());
            } else {
                // Gathering also stores the clamped value in the record.
                page_->GatherRecord();
                QCOMPARE(int(cfg_.outputTimes[0]), afterwards.toInt());
            }
            QCOMPARE(time->text(), afterwards);
        }
    }

    void input1FollowsTheTemperatureMeasurement() {
        QVERIFY(page_->edit(1)->isEnabled());
        cfg_.alarmFlags = kTempEn;
        // Setting the temperature flag and announcing the alarms part disables the label, both
        // level buttons and the time of input 1 only.
        notifier_->Announce(kPartAlarms);
        for (QWidget *w :
             {static_cast<QWidget *>(page_->lblIN(1)), static_cast<QWidget *>(page_->rbIN(1, 0)),
              static_cast<QWidget *>(page_->rbIN(1, 1)), static_cast<QWidget *>(page_->edit(1))}) {
            QVERIFY(!w->isEnabled());
        }
        QVERIFY(page_->edit(2)->isEnabled());
        // Disabled, the values are still gathered.
        TerminalConfig cfg = DefaultConfig();
        cfg.alarmFlags = kTempEn;
        cfg.inputTimes[0] = 40;
        cfg.inputLevels = 0x01;
        Show(cfg);
        QVERIFY(!page_->edit(1)->isEnabled());
        // Input 1 is disabled, yet its stored time and level are gathered back unchanged.
        page_->GatherRecord();
        QCOMPARE(cfg_.inputTimes[0], 40);
        QCOMPARE(int(cfg_.inputLevels), 0x01);
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot, with init and cleanup around
// each.
QTEST_MAIN(OutputsPageTest)
#include "tst_outputs_page.moc"
