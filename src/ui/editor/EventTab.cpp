/*
 * Shows the event list with a mark per event, the entry grid of the selected event, that event's
 * output boxes and two context menus, and sends each edit into config_. Selecting an event calls
 * PrintEvent, which sets shownEvent_ and reprints the model; the model then reads every cell back
 * through EntryText. Cell edits go through pick lists laid over the grid: ChooseEditor picks the
 * list, and the model's writer hands the picked value to StorePick. Each method that changes
 * config_ does so inside notifier_.Change under a caption. The notifier's changed signal brings
 * the tab back through Refresh.
 */
#include "ui/editor/EventTab.h"

#include "ui/common/ControlNames.h"
#include "ui/common/GridKit.h"
#include "ui/common/Prompter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zrk71 {

namespace {

constexpr int kRowHeight = 20;
// The list item's mark is also kept as data in this role, so PrintEventMarks can skip icons that
// need no change and IsMarked can read marks without recomputing them.
constexpr int kMarkRole = Qt::UserRole; // list item: 1 when the event has data

// ImageList1: image 0 for an event without data, image 1 for one with data.
QIcon MarkIcon(bool hasData) {
    // Transparent fill, so only the drawn circle shows on the list's background.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hasData) {
        painter.setPen(QPen(QColor(0, 110, 0), 1));
        painter.setBrush(QColor(40, 170, 40));
        painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        painter.setPen(QPen(Qt::white, 2));
        painter.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(7.5, 10.5), QPointF(11, 5.5)}));
    } else {
        painter.setPen(QPen(QColor(140, 140, 140), 1));
        painter.setBrush(QColor(235, 235, 235));
        painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    }
    return QIcon(pixmap);
}

} // namespace

