/*
 * Builds the general settings page and keeps its controls and the terminal record in step in both
 * directions. ShowGeneralSettings copies the record into the controls and first resets
 * out-of-range list values in the record itself. Each user edit goes through StoreField, which
 * wraps one record write in a notifier Change named after the field's label. Gather writes every
 * field at once. The SMS centre is a masked "+48" field paired with an operator list: its first
 * four items are the numbers in kSmsCentrePresets and lock the field, while the fifth frees it.
 * The COM port list is rebuilt from the ports present each time it opens, with USB adapters
 * appended after the fixed COM items.
 */
#include "ui/editor/GeneralSettingsTab.h"

#include "serial/Class_rs232.h"
#include "serial/PortList.h"
#include "ui/common/ControlNames.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

#include <cstring>
#include <functional>
#include <iterator>

namespace zrk71 {

namespace {

// The port list: filled again from the ports present whenever it is opened.
class PortCombo : public QComboBox {
  public:
    using QComboBox::QComboBox;
    // Called with no arguments just before the popup opens; while it is left empty, the popup
    // simply opens on the items already there.
    std::function<void()> beforeOpening;
    void showPopup() override {
        if (beforeOpening) {
            beforeOpening();
        }
        QComboBox::showPopup();
    }
};

// "/dev/ttyS0" or, when the port is present and tells more, with its details
// on a second line.
QString PortTip(const QString &device, const QList<RS232_v100::PortInfo> &present) {
    // The tip depends only on the device path. A device that is not in the present list, or whose
    // details are empty, gets the bare path.
    for (const RS232_v100::PortInfo &port : present) {
        if (port.device == device) {
            const QString details = RS232_v100::PortDetails(port);
            return details.isEmpty() ? device : device + QLatin1Char('\n') + details;
        }
    }
    return device;
}

// The record stores a list's current index, so the order of items given here is the order of the
// stored values.
QComboBox *MakeList(const QString &name, const QStringList &items, QWidget *parent) {
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

// A four-digit code field: the user types digits only; a stored value that is
// not four digits (the "????" PIN of a new configuration) is shown as it is,
// so that the checks before saving catch it.
QLineEdit *MakeCodeEdit(const QString &name, QWidget *parent) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(4);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edit));
    edit->setFixedWidth(60);
    return edit;
}

} // namespace

