// The GSM window's labels and buttons, made with the object name the window's
// description gives them; a button never becomes the default by focus alone.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>

namespace zrk71 {

inline QLabel *NamedLabel(const char *name, const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

inline QPushButton *Button(const char *name, const QString &text, QWidget *parent) {
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace zrk71