EventTab::EventTab(const PageContext &context, QWidget *parent)
    : QWidget(parent), config_(context.config), prompter_(context.prompter),
      notifier_(context.notifier) {
    setObjectName(QStringLiteral("tsZdarzenia"));
    lvZdarzenia_ = new QListWidget(this);
    lvZdarzenia_->setObjectName(QStringLiteral("lvZdarzenia"));
    lvZdarzenia_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvZdarzenia_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvZdarzenia_->setIconSize(QSize(16, 16));
    lvZdarzenia_->setFixedWidth(232);
    NameControl(lvZdarzenia_, QStringLiteral("Lista zdarzeń"));
    // Every item starts unmarked with role value 0; the real marks arrive from PrintEventMarks
    // when the page opens or refreshes.
    for (int e = 0; e < kEvents; ++e) {
        auto *item = new QListWidgetItem(MarkIcon(false), QString::fromUtf8(EventCaption(e)));
        item->setData(kMarkRole, 0);
        lvZdarzenia_->addItem(item);
    }

    auto *definitions = new QGroupBox(QStringLiteral("Definiowanie zdarzeń:"), this);
    auto *boxes = new QHBoxLayout(definitions);
    for (int n = 0; n < kOutputs; ++n) {
        auto *box = new QCheckBox(QStringLiteral("Wyjście %1").arg(n + 1), definitions);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(n + 1));
        // The boxes stay hidden until ShowEventOutputs shows them for a selected event; Refresh
        // leaves them alone while hidden.
        box->setVisible(false);
        boxes->addWidget(box);
        checkBoxes_[n] = box;
        // Keyboard toggling stores too, not only the mouse.
        connect(box, &QCheckBox::clicked, this, [this] {
            const int event = SelectedEvent();
            if (event >= 0) {
                StoreEventOutputs(event);
            }
        });
    }
    boxes->addStretch(1);

    // The model's text callback reads whichever event shownEvent_ holds, so PrintEvent must set
    // shownEvent_ before any reprint.
    entries_ = new RecordTableModel(
        kEntriesPerEvent,
        {QStringLiteral("Lp."), QStringLiteral("Telefon"), QStringLiteral("Użytkownik"),
         QStringLiteral("Usługa"), QStringLiteral("Treść SMS")},
        [this](int entry, int column) { return EntryText(entry, column); }, this);
    // StorePick returns true on every path, so the writer reports success for every pick; the
    // store and its reprints happen as one notified change.
    entries_->SetWriter([this](int entry, int column, const QVariant &picked) {
        notifier_.Change(QStringLiteral("Wybór w zdarzeniu"),
                         [&] { StorePick(entry, column, picked); });
        return true;
    });
    entries_->SetNumberTip(QStringLiteral("Przeciągnij, aby przenieść wpis"));
    sgZdarzenia_ =
        MakeGrid({QStringLiteral("sgZdarzenia"), {20, 105, 150, 50}, kRowHeight}, entries_, this);
    NameControl(sgZdarzenia_, QStringLiteral("Wpisy zdarzenia"));

    // Parented to the grid's viewport so they can be laid over a cell; only cbUslugi_ gets fixed
    // items here, the other three are filled in FillPickLists.
    cbPhones_ = new PickList(sgZdarzenia_->viewport());
    cbPhones_->setObjectName(QStringLiteral("cbPhones"));
    cbUsers_ = new PickList(sgZdarzenia_->viewport());
    cbUsers_->setObjectName(QStringLiteral("cbUsers"));
    cbUslugi_ = new PickList(sgZdarzenia_->viewport());
    cbUslugi_->setObjectName(QStringLiteral("cbUslugi"));
    for (const char *name : kServiceNames) {
        cbUslugi_->addItem(QString::fromLatin1(name));
    }
    cbSMS_ = new PickList(sgZdarzenia_->viewport());
    cbSMS_->setObjectName(QStringLiteral("cbSMS"));
    // The lists laid over a cell are named by their columns.
    NameControl(cbPhones_, QStringLiteral("Telefon"));
    NameControl(cbUsers_, QStringLiteral("Użytkownik"));
    NameControl(cbUslugi_, QStringLiteral("Usługa"));
    NameControl(cbSMS_, QStringLiteral("Treść SMS"));
    // ChooseEditor returns nullptr when the cell has no pick list or when a numbered message was
    // shown instead.
    editors_ = new GridEditors(sgZdarzenia_, [this](const QModelIndex &cell) {
        return ChooseEditor(cell.row(), cell.column());
    });

    auto *right = new QVBoxLayout;
    right->addWidget(definitions);
    right->addWidget(sgZdarzenia_, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lvZdarzenia_);
    layout->addLayout(right, 1);

    BuildMenus();

    // However an event gets selected (a mouse press moves the current row
    // before the selection), the grid and the boxes show it, so that a pick
    // list or a click on a box stores into the event shown.
    connect(lvZdarzenia_, &QListWidget::itemSelectionChanged, this, [this] {
        const int event = SelectedEvent();
        if (event >= 0) {
            PrintEvent(event);
            ShowEventOutputs(event);
        }
    });
    // Entries show phone numbers, user names, SMS texts and output settings taken from those
    // parts, so a change to any of them refreshes the tab; changes to other parts are ignored.
    connect(&context.notifier, &RecordNotifier::changed, this, [this](unsigned parts) {
        if ((parts & (kPartPhoneBook | kPartSmsTexts | kPartEvents | kPartOutputs)) != 0) {
            Refresh();
        }
    });
    connect(sgZdarzenia_, &QAbstractItemView::doubleClicked, this, [this] { EditEntry(); });
    connect(sgZdarzenia_, &GridView::enterPressed, this, [this] { EditEntry(); });
    connect(sgZdarzenia_, &GridView::deletePressed, this, [this] { DeleteSelection(); });
    // The anchor is taken only from a one-cell selection, so extending the selection keeps it: a
    // click on row 2, column 3 sets it, and a shift-click on row 6 selects rows 2 to 6 while the
    // anchor stays at row 2, column 3.
    connect(sgZdarzenia_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QItemSelection ranges = sgZdarzenia_->selectionModel()->selection();
        if (ranges.size() == 1 && ranges.first().height() == 1 && ranges.first().width() == 1) {
            anchorRow_ = ranges.first().top();
            anchorCol_ = ranges.first().left();
        }
    });
    // The filters handle Ctrl+D on the grid, and on the list they handle key presses, losing focus
    // and mouse releases on its viewport (see eventFilter).
    sgZdarzenia_->installEventFilter(this);
    new GridRowDrag(sgZdarzenia_, [this](int from, int to) { RowMoved(from, to); });
    lvZdarzenia_->installEventFilter(this);
    lvZdarzenia_->viewport()->installEventFilter(this);
}