GeneralSettingsTab::GeneralSettingsTab(const PageContext &context, QWidget *parent)
    : QWidget(parent), config_(context.config), notifier_(context.notifier) {
    setObjectName(QStringLiteral("tsOgolne"));

    meCSMS_ = new QLineEdit(this);
    meCSMS_->setObjectName(QStringLiteral("meCSMS"));
    // The mask fixes the "+48" prefix and then takes up to nine digits, with a space standing for
    // each digit not yet typed; SmsCentreText trims those spaces.
    meCSMS_->setInputMask(QStringLiteral("+48000000000; "));
    meCSMS_->setFixedWidth(110);
    cbCSMS_ = MakeList(QStringLiteral("cbCSMS"),
                       {QStringLiteral("T-MOBILE"), QStringLiteral("PLUS"),
                        QStringLiteral("ORANGE\\NJU M."), QStringLiteral("PLAY\\VIRGIN M."),
                        QStringLiteral("inny")},
                       this);
    meCodeIO_ = MakeCodeEdit(QStringLiteral("meCodeIO"), this);
    cbSIM_ = MakeList(QStringLiteral("cbSIM"),
                      {QStringLiteral("ABONAMENT"), QStringLiteral("PREPAID - POP"),
                       QStringLiteral("PREPAID - SIMPLUS"), QStringLiteral("PREPAID - TAK TAK"),
                       QStringLiteral("PREPAID - HEYAH"), QStringLiteral("PREPAID - SAMI SWOI"),
                       QStringLiteral("PREPAID - PLAY"), QStringLiteral("PREPAID - VIRGIN MOBILE"),
                       QStringLiteral("PREPAID - NJU MOBILE")},
                      this);
    cbNetLog_ =
        MakeList(QStringLiteral("cbNetLog"),
                 {QStringLiteral("Automatycznie"), QStringLiteral("Orange"), QStringLiteral("Plus"),
                  QStringLiteral("T-Mobile"), QStringLiteral("Play")},
                 this);
    meCodePIN_ = MakeCodeEdit(QStringLiteral("meCodePIN"), this);
    QStringList clip;
    // Eleven items, 10 to 60 seconds in steps of 5, so item i means 5*i+10 seconds. Gather and
    // StoreField write that value, and ShowGeneralSettings inverts it.
    for (int s = 10; s <= 60; s += 5) {
        clip << QStringLiteral("%1 sekund").arg(s);
    }
    cbCLIP_ = MakeList(QStringLiteral("cbCLIP"), clip, this);

    auto *portCombo = new PortCombo(this);
    portCombo->setObjectName(QStringLiteral("cbPort"));
    // Item n-1 is COM n, so PortNumber (index+1) gives n. Each tip holds the device path that port
    // number maps to.
    for (int n = 1; n <= RS232_v100::kComPorts; ++n) {
        portCombo->addItem(QStringLiteral("COM %1").arg(n));
        portCombo->setItemData(n - 1, RS232_v100::DeviceForPort(n), Qt::ToolTipRole);
    }
    // The list is refreshed only when the user opens it, so a port plugged in later appears at the
    // next opening.
    portCombo->beforeOpening = [this] { ShowPortsPresent(); };
    cbPort_ = portCombo;
    cableMedium_ = new QRadioButton(QStringLiteral("TEKO-8"), this);
    cableMedium_->setObjectName(QStringLiteral("RadioButton1"));
    gsmMedium_ = new QRadioButton(QStringLiteral("Sieć GSM"), this);
    gsmMedium_->setObjectName(QStringLiteral("RadioButton2"));
    auto *mediumGroup = new QButtonGroup(this);
    mediumGroup->addButton(cableMedium_, 0);
    mediumGroup->addButton(gsmMedium_, 1);
    lblGSMDelay_ = new QLabel(QStringLiteral("Opóźnienie GSM"), this);
    lblGSMDelay_->setObjectName(QStringLiteral("lblGSMDelay"));
    QStringList delays;
    // 21 items from "1,0 sek" to "3,0 sek". t counts tenths of a second and is split into its
    // whole and tenth digits, so item i means i+10 tenths, which is what GsmDelay returns.
    for (int t = 10; t <= 30; ++t) {
        delays << QStringLiteral("%1,%2 sek").arg(QString::number(t / 10), QString::number(t % 10));
    }
    cbGSMDelay_ = MakeList(QStringLiteral("cbGSMDelay"), delays, this);
    // Index 20 is the last item, "3,0 sek", so a new page starts at the longest delay.
    cbGSMDelay_->setCurrentIndex(20);
    cbOdczytKontrolny_ = new QCheckBox(QStringLiteral("Odczyt kontrolny po wysłaniu"), this);
    cbOdczytKontrolny_->setObjectName(QStringLiteral("cbOdczytKontrolny"));
    cbOdczytKontrolny_->setToolTip(
        QStringLiteral("Po wysłaniu konfiguracja jest odczytywana z terminala i porównywana z "
                       "wysłaną."));

    // Terminal settings on the left, the program's transfer settings on the right.
    auto *terminal = new QGroupBox(QStringLiteral("Ustawienia modułu"), this);
    auto *form = new QGridLayout(terminal);
    int row = 0;
    // row is captured by reference, so each call puts its label, field and optional extra control
    // on the next grid row. The label becomes the field's buddy, so the label's shortcut focuses
    // the field.
    auto addRow = [&](const QString &label, QWidget *field, QWidget *extra = nullptr) {
        auto *caption = new QLabel(label, terminal);
        caption->setBuddy(field);
        form->addWidget(caption, row, 0);
        form->addWidget(field, row, 1);
        if (extra != nullptr) {
            form->addWidget(extra, row, 2);
        }
        ++row;
    };
    addRow(QStringLiteral("Nr Centrum SMS"), meCSMS_, cbCSMS_);
    addRow(QStringLiteral("PIN"), meCodePIN_);
    addRow(QStringLiteral("Kod dostępu"), meCodeIO_);
    addRow(QStringLiteral("Dł. dzwonienia [CLIP]"), cbCLIP_);
    addRow(QStringLiteral("Rodzaj karty SIM"), cbSIM_);
    addRow(QStringLiteral("Preferowana sieć do logowania"), cbNetLog_);
    // Column 3 and the row after the last field take all the spare space, which keeps the fields
    // packed at the top left.
    form->setColumnStretch(3, 1);
    form->setRowStretch(row, 1);

    auto *program = new QGroupBox(QStringLiteral("Komunikacja"), this);
    auto *pform = new QGridLayout(program);
    auto *portCaption = new QLabel(QStringLiteral("Port COM"), program);
    portCaption->setBuddy(cbPort_);
    pform->addWidget(portCaption, 0, 0);
    pform->addWidget(cbPort_, 0, 1);
    auto *mediumCaption = new QLabel(QStringLiteral("Medium transm."), program);
    mediumCaption->setBuddy(cableMedium_);
    pform->addWidget(mediumCaption, 1, 0);
    pform->addWidget(cableMedium_, 1, 1);
    pform->addWidget(gsmMedium_, 2, 1);
    pform->addWidget(lblGSMDelay_, 3, 0);
    pform->addWidget(cbGSMDelay_, 3, 1);
    pform->addWidget(cbOdczytKontrolny_, 4, 0, 1, 2);
    pform->setRowStretch(5, 1);

    form->setVerticalSpacing(2);
    pform->setVerticalSpacing(2);
    lblGSMDelay_->setBuddy(cbGSMDelay_);

    // Named by their rows, not by their groups; the operator list has no
    // label of its own.
    NameControl(cbCSMS_, QStringLiteral("Nr Centrum SMS – operator"));
    NameControl(cableMedium_, QStringLiteral("Medium transm.: TEKO-8"));
    NameControl(gsmMedium_, QStringLiteral("Medium transm.: Sieć GSM"));
    // Tab follows the layout: the module's settings row by row, then the
    // program's.
    QWidget *order[] = {meCSMS_,      cbCSMS_,    meCodePIN_,  meCodeIO_,
                        cbCLIP_,      cbSIM_,     cbNetLog_,   cbPort_,
                        cableMedium_, gsmMedium_, cbGSMDelay_, cbOdczytKontrolny_};
    // Each call links one control to the next, so the tab chain runs in array order, starting at
    // meCSMS.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(terminal, 3);
    layout->addWidget(program, 2);

    // Connected before the store below, and Qt calls slots in connection order. So the chosen
    // preset's number is already in meCSMS when StoreField reads it.
    connect(cbCSMS_, &QComboBox::activated, this, &GeneralSettingsTab::SelectSmsCentre);
    // Every field goes into the record as it changes, one undoable step per
    // field changed in a row.
    connect(cbCSMS_, &QComboBox::activated, this, [this] { StoreField(meCSMS_); });
    // textEdited fires only when the user types, not on setText, so showing a record does not
    // write it back.
    for (QLineEdit *field : {meCSMS_, meCodePIN_, meCodeIO_}) {
        connect(field, &QLineEdit::textEdited, this, [this, field] { StoreField(field); });
    }
    // activated, unlike currentIndexChanged, fires only for a choice the user makes, so setting
    // the index from the record stores nothing.
    for (QComboBox *list : {cbCLIP_, cbSIM_, cbNetLog_}) {
        connect(list, &QComboBox::activated, this, [this, list] { StoreField(list); });
    }
    // The medium is not part of the record. A click only updates the delay controls and tells
    // listeners through mediumChanged.
    connect(cableMedium_, &QRadioButton::clicked, this, [this] {
        ApplyMedium();
        emit mediumChanged(Medium::Cable);
    });
    connect(gsmMedium_, &QRadioButton::clicked, this, [this] {
        ApplyMedium();
        emit mediumChanged(Medium::Gsm);
    });
    // The page starts on the cable medium with the GSM delay disabled. setChecked emits no clicked
    // signal, so no mediumChanged is sent here.
    cableMedium_->setChecked(true);
    ApplyMedium();
}

