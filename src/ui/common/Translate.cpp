/*
 * Translates widget texts by passing each through Translated and writing a text back only when it
 * comes out different. TranslateTree walks a root and all its descendants.
 * TranslateWindowsWhenShown installs one application-wide event filter that runs TranslateTree
 * once for each window, on its first ShowToParent, and marks the window with a dynamic property.
 * KeepTexts sets another property that makes TranslateWidget stop after the accessible texts. The
 * language choice is kept in the user's INI settings. TranslatingPrompter wraps another Prompter
 * and translates captions, texts and filters before it forwards them.
 */
#include "ui/common/Translate.h"

#include "ui/common/GridKit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QTabWidget>
#include <QWidget>

namespace zrk71 {

namespace {

constexpr char kTranslatedProperty[] = "zrk71Translated";
constexpr char kKeepProperty[] = "zrk71KeepTexts";

// Sets a text through its setter when the translation differs.
template <class Set> void Retext(const QString &text, Set set) {
    // An empty text is left alone and never looked up.
    if (text.isEmpty()) {
        return;
    }
    const QString translated = Translated(text);
    // A text with no different translation is left untouched, and its setter is never called.
    if (translated != text) {
        set(translated);
    }
}

void TranslateAction(QAction *action) {
    Retext(action->text(), [action](const QString &t) { action->setText(t); });
    Retext(action->toolTip(), [action](const QString &t) { action->setToolTip(t); });
    Retext(action->statusTip(), [action](const QString &t) { action->setStatusTip(t); });
}

void TranslateHeaders(QAbstractItemModel *model) {
    for (int section = 0; section < model->columnCount(); ++section) {
        Retext(model->headerData(section, Qt::Horizontal).toString(),
               [&](const QString &t) { model->setHeaderData(section, Qt::Horizontal, t); });
    }
    if (auto *grid = qobject_cast<RecordTableModel *>(model)) {
        // The grid model's number tip lives outside its header data, so it is translated
        // separately.
        Retext(grid->NumberTip(), [grid](const QString &t) { grid->SetNumberTip(t); });
    }
}

void TranslateWidget(QWidget *w) {
    // What names the control is the program's own, also where what it shows is the user's.
    Retext(w->accessibleName(), [w](const QString &t) { w->setAccessibleName(t); });
    Retext(w->accessibleDescription(), [w](const QString &t) { w->setAccessibleDescription(t); });
    // A kept widget returns here, before its titles, tips and shown texts are touched.
    if (w->property(kKeepProperty).toBool()) {
        return;
    }
    Retext(w->windowTitle(), [w](const QString &t) { w->setWindowTitle(t); });
    Retext(w->toolTip(), [w](const QString &t) { w->setToolTip(t); });
    Retext(w->statusTip(), [w](const QString &t) { w->setStatusTip(t); });
    // This is an else-if chain, so only the first matching kind of widget has its main text
    // translated.
    if (auto *label = qobject_cast<QLabel *>(w)) {
        Retext(label->text(), [label](const QString &t) { label->setText(t); });
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        Retext(button->text(), [button](const QString &t) { button->setText(t); });
    } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
        Retext(group->title(), [group](const QString &t) { group->setTitle(t); });
    } else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            Retext(tabs->tabText(i), [tabs, i](const QString &t) { tabs->setTabText(i, t); });
            Retext(tabs->tabToolTip(i), [tabs, i](const QString &t) { tabs->setTabToolTip(i, t); });
        }
    } else if (auto *menu = qobject_cast<QMenu *>(w)) {
        Retext(menu->title(), [menu](const QString &t) { menu->setTitle(t); });
    } else if (auto *line = qobject_cast<QLineEdit *>(w)) {
        Retext(line->placeholderText(), [line](const QString &t) { line->setPlaceholderText(t); });
    }
    // A pick list over a grid holds the record's own texts.
    if (auto *combo = qobject_cast<QComboBox *>(w);
        combo != nullptr && !qobject_cast<PickList *>(w)) {
        for (int i = 0; i < combo->count(); ++i) {
            Retext(combo->itemText(i), [combo, i](const QString &t) { combo->setItemText(i, t); });
        }
    }
    // QListWidget is also an item view. Testing it first translates its items, and leaves the
    // header branch for other views.
    if (auto *list = qobject_cast<QListWidget *>(w)) {
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            Retext(item->text(), [item](const QString &t) { item->setText(t); });
            Retext(item->toolTip(), [item](const QString &t) { item->setToolTip(t); });
        }
    } else if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->model()) {
        TranslateHeaders(view->model());
    }
    // A widget's actions carry their own text, tool tip and status tip, apart from the widget's.
    for (QAction *action : w->actions()) {
        TranslateAction(action);
    }
}

