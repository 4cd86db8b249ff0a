// The results of one send to several modules, under the GSM window's run: a
// row per module (module, phone, result with its message, duration) added as
// each call ends, kept after the run, and copied as tab-separated text by
// "Kopiuj" or Ctrl+C on the table.
#pragma once

#include "core/app/GsmBatch.h"

#include <QWidget>

#include <vector>

class QPushButton;
class QTableWidget;

namespace zrk71 {

class BatchResults : public QWidget {
    Q_OBJECT
  public:
    explicit BatchResults(QWidget *parent = nullptr);

    // Empties the table for a new send.
    void Clear();
    // One more module's result, as its row.
    void Add(const BatchResult &result);
    // The results so far, in module order.
    const std::vector<BatchResult> &results() const { return results_; }
    // The table as text on the clipboard.
    void Copy() const;

    QTableWidget *table() const { return table_; }
    QPushButton *copyButton() const { return copyButton_; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    std::vector<BatchResult> results_;
    QTableWidget *table_;
    QPushButton *copyButton_;
};

} // namespace zrk71