void GeneralSettingsTab::ShowRecord() {
    // Finds the nearest ancestor that is a QTabWidget, or null if there is none.
    // ShowGeneralSettings gives it the focus when the centre is not a preset, which takes the
    // focus off the freed SMS field.
    QWidget *tabs = parentWidget();
    while (tabs != nullptr && qobject_cast<QTabWidget *>(tabs) == nullptr) {
        tabs = tabs->parentWidget();
    }
    ShowGeneralSettings(config_, tabs);
}

QWidget *GeneralSettingsTab::FieldControl(SettingsField field) {
    // Only the three text fields map to a control; any other value gives null.
    switch (field) {
    case SettingsField::SmsCentre:
        return meCSMS_;
    case SettingsField::Pin:
        return meCodePIN_;
    case SettingsField::IoCode:
        return meCodeIO_;
    case SettingsField::None:
        break;
    }
    return nullptr;
}

void GeneralSettingsTab::Gather(TerminalConfig &config) const {
    // Every field is written whether or not it changed, and the valid marker is set to 1 on each
    // gather.
    config.SetPin(PinText().toLatin1().constData());
    config.SetIoCode(IoCodeText().toLatin1().constData());
    config.clipTime = static_cast<std::uint8_t>(5 * cbCLIP_->currentIndex() + 10);
    config.simType = static_cast<std::uint8_t>(cbSIM_->currentIndex());
    config.SetSmsCentre(SmsCentreText().toLatin1().constData());
    config.SetValidMarker(1);
    config.preferredNetwork = static_cast<std::uint8_t>(cbNetLog_->currentIndex());
}

