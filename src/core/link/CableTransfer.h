// Parameter write and read through the TEKO-8 cable programmer: identify the
// terminal, then 256 blocks of 32 bytes with progress and cancel.
#pragma once

#include "core/config/ParameterImage.h"
#include "core/link/PortSession.h"

#include <cstdint>

namespace zrk71 {

class LinkUi;

// True when the identification record at rec (type at 0, version at 16)
// names a terminal the transfers support.
bool IsSupportedTerminal(const std::uint8_t *rec);
// True for a "ZRK-71/02 " whose version is below "V2.04" (no VIP numbers).
bool LacksVipNumbers(const std::uint8_t *rec);

// True when all 256 blocks of image were written and acknowledged; on false
// the failure's message has been shown through ui.
bool SendByCable(const PortFactory &factory, int portNumber, const ParameterImage &image,
                 LinkUi &ui);

// True when all 256 blocks were read; only then is savedImage replaced.
bool ReceiveByCable(const PortFactory &factory, int portNumber, ParameterImage &savedImage,
                    LinkUi &ui);

} // namespace zrk71
