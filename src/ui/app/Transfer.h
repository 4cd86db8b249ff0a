// Sending and receiving the configuration by the chosen medium: each branches
// on the medium here and nowhere else, runs the transfer with its progress
// window and shows the result; over GSM the GSM window does both. Every image
// that moved is kept in the history, and a send can be read back and checked.
#pragma once

#include "core/app/Medium.h"
#include "core/config/ParameterImage.h"
#include "core/link/PortSession.h"

#include <QString>

class QWidget;

namespace zrk71 {

class Clock;
class Prompter;

// What a link command needs of the window: where ports come from and the
// transfer settings of the general-settings page.
class GeneralSettingsTab;

struct LinkSettings {
    PortFactory ports;
    int portNumber = 1; // COM 1-16; above 16 a USB adapter of the port list
    Medium medium = Medium::Cable;
    int gsmDelay = 30;      // tenths of a second, 10-30
    Clock *clock = nullptr; // the GSM window's waits
    QString modulesPath;    // the module directory's file
    bool verify = false;    // a send reads the image back and compares it
};

// What the general-settings page chose (port, medium, GSM delay, read-back),
// with the window's ports, clock and the folder of modules.txt.
LinkSettings LinkFrom(const GeneralSettingsTab &general, PortFactory ports, Clock *clock,
                      const QString &modulesFolder);

// True when the image is in the terminal (and, with verify, read back the
// same); false after a failure, refusal, cancel or a read-back that differs
// (its message has been shown).
bool SendImage(const LinkSettings &link, const ParameterImage &image, Prompter &prompter,
               QWidget *owner);
// True when the whole image arrived into image; false otherwise (image may be
// partly written; its message has been shown).
bool ReceiveImage(const LinkSettings &link, ParameterImage &image, Prompter &prompter,
                  QWidget *owner);

} // namespace zrk71
