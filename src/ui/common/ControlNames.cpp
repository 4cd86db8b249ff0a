/*
 * Sets a control's accessible name and description. A drop-down list with no visible label
 * pointing at it also gets a hidden label as its buddy.
 */
#include "ui/common/ControlNames.h"

#include <QComboBox>
#include <QLabel>

namespace zrk71 {

void NameControl(QWidget *control, const QString &name, const QString &description) {
    control->setAccessibleName(name);
    if (!description.isEmpty()) {
        control->setAccessibleDescription(description);
    }
    // Only drop-down lists that have a parent get the extra label.
    if (qobject_cast<QComboBox *>(control) == nullptr || control->parentWidget() == nullptr) {
        return;
    }
    // A direct sibling label whose buddy is already this control means nothing more is needed.
    for (QLabel *label :
         control->parentWidget()->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == control) {
            return;
        }
    }
    auto *unseen = new QLabel(name, control->parentWidget());
    // A control named cbPort gets a label named cbPortName.
    unseen->setObjectName(control->objectName() + QStringLiteral("Name"));
    unseen->setBuddy(control);
    unseen->hide();
}

} // namespace zrk71
