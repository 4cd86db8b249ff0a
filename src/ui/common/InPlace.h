// Small pieces shared by the editing pages: the validator of text editors that
// store Windows-1250 bytes with the line that tells what it refused and how
// much room is left, the rule of which focus losses are no real leaving and
// bringing a page to the front.
#pragma once

#include "core/editor/TextEntry.h"

#include <QLabel>
#include <QPointer>
#include <QValidator>

class QEvent;
class QLineEdit;
class QWidget;

namespace zrk71 {

// Keeps an editor's text to what Windows-1250 can hold (and, with
// sevenBitOnly, to codes below 128) within maxBytes bytes. A typed or pasted
// character the field cannot hold is left out, the rest of the input stays,
// and checked() tells why; a text longer than the field is refused whole.
class Cp1250Validator : public QValidator {
    Q_OBJECT
  public:
    Cp1250Validator(int maxBytes, bool sevenBitOnly, TextField field, QObject *parent = nullptr);
    State validate(QString &input, int &pos) const override;
    // Puts a stored text into the editor as it is, characters that could not
    // be typed included: only what is typed or pasted afterwards is checked.
    void Load(QLineEdit *editor, const QString &text);
    int MaxCharacters() const { return maxBytes_; }

  signals:
    // After each insertion: why a character was left out, or empty when
    // everything inserted was kept.
    void checked(const QString &explanation) const;

  private:
    int maxBytes_;
    bool sevenBitOnly_;
    TextField field_;
    bool loading_ = false;
    mutable QString last_; // the text as last let stand
};

// Sets an editor's text; through its Cp1250Validator when it has one.
void LoadEditorText(QLineEdit *editor, const QString &text);

// The line under a grid that speaks for the grid's text editors: while one is
// open, how many characters are left and, once a character was refused, why
// (until the editor closes).
// The open editor's accessible description says the same.
class EditorHint : public QLabel {
    Q_OBJECT
  public:
    EditorHint(const QString &name, QWidget *parent);
    void Watch(QLineEdit *editor, Cp1250Validator *validator);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void Update();

    QPointer<QLineEdit> editor_;
    int maxCharacters_ = 0;
    QString refusal_;
};

// A focus loss that is no real leaving: a popup menu or another window (a
// message box) taking the focus for a while.
bool IsTransientFocusLoss(const QEvent *event);

// Brings every tab page that holds the widget to the front.
void BringToFront(QWidget *widget);

} // namespace zrk71