void GeneralSettingsTab::StoreField(QWidget *field) {
    // Named as the field's label says.
    QString caption;
    std::function<void()> store;
    // The field is recognised by its identity. A widget not listed here leaves the record
    // untouched and records no change.
    if (field == meCSMS_) {
        caption = QStringLiteral("Nr Centrum SMS");
        store = [this] { config_.SetSmsCentre(SmsCentreText().toLatin1().constData()); };
    } else if (field == meCodePIN_) {
        caption = QStringLiteral("PIN");
        store = [this] { config_.SetPin(PinText().toLatin1().constData()); };
    } else if (field == meCodeIO_) {
        caption = QStringLiteral("Kod dostępu");
        store = [this] { config_.SetIoCode(IoCodeText().toLatin1().constData()); };
    } else if (field == cbCLIP_) {
        caption = QStringLiteral("Dł. dzwonienia [CLIP]");
        store = [this] {
            config_.clipTime = static_cast<std::uint8_t>(5 * cbCLIP_->currentIndex() + 10);
        };
    } else if (field == cbSIM_) {
        caption = QStringLiteral("Rodzaj karty SIM");
        store = [this] { config_.simType = static_cast<std::uint8_t>(cbSIM_->currentIndex()); };
    } else if (field == cbNetLog_) {
        caption = QStringLiteral("Preferowana sieć do logowania");
        store = [this] {
            config_.preferredNetwork = static_cast<std::uint8_t>(cbNetLog_->currentIndex());
        };
    } else {
        return;
    }
    // The store lambdas capture only this and read their control when they run, so they store the
    // control's value at that moment.
    notifier_.Change(caption, store, field);
}

void GeneralSettingsTab::ShowGeneralSettings(TerminalConfig &config, QWidget *focusTarget) {
    // 4 is the "inny" item. A stored centre that matches none of the four presets, compared as a C
    // string without the "+48" prefix, selects it.
    int preset = 4;
    for (int i = 0; i < 4; ++i) {
        if (std::strcmp(config.SmsCentre(), kSmsCentrePresets[i]) == 0) {
            preset = i;
            break;
        }
    }
    cbCSMS_->setCurrentIndex(preset);
    // For a preset this fills and locks meCSMS. For item 4 it clears, enables and focuses the
    // field, and the stored number is then written back just below.
    SelectSmsCentre(preset);
    if (preset == 4) {
        meCSMS_->setText(QStringLiteral("+48") + QString::fromLatin1(config.SmsCentre()));
        if (focusTarget != nullptr) {
            focusTarget->setFocus();
        }
    }
    // cbNetLog has five items and cbSIM nine, so larger stored values are reset to 0 in the record
    // itself before they are shown.
    if (config.preferredNetwork > 4) {
        config.preferredNetwork = 0;
    }
    cbNetLog_->setCurrentIndex(config.preferredNetwork);
    meCodePIN_->setText(QString::fromLatin1(config.Pin()));
    meCodeIO_->setText(QString::fromLatin1(config.IoCode()));
    if (config.simType > 8) {
        config.simType = 0;
    }
    cbSIM_->setCurrentIndex(config.simType);
    // Inverse of 5*i+10 with truncating division. clipTime 25 gives item 3 and 12 gives item 0 (10
    // s). 5 gives -1 and 255 gives 49, and both fall back to item 0.
    int clip = (static_cast<int>(config.clipTime) - 10) / 5;
    if (clip < 0 || clip > 10) {
        clip = 0;
    }
    cbCLIP_->setCurrentIndex(clip);
}