// Two popups are built: the event menu opens on the list and the copy menu opens on the grid, each
// at the clicked point mapped from its viewport.
void EventTab::BuildMenus() {
    pmZdarzenia_ = new QMenu(this);
    pmZdarzenia_->setObjectName(QStringLiteral("pmZdarzenia"));
    QMenu *copyMenu = pmZdarzenia_->addMenu(QStringLiteral("Kopiuj dane z określonego zdarzenia"));
    pmiKopiujDane_ = copyMenu->menuAction();
    pmiKopiujDane_->setObjectName(QStringLiteral("pmiKopiujDane"));
    for (int e = 0; e < kEvents; ++e) {
        // The caption without its number: "1.  Pager pożarowy (Bank 3)" -> "Pager ...".
        const QString caption =
            QString::fromUtf8(EventCaption(e)).section(QLatin1Char('.'), 1).trimmed();
        QAction *item = copyMenu->addAction(caption);
        item->setObjectName(QStringLiteral("sipm%1").arg(e));
        // The event index is kept in the action and captured by the slot as the copy source.
        item->setData(e);
        connect(item, &QAction::triggered, this, [this, e] { CopyFromEvent(e); });
        sipm_[e] = item;
    }
    pmZdarzenia_->addSeparator();
    pmiKasujZdarzenie_ = pmZdarzenia_->addAction(QStringLiteral("Kasuj dane ze zdarzenia"));
    pmiKasujZdarzenie_->setObjectName(QStringLiteral("pmiKasujZdarzenie"));
    connect(pmiKasujZdarzenie_, &QAction::triggered, this, &EventTab::ClearShownEvent);
    pmiKasujWszystkie_ =
        pmZdarzenia_->addAction(QStringLiteral("Kasuj dane ze wszystkich zdarzeń"));
    pmiKasujWszystkie_->setObjectName(QStringLiteral("pmiKasujWszystkie"));
    connect(pmiKasujWszystkie_, &QAction::triggered, this, &EventTab::ClearEveryEvent);
    pmZdarzenia_->addSeparator();
    pmiAllUsers_ = pmZdarzenia_->addAction(QStringLiteral("Przepisz wszystkich użytkowników"));
    pmiAllUsers_->setObjectName(QStringLiteral("pmiAllUsers"));
    connect(pmiAllUsers_, &QAction::triggered, this, &EventTab::CopyAllUsers);
    // Enabling is recomputed each time the menu opens, for the event selected at that moment.
    connect(pmZdarzenia_, &QMenu::aboutToShow, this, [this] { PreparePopup(SelectedEvent()); });

    lvZdarzenia_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvZdarzenia_, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        pmZdarzenia_->popup(lvZdarzenia_->viewport()->mapToGlobal(pos));
    });

    kopiowanie_ = new QMenu(this);
    kopiowanie_->setObjectName(QStringLiteral("Kopiowanie"));
    QMenu *users = kopiowanie_->addMenu(QStringLiteral("Kopiuj z listy użytkowników"));
    // The product's object names; two of them name another count than their
    // captions ("Pierwszych25wpisw1" is the 15-slot item).
    const char *const names[5] = {"Pierwszych5wpisw1", "Pierwszych10wpisw1", "Pierwszych25wpisw1",
                                  "Wszystkiewpisy1", "Wszystkiewpisy2"};
    const char *const captions[5] = {"Pierwszych 5 wpisów", "Pierwszych 10 wpisów",
                                     "Pierwszych 15 wpisów", "Pierwszych 25 wpisów",
                                     "Wszystkie wpisy"};
    // The tag, not the caption, reaches CopySlotsOfTag, which turns it into the number of slots to
    // copy.
    for (int tag = 0; tag < 5; ++tag) {
        QAction *item = users->addAction(QString::fromUtf8(captions[tag]));
        item->setObjectName(QString::fromLatin1(names[tag]));
        item->setData(tag);
        connect(item, &QAction::triggered, this,
                [this, tag] { CopyFirstUsers(CopySlotsOfTag(tag)); });
        copyUsers_[tag] = item;
    }
    sgZdarzenia_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgZdarzenia_, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        kopiowanie_->popup(sgZdarzenia_->viewport()->mapToGlobal(pos));
    });
}

// Returns -1 when no event is selected; the list allows single selection only, so the first
// selected item is the only one.
int EventTab::SelectedEvent() const {
    const QList<QListWidgetItem *> selected = lvZdarzenia_->selectedItems();
    return selected.isEmpty() ? -1 : lvZdarzenia_->row(selected.first());
}

// Reflects the marks as last printed by PrintEventMarks, not config_ directly; an index outside
// the list gives false.
bool EventTab::IsMarked(int event) const {
    const QListWidgetItem *item = lvZdarzenia_->item(event);
    return item != nullptr && item->data(kMarkRole).toInt() == 1;
}

