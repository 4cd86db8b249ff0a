// What the link algorithms need from the user interface: numbered messages,
// a progress window with a cancel button, and one turn of the event loop.
// The window implements it with Qt, the command line with text on stderr,
// tests with a script.
#pragma once

#include "core/text/MessageCatalogue.h"

namespace zrk71 {

class LinkUi {
  public:
    virtual ~LinkUi() = default;
    // Shows catalogue message `number`; returns Yes or No for questions, Ok
    // for the others.
    virtual Answer Ask(int number) = 0;
    // Creates and shows the progress window with the bar at 0 and the cancel
    // request cleared.
    virtual void ShowProgress() = 0;
    virtual void SetProgress(int position) = 0; // 0 .. 100
    virtual void HideCancel() = 0;
    virtual void CloseProgress() = 0;
    // Lets the event loop handle what is pending, once.
    virtual void PumpEvents() = 0;
    // True when cancel was pressed since the last call; clears the request.
    virtual bool TakeCancelRequest() = 0;
};

} // namespace zrk71
