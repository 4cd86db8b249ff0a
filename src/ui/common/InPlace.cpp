#include "ui/common/InPlace.h"

#include "ui/common/Translate.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <string>

namespace zrk71 {

namespace {

FilteredText Filter(const QString &text, bool sevenBitOnly) {
    const QByteArray utf8 = text.toUtf8();
    return FilterEditorText(std::string_view(utf8.constData(), utf8.size()), sevenBitOnly);
}

QString Qt8(const std::string &utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

qsizetype Characters(const QString &text) { return text.toUcs4().size(); }

} // namespace

// ---- Cp1250Validator ----

Cp1250Validator::Cp1250Validator(int maxBytes, bool sevenBitOnly, TextField field, QObject *parent)
    : QValidator(parent), maxBytes_(maxBytes), sevenBitOnly_(sevenBitOnly), field_(field) {}

void Cp1250Validator::Load(QLineEdit *editor, const QString &text) {
    loading_ = true;
    editor->setText(text);
    loading_ = false;
    last_ = editor->text();
}

QValidator::State Cp1250Validator::validate(QString &input, int &pos) const {
    if (loading_) {
        return Acceptable;
    }
    // What changed since the text last let stand: the part between the common
    // beginning and the common end. Only that part is checked, so that a
    // stored text keeps what could not be typed.
    const qsizetype common = std::min(last_.size(), input.size());
    qsizetype head = 0;
    while (head < common && last_.at(head) == input.at(head)) {
        ++head;
    }
    qsizetype tail = 0;
    while (tail < common - head &&
           last_.at(last_.size() - 1 - tail) == input.at(input.size() - 1 - tail)) {
        ++tail;
    }
    // Never split a surrogate pair.
    if (head > 0 && input.at(head - 1).isHighSurrogate()) {
        --head;
    }
    if (tail > 0 && input.at(input.size() - tail).isLowSurrogate()) {
        --tail;
    }
    const QString inserted = input.mid(head, input.size() - head - tail);
    if (!inserted.isEmpty()) {
        const FilteredText kept = Filter(inserted, sevenBitOnly_);
        if (!kept.refused.empty()) {
            const qsizetype end = head + inserted.size();
            const qsizetype cursor = pos;
            input = input.left(head) + Qt8(kept.kept) + input.right(tail);
            if (cursor >= end) {
                pos = static_cast<int>(cursor - (inserted.size() - Qt8(kept.kept).size()));
            } else if (cursor > head) {
                pos = static_cast<int>(
                    head + Qt8(Filter(inserted.left(cursor - head), sevenBitOnly_).kept).size());
            }
        }
        emit checked(kept.refused.empty() ? QString()
                                          : Tr(Qt8(RefusedCharacterText(kept.refused, field_))));
    }
    if (Characters(input) > maxBytes_) {
        return Invalid;
    }
    last_ = input;
    return Acceptable;
}

void LoadEditorText(QLineEdit *editor, const QString &text) {
    // The validator is the editor's own: only the editor's code may change it.
    if (auto *validator =
            qobject_cast<Cp1250Validator *>(const_cast<QValidator *>(editor->validator()))) {
        validator->Load(editor, text);
    } else {
        editor->setText(text);
    }
}

// ---- EditorHint ----

EditorHint::EditorHint(const QString &name, QWidget *parent) : QLabel(parent) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    // One line always: the grid above does not move when an editor opens.
    setMinimumHeight(fontMetrics().height());
}

void EditorHint::Watch(QLineEdit *editor, Cp1250Validator *validator) {
    editor->installEventFilter(this);
    // The latest refusal stays said while the editor is open.
    connect(validator, &Cp1250Validator::checked, this, [this, editor](const QString &why) {
        if (editor == editor_ && !why.isEmpty()) {
            refusal_ = why;
        }
    });
    connect(editor, &QLineEdit::textChanged, this, [this, editor] {
        if (editor == editor_) {
            Update();
        }
    });
}

bool EditorHint::eventFilter(QObject *watched, QEvent *event) {
    auto *editor = qobject_cast<QLineEdit *>(watched);
    if (editor != nullptr && event->type() == QEvent::Show) {
        editor_ = editor;
        const auto *validator = qobject_cast<const Cp1250Validator *>(editor->validator());
        maxCharacters_ = validator != nullptr ? validator->MaxCharacters() : editor->maxLength();
        refusal_.clear();
        Update();
    } else if (editor != nullptr && editor == editor_ && event->type() == QEvent::Hide) {
        editor->setAccessibleDescription(QString());
        editor_ = nullptr;
        refusal_.clear();
        clear();
    }
    return QLabel::eventFilter(watched, event);
}

void EditorHint::Update() {
    if (editor_ == nullptr) {
        return;
    }
    const qsizetype left = std::max<qsizetype>(0, maxCharacters_ - Characters(editor_->text()));
    QString text = Tr(Qt8(CharactersLeftText(static_cast<std::size_t>(left))));
    if (!refusal_.isEmpty()) {
        text = refusal_ + QStringLiteral(". ") + text;
    }
    setText(text);
    editor_->setAccessibleDescription(text);
}

// ---- focus ----

bool IsTransientFocusLoss(const QEvent *event) {
    const auto reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

void BringToFront(QWidget *widget) {
    // A tab page sits in the tab widget's stack: walk up from the widget and
    // make each page on the way the current one.
    for (QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        auto *tabs = stack != nullptr ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs != nullptr && tabs->indexOf(w) >= 0) {
            tabs->setCurrentWidget(w);
        }
    }
}

} // namespace zrk71