// The explicit PrintEvent(0) and ShowEventOutputs(0) cover the case where row 0 is already
// selected and setCurrentRow emits no selection change.
void EventTab::PageOpened() {
    PrintEvent(0);
    PrintEventMarks();
    lvZdarzenia_->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    lvZdarzenia_->setFocus(Qt::OtherFocusReason);
    ShowEventOutputs(0);
}

// With nothing selected the grid falls back to event 0, while the output boxes are updated only
// when they are already visible and an event is selected.
void EventTab::Refresh() {
    PrintEventMarks();
    const int event = SelectedEvent();
    PrintEvent(event >= 0 ? event : 0);
    if (!checkBoxes_[0]->isHidden() && event >= 0) {
        ShowEventOutputs(event);
    }
}

// Returns empty text when shownEvent_ is out of range or the entry is empty; the phone column puts
// "+48" before the stored number, and the SMS column has text only for entries of an SMS kind.
QString EventTab::EntryText(int entry, int column) const {
    if (shownEvent_ < 0 || shownEvent_ >= kEvents) {
        return {};
    }
    const EventEntry &e = config_.events[shownEvent_].Entry(entry);
    if (EventRecord::IsEmpty(e)) {
        return {};
    }
    // A slot beyond the phone book (from a foreign file) shows no number.
    const bool slotValid = e.phoneIndex < kPhoneSlots;
    switch (column) {
    case kEventColPhone:
        return slotValid
                   ? QStringLiteral("+48") + QString::fromLatin1(config_.PhoneNumber(e.phoneIndex))
                   : QString();
    case kEventColUser:
        return slotValid ? RecordText(config_.UserName(e.phoneIndex)) : QString();
    case kEventColService:
        return QString::fromLatin1(ServiceName(e));
    case kEventColSms:
        return EventRecord::IsSmsKind(e) ? RecordText(config_.SmsText(EventRecord::SmsIndexOf(e)))
                                         : QString();
    default:
        return {};
    }
}

// An entry of an event not shown has no row in the grid, so nothing is reprinted for it.
void EventTab::PrintEntry(int event, int entry) {
    if (event == shownEvent_) {
        entries_->Reprint(entry, entry);
    }
}

// Out-of-range events, including -1 from SelectedEvent, leave shownEvent_ and the grid as they
// were.
void EventTab::PrintEvent(int event) {
    if (event < 0 || event >= kEvents) {
        return;
    }
    shownEvent_ = event;
    entries_->Reprint();
}

// All marks are recomputed from config_, but only items whose stored role value differs get new
// data and a new icon.
void EventTab::PrintEventMarks() {
    const EventMarks marks = ComputeEventMarks(config_);
    for (int e = 0; e < kEvents; ++e) {
        QListWidgetItem *item = lvZdarzenia_->item(e);
        if (item->data(kMarkRole).toInt() != (marks[e] ? 1 : 0)) {
            item->setData(kMarkRole, marks[e] ? 1 : 0);
            item->setIcon(MarkIcon(marks[e]));
        }
    }
}

// The copy in lists_ is what ChooseEditor passes to ChooseEntryEditor; the service list is not
// refilled because its items are fixed.
void EventTab::FillPickLists(const PickLists &lists) {
    lists_ = lists;
    cbPhones_->Fill(lists.phones);
    cbUsers_->Fill(lists.users);
    cbSMS_->Fill(lists.sms);
}

void EventTab::EditEntry() { editors_->EditCurrent(); }

QWidget *EventTab::ChooseEditor(int entry, int column) {
    // The event passed is the selected one, which the selection handler keeps equal to
    // shownEvent_.
    const EntryEditorChoice choice =
        ChooseEntryEditor(config_, lists_, SelectedEvent(), entry, column);
    if (choice.message != 0) {
        ShowNumberedMessage(prompter_, choice.message);
        return nullptr;
    }
    switch (choice.list) {
    case EntryPickList::Phones:
        return cbPhones_;
    case EntryPickList::Users:
        return cbUsers_;
    case EntryPickList::Services:
        return cbUslugi_;
    case EntryPickList::SmsTexts:
        return cbSMS_;
    case EntryPickList::None:
        break;
    }
    return nullptr;
}

