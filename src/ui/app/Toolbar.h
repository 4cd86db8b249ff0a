// The main window's toolbar panel: nine picture buttons with their captions
// and hints, and the logo. Its enabled states follow the window's mode.
#pragma once

#include <QHash>
#include <QWidget>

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

  private:
    QHash<QString, QToolButton *> buttons_;
};

} // namespace zrk71