// Translates each window once, when it is first shown: after its own show
// handler has set what it sets then (ShowToParent follows the Show event).
class ShownWindows : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::ShowToParent && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            // The window is marked before it is translated, so a later show of the same window is
            // not translated a second time.
            if (widget->isWindow() && !widget->property(kTranslatedProperty).toBool()) {
                widget->setProperty(kTranslatedProperty, true);
                TranslateTree(widget);
            }
        }
        // Returning false lets every event go on to its receiver unchanged.
        return false;
    }
};

QSettings UserSettings() {
    // The settings are an INI file in user scope, with organisation and application both named
    // zrk71.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zrk71"),
                     QStringLiteral("zrk71"));
}

} // namespace

void TranslateTree(QWidget *root) {
    if (!EnglishChosen() || root == nullptr) {
        return;
    }
    TranslateWidget(root);
    // findChildren searches recursively by default, so this reaches every nested widget below
    // root.
    for (QWidget *child : root->findChildren<QWidget *>()) {
        TranslateWidget(child);
    }
}

void KeepTexts(QWidget *widget) { widget->setProperty(kKeepProperty, true); }

void TranslateWindowsWhenShown() {
    if (!EnglishChosen() || QCoreApplication::instance() == nullptr) {
        return;
    }
    static ShownWindows *watcher = nullptr;
    // The static pointer installs the filter only once, however many times this is called. The
    // filter is parented to the application, so it lives as long as the application does.
    if (watcher == nullptr) {
        watcher = new ShownWindows(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
}

std::optional<Language> StoredLanguage() {
    const QString stored = UserSettings().value(QStringLiteral("language")).toString();
    if (stored == QLatin1String("en")) {
        return Language::English;
    }
    if (stored == QLatin1String("pl")) {
        return Language::Polish;
    }
    // Any other stored value, including none at all, counts as never chosen.
    return std::nullopt;
}

void StoreLanguage(Language language) {
    QSettings settings = UserSettings();
    settings.setValue(QStringLiteral("language"),
                      language == Language::English ? QStringLiteral("en") : QStringLiteral("pl"));
    // sync writes the choice to disk at once, not at some later time.
    settings.sync();
}

QMessageBox::StandardButton TranslatingPrompter::Show(const MessageBoxSpec &request) {
    // The request is copied, so the caller's spec keeps its Polish texts. Icon, buttons and
    // default button pass through unchanged.
    MessageBoxSpec shown = request;
    shown.caption = Translated(request.caption);
    shown.text = Translated(request.text);
    return shown_.Show(shown);
}

QString TranslatingPrompter::OpenFile(const FileDialogSpec &request) {
    // Folder, proposed name, suffix and side bar pass through untranslated; only the caption and
    // the filter change.
    FileDialogSpec shown = request;
    shown.caption = Translated(request.caption);
    shown.filter = Translated(request.filter);
    return shown_.OpenFile(shown);
}

QString TranslatingPrompter::SaveFile(const FileDialogSpec &request) {
    FileDialogSpec shown = request;
    shown.caption = Translated(request.caption);
    shown.filter = Translated(request.filter);
    return shown_.SaveFile(shown);
}

} // namespace zrk71
