// The main window's toolbar panel: nine picture buttons with their captions
// and hints, and the logo. Its enabled states follow the window's mode.
#pragma once

#include "core/app/Medium.h"

#include <QHash>
#include <QToolButton>
#include <QWidget>

#include <initializer_list>
#include <utility>

class QToolButton;

namespace zrk71 {

// Parameter mode edits and transfers the configuration; firmware mode loads a
// firmware file and writes it.
enum class WindowMode { Parameters, Firmware };

class Toolbar : public QWidget {
    Q_OBJECT
  public:
    explicit Toolbar(QWidget *parent = nullptr);

    // By object name: "bbNowy" ... "bbZamknij"; nullptr for another name.
    QToolButton *button(const QString &name) const { return buttons_.value(name); }
    // Captions, hints and enabled states of the mode.
    void ShowMode(WindowMode mode);
    // Firmware mode is reached only with the cable programmer.
    void ShowMedium(Medium medium);
    // A click on a named button runs target's command once ready() allows it.
    template <class T, class Ready>
    void Bind(T *target, Ready ready,
              std::initializer_list<std::pair<const char *, void (T::*)()>> commands) {
        for (const auto &[name, command] : commands) {
            connect(button(QString::fromLatin1(name)), &QToolButton::clicked, target,
                    [target, ready, command = command] {
                        if (ready()) {
                            (target->*command)();
                        }
                    });
        }
    }

  private:
    QHash<QString, QToolButton *> buttons_;
};

} // namespace zrk71
