// Small pieces shared by the editing pages: the validator of text editors that
// store Windows-1250 bytes, the rule of which focus losses are no real leaving
// and bringing a page to the front.
#pragma once

#include <QValidator>

class QEvent;
class QWidget;

namespace zrk71 {

// Accepts only text whose every character Windows-1250 can hold (and, with
// sevenBitOnly, whose codes are below 128) and that fits maxBytes bytes; a
// typed or pasted character that breaks this is refused.
class Cp1250Validator : public QValidator {
    Q_OBJECT
  public:
    Cp1250Validator(int maxBytes, bool sevenBitOnly, QObject *parent = nullptr)
        : QValidator(parent), maxBytes_(maxBytes), sevenBitOnly_(sevenBitOnly) {}
    State validate(QString &input, int &pos) const override;

  private:
    int maxBytes_;
    bool sevenBitOnly_;
};

// A focus loss that is no real leaving: a popup menu or another window (a
// message box) taking the focus for a while.
bool IsTransientFocusLoss(const QEvent *event);

// Brings every tab page that holds the widget to the front.
void BringToFront(QWidget *widget);

} // namespace zrk71
