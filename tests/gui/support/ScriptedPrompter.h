// A Prompter for GUI tests: records every box and dialog and returns the
// scripted answers in order.
#pragma once

#include "ui/common/Prompter.h"

#include <QList>
#include <QStringList>

namespace zrk71 {

class ScriptedPrompter : public Prompter {
  public:
    struct Shown {
        MessageBoxSpec request;
        QMessageBox::StandardButton answer;
    };

    QList<Shown> shown;            // every box shown, in order
    QList<FileDialogSpec> dialogs; // every file dialog opened, in order

    // Answers for Yes/No boxes, consumed in order; when empty, questions are
    // answered with `fallbackAnswer`.
    QList<QMessageBox::StandardButton> answers;
    QMessageBox::StandardButton fallbackAnswer = QMessageBox::No;
    // Paths returned by file dialogs, consumed in order; empty = cancelled.
    QStringList paths;

    QMessageBox::StandardButton Show(const MessageBoxSpec &request) override {
        QMessageBox::StandardButton answer = QMessageBox::Ok;
        if (request.buttons.testFlag(QMessageBox::Yes)) {
            answer = answers.isEmpty() ? fallbackAnswer : answers.takeFirst();
        }
        shown.append({request, answer});
        return answer;
    }
    QString OpenFile(const FileDialogSpec &request) override {
        dialogs.append(request);
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
    QString SaveFile(const FileDialogSpec &request) override { return OpenFile(request); }

    // The texts of the boxes shown so far.
    QStringList Texts() const {
        QStringList out;
        for (const Shown &s : shown) {
            out << s.request.text;
        }
        return out;
    }
    void Clear() {
        shown.clear();
        dialogs.clear();
    }
};

} // namespace zrk71
