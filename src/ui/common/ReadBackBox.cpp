#include "ui/common/ReadBackBox.h"

#include "core/link/ReadBackCheck.h"
#include "ui/common/Prompter.h"

namespace zrk71 {

bool ShowReadBack(Prompter &prompter, const ParameterImage &sent, const ParameterImage *received) {
    const std::optional<int> block =
        received != nullptr ? FirstDifferingBlock(sent, *received) : std::nullopt;
    const bool same = received != nullptr && !block;
    MessageBoxSpec request;
    request.caption = QStringLiteral("Odczyt kontrolny");
    request.icon = same ? QMessageBox::Information : QMessageBox::Critical;
    request.text = QString::fromStdString(received != nullptr ? ReadBackMessage(block)
                                                              : ReadBackFailedMessage());
    prompter.Show(request);
    return same;
}

} // namespace zrk71