void GeneralSettingsTab::SelectSmsCentre(int item) {
    // Items 0 to 3 are presets and lock the field. Item 4, or -1 when nothing is selected, frees
    // the field for typing.
    if (item >= 0 && item < 4) {
        meCSMS_->setText(QStringLiteral("+48") + QString::fromLatin1(kSmsCentrePresets[item]));
        meCSMS_->setEnabled(false);
        return;
    }
    meCSMS_->clear();
    meCSMS_->setEnabled(true);
    meCSMS_->setFocus();
    // Position 3 is just after the mask's "+48" prefix, where the first digit goes.
    meCSMS_->setCursorPosition(3);
}

QString GeneralSettingsTab::SmsCentreText() const {
    QString text = meCSMS_->text();
    // Yields the number in the form the record stores, with the prefix removed and the surrounding
    // spaces trimmed. A field holding only the prefix yields an empty string.
    if (text.startsWith(QStringLiteral("+48"))) {
        text.remove(0, 3);
    }
    return text.trimmed();
}

QString GeneralSettingsTab::PinText() const { return meCodePIN_->text(); }
QString GeneralSettingsTab::IoCodeText() const { return meCodeIO_->text(); }
int GeneralSettingsTab::PortNumber() const { return cbPort_->currentIndex() + 1; }

void GeneralSettingsTab::ShowPortsPresent() {
    const QList<RS232_v100::PortInfo> present = RS232_v100::ListPorts();
    const int comPorts = RS232_v100::kComPorts;
    // An adapter item, at index comPorts or above, is remembered by its device path, because its
    // position may differ after the rebuild.
    const QString chosen =
        cbPort_->currentIndex() >= comPorts ? cbPort_->currentData().toString() : QString();
    // The adapters leave the list before their numbers change.
    const int keep = cbPort_->currentIndex() >= comPorts ? 0 : cbPort_->currentIndex();
    cbPort_->setCurrentIndex(keep);
    // Removing the item at index comPorts again and again drops every adapter, leaving only the
    // fixed COM items.
    while (cbPort_->count() > comPorts) {
        cbPort_->removeItem(comPorts);
    }
    for (int n = 1; n <= comPorts; ++n) {
        cbPort_->setItemData(n - 1, PortTip(RS232_v100::DeviceForPort(n), present),
                             Qt::ToolTipRole);
    }
    QStringList adapters;
    for (const RS232_v100::PortInfo &port : present) {
        // Only USB adapters become items. Other ports that are present appear only as details in
        // the COM tips.
        if (!RS232_v100::IsUsbAdapter(port.device)) {
            continue;
        }
        // "FT232R USB UART (/dev/ttyUSB0)"; the rest of the details in the tip.
        cbPort_->addItem(port.description.isEmpty() ? port.device
                                                    : port.description + QStringLiteral(" (") +
                                                          port.device + QLatin1Char(')'),
                         port.device);
        cbPort_->setItemData(cbPort_->count() - 1, PortTip(port.device, present), Qt::ToolTipRole);
        adapters << port.device;
    }
    // The adapters are handed over in item order, so element j matches the item at index
    // comPorts+j, for which PortNumber returns comPorts+j+1.
    RS232_v100::SetAdapterDevices(adapters);
    if (!chosen.isEmpty()) {
        // If the remembered adapter is gone, the choice falls back to COM 1.
        const int again = cbPort_->findData(chosen);
        cbPort_->setCurrentIndex(again >= 0 ? again : 0);
    }
}

// Index 0 gives 10 tenths ("1,0 sek") and index 20 gives 30.
int GeneralSettingsTab::GsmDelay() const { return cbGSMDelay_->currentIndex() + 10; }
bool GeneralSettingsTab::VerifyAfterSend() const { return cbOdczytKontrolny_->isChecked(); }
Medium GeneralSettingsTab::TransferMedium() const {
    return cableMedium_->isChecked() ? Medium::Cable : Medium::Gsm;
}

void GeneralSettingsTab::ApplyMedium() {
    // The delay applies to GSM only, so its label and list are enabled exactly when the cable
    // button is not checked.
    const bool gsm = !cableMedium_->isChecked();
    lblGSMDelay_->setEnabled(gsm);
    cbGSMDelay_->setEnabled(gsm);
}

} // namespace zrk71