// The service column carries an int index and the other columns carry bytes; marks are reprinted
// only when ChoosePhone or ChooseUser returns true, while SMS and service picks leave the marks as
// they are.
bool EventTab::StorePick(int entry, int column, const QVariant &picked) {
    const int event = SelectedEvent();
    if (column == kEventColService) {
        ChooseService(config_, event, entry, picked.toInt());
        return true;
    }
    const QByteArray bytes = picked.toByteArray();
    const std::string_view chosen(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (column == kEventColSms) {
        ChooseSmsText(config_, event, entry, chosen);
    } else if (column == kEventColPhone ? ChoosePhone(config_, event, entry, chosen)
                                        : ChooseUser(config_, event, entry, chosen)) {
        PrintEventMarks();
    }
    return true;
}

// The anchor counts only while its row lies inside the selected rows: with anchor row 2 and rows 4
// to 7 selected, the grid's current cell is used instead.
std::pair<int, int> EventTab::AnchorCell() const {
    const auto [top, bottom] = SelectedRows(sgZdarzenia_);
    if (anchorRow_ >= 0 && anchorRow_ >= top && anchorRow_ <= bottom) {
        return {anchorRow_, anchorCol_};
    }
    const QModelIndex current = sgZdarzenia_->currentIndex();
    return {current.row(), current.column()};
}

// A services fill reprints both marks and grid, an SMS fill only the grid, and Nothing reprints
// neither.
void EventTab::FillDownSelection() {
    notifier_.Change(QStringLiteral("Wypełnienie w dół"), [&] {
        const int event = SelectedEvent();
        const auto [first, last] = SelectedRows(sgZdarzenia_);
        const auto [current, column] = AnchorCell();
        switch (FillDown(config_, event, column, first, last, current)) {
        case FillDownResult::Services:
            PrintEventMarks();
            PrintEvent(event);
            break;
        case FillDownResult::SmsTexts:
            PrintEvent(event);
            break;
        case FillDownResult::Nothing:
            break;
        }
    });
}

// Clears only when a row range is selected (first not negative) and the user answers Yes to the
// numbered message; the change is still announced under its caption otherwise.
void EventTab::DeleteSelection() {
    notifier_.Change(QStringLiteral("Usunięcie wpisów zdarzenia"), [&] {
        const int event = SelectedEvent();
        const auto [first, last] = SelectedRows(sgZdarzenia_);
        if (first >= 0 && ShowNumberedMessage(prompter_, msg::kClearAllFields) == Answer::Yes) {
            ClearEventEntries(config_, event, first, last);
            PrintEventMarks();
            PrintEvent(event);
        }
    });
}

// Called from GridRowDrag after a row of the selected event's grid is dragged; the whole grid is
// reprinted because every row between the two positions shifts.
void EventTab::RowMoved(int fromRow, int toRow) {
    notifier_.Change(QStringLiteral("Przeniesienie wpisu zdarzenia"), [&] {
        const int event = SelectedEvent();
        MoveEventEntry(config_, event, fromRow, toRow);
        PrintEvent(event);
    });
}

// Each box gets its enabled and checked state from EventOutputBoxes, which weighs the event's
// record against the terminal-wide outputs-enabled and monostable settings; the boxes become
// visible here.
void EventTab::ShowEventOutputs(int event) {
    if (event < 0 || event >= kEvents) {
        return;
    }
    const auto boxes = EventOutputBoxes(config_.events[event], RecordOutputsEnabled(config_),
                                        RecordOutputsMonostable(config_));
    for (int n = 0; n < kOutputs; ++n) {
        checkBoxes_[n]->setVisible(true);
        checkBoxes_[n]->setEnabled(boxes[n].enabled);
        checkBoxes_[n]->setChecked(boxes[n].checked);
    }
}

// All kOutputs boxes are read and stored together, not only the clicked one; an event out of range
// stores nothing.
void EventTab::StoreEventOutputs(int event) {
    notifier_.Change(QStringLiteral("Wyjścia zdarzenia"), [&] {
        if (event < 0 || event >= kEvents) {
            return;
        }
        OutputFlags checked{};
        for (int n = 0; n < kOutputs; ++n) {
            checked[n] = checkBoxes_[n]->isChecked();
        }
        zrk71::StoreEventOutputs(config_.events[event], checked);
    });
}

// Marks come from the list items through IsMarked rather than being recomputed, so the menu agrees
// with the icons shown.
void EventTab::PreparePopup(int event) {
    EventMarks marks{};
    for (int e = 0; e < kEvents; ++e) {
        marks[e] = IsMarked(e);
    }
    const PopupEnabling p = zrk71::PreparePopup(marks, event, config_);
    for (int e = 0; e < kEvents; ++e) {
        sipm_[e]->setEnabled(p.copyItem[e]);
    }
    pmiKopiujDane_->setEnabled(p.copyFrom);
    pmiKasujZdarzenie_->setEnabled(p.clearEvent);
    pmiKasujWszystkie_->setEnabled(p.clearAll);
    pmiAllUsers_->setEnabled(p.allUsers);
}

// The source is the menu item's event and the target is the selected one; reprints follow only
// when CopyEvent returns true.
void EventTab::CopyFromEvent(int source) {
    notifier_.Change(QStringLiteral("Kopiowanie danych zdarzenia"), [&] {
        const int event = SelectedEvent();
        if (CopyEvent(config_, source, event)) {
            PrintEventMarks();
            PrintEvent(event);
        }
    });
}

void EventTab::ClearShownEvent() {
    notifier_.Change(QStringLiteral("Kasowanie danych zdarzenia"), [&] {
        const int event = SelectedEvent();
        if (ShowNumberedMessage(prompter_, msg::kClearAllFields) == Answer::Yes) {
            ClearEventEntries(config_, event, 0, kEntriesPerEvent - 1);
            PrintEventMarks();
            PrintEvent(event);
        }
    });
}

void EventTab::ClearEveryEvent() {
    notifier_.Change(QStringLiteral("Kasowanie danych wszystkich zdarzeń"), [&] {
        if (ShowNumberedMessage(prompter_, msg::kClearAllFields) == Answer::Yes) {
            ClearAllEvents(config_);
            PrintEventMarks();
            PrintEvent(SelectedEvent());
        }
    });
}

// Copying starts at the grid's current row, or row 0 when there is none; only the rows it reports
// are reprinted: first 3 and count 5 reprint rows 3 to 7.
void EventTab::CopyFirstUsers(int slotCount) {
    notifier_.Change(QStringLiteral("Kopiowanie użytkowników"), [&] {
        const int event = SelectedEvent();
        const int row = sgZdarzenia_->currentIndex().row();
        const CopiedEntries copied =
            zrk71::CopyFirstUsers(config_, event, row < 0 ? 0 : row, slotCount);
        for (int j = copied.first; j < copied.first + copied.count; ++j) {
            PrintEntry(event, j);
        }
        PrintEventMarks();
    });
}

void EventTab::CopyAllUsers() {
    notifier_.Change(QStringLiteral("Przepisanie wszystkich użytkowników"), [&] {
        const int event = SelectedEvent();
        const CopiedEntries copied = zrk71::CopyAllUsers(config_, event);
        for (int j = copied.first; j < copied.first + copied.count; ++j) {
            PrintEntry(event, j);
        }
        PrintEventMarks();
    });
}

void EventTab::UnselectGrid() { zrk71::UnselectGrid(sgZdarzenia_); }

// Ctrl+D on the grid is consumed, and other grid events pass on. For key presses on the list,
// OpenMenuByKey's result decides whether the key is consumed. Focus-out and viewport mouse
// releases are handled and then still passed to QWidget::eventFilter.
bool EventTab::eventFilter(QObject *watched, QEvent *event) {
    if (watched == sgZdarzenia_) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_D && key->modifiers().testFlag(Qt::ControlModifier)) {
                FillDownSelection();
                return true;
            }
        }
    } else if (watched == lvZdarzenia_ && event->type() == QEvent::KeyPress) {
        // Shift+F10 opens the event menu as the Menu key does.
        return OpenMenuByKey(lvZdarzenia_, static_cast<QKeyEvent *>(event));
    } else if (watched == lvZdarzenia_ && event->type() == QEvent::FocusOut) {
        // Leaving the list: its focused item becomes the selected one.
        const int focused = lvZdarzenia_->currentRow();
        // Only a focused row differing from the selection is selected, which fires the selection
        // handler and prints that event.
        if (focused >= 0 && SelectedEvent() != focused) {
            lvZdarzenia_->setCurrentRow(focused, QItemSelectionModel::ClearAndSelect);
        }
    } else if (watched == lvZdarzenia_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // A release that leaves no event selected hides the output boxes; otherwise they show the
        // selected event.
        const int selected = SelectedEvent();
        if (selected < 0) {
            for (QCheckBox *box : checkBoxes_) {
                box->setVisible(false);
            }
        } else {
            ShowEventOutputs(selected);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zrk71
