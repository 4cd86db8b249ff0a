/*
 * Asks the terminal without showing any message, first for its boot loader, then for its
 * identification record; each step that gets no usable answer returns the texts filled so far.
 */
#include "core/link/DeviceQuery.h"

#include "core/link/Class_protocol_zrk71.h"

namespace zrk71 {

using namespace proto;

DeviceInfo QueryDevice(const PortFactory &factory, int portNumber) {
    DeviceInfo info;
    PortSession session(factory);
    if (!session.Open(portNumber)) {
        return info;
    }
    CableLink link(session.Port());
    // An answer counts only when more bytes came back than the request's length; otherwise all
    // three texts stay empty.
    if (link.BootQuery() <= link.RequestLength()) {
        return info;
    }
    const std::size_t n = ParseBootQuery(link.Rx(), link.Received());
    info.bootLoader.assign(reinterpret_cast<const char *>(link.Rx()), n);
    if (link.Identify() <= link.RequestLength()) {
        return info;
    }
    if (ParseIdentify(link.Rx(), link.Received()) == kRecordSize) {
        const char *rec = reinterpret_cast<const char *>(link.Rx());
        info.hardware.assign(rec, kDeviceTypeLen);
        info.firmware.assign(rec + kVersionOffset, kVersionLen);
    }
    return info;
}

} // namespace zrk71
