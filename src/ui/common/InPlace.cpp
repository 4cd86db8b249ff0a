#include "ui/common/InPlace.h"

#include "core/editor/PhoneBook.h"

#include <QFocusEvent>
#include <QStackedWidget>
#include <QTabWidget>

namespace zrk71 {

QValidator::State Cp1250Validator::validate(QString &input, int &pos) const {
    Q_UNUSED(pos);
    const QByteArray utf8 = input.toUtf8();
    return IsEditorTextAcceptable(std::string_view(utf8.constData(), utf8.size()),
                                  static_cast<std::size_t>(maxBytes_), sevenBitOnly_)
               ? Acceptable
               : Invalid;
}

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
