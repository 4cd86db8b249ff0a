/*
 * Loads a firmware file into a FirmwareImage and writes that image to the terminal.
 * LoadFirmwareFile fills the panel's FirmwareFileInfo and the image, emptying the image first.
 * UpdateFirmware opens the port, compares the terminal's type and version with the image, asking
 * before any mismatch, then sends the image block by block under a progress window. Each failure
 * shows one catalogue message and returns false.
 */
#include "core/link/FirmwareUpdate.h"

#include "core/link/Class_protocol_zrk71.h"
#include "core/link/LinkUi.h"

#include <cstring>
#include <ctime>
#include <vector>

namespace zrk71 {

using namespace proto;

std::string FormatFileDate(std::int64_t secondsSinceEpoch) {
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    // std::localtime gives null for a time it cannot represent; local then stays all zero and
    // strftime still formats it.
    if (const std::tm *p = std::localtime(&t)) {
        local = *p;
    }
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y, %H:%M:%S", &local);
    return text;
}

bool LoadFirmwareFile(FirmwareFileInfo &info, FirmwareImage &image, FileError *error) {
    // No path means no file was chosen: neither info nor image is touched.
    if (info.path.empty()) {
        return false;
    }
    // Whatever this file turns out to be, nothing of an earlier one remains:
    // a refused file leaves nothing that Send could write.
    image.size = 0;
    image.destination.clear();
    image.version.clear();
    info.version = kNoData;
    info.destinationIsError = false;
    const auto refuse = [&info](const std::string &why) {
        info.destination = why;
        info.destinationIsError = true;
        return false;
    };
    const auto unreadable = [&](const FileError &e) {
        if (error != nullptr) {
            *error = e;
        }
        return refuse(std::string(kFileUnreadable));
    };
    InputFile file;
    // A file that cannot be opened has no size or date to show, so both are reset before the
    // reason is set.
    if (const FileError e = file.Open(info.path); !e.ok()) {
        info.size = 0;
        info.date = kNoData;
        return unreadable(e);
    }
    info.size = file.Size();
    info.date = FormatFileDate(file.ModifiedSeconds());
    if (file.Size() > kFirmwareMax) {
        return refuse(kFileTooLarge);
    }
    // One byte more than allowed tells a file that grew since it was looked at.
    std::vector<std::uint8_t> bytes(kFirmwareMax + 1);
    std::size_t got = 0;
    if (const FileError e = file.Read(bytes.data(), bytes.size(), got); !e.ok()) {
        return unreadable(e);
    }
    if (got > kFirmwareMax) {
        return refuse(kFileTooLarge);
    }
    bytes.resize(got);
    // The identification record starts at byte 224: the device type at type, the version
    // kVersionOffset bytes later; holdsType needs the whole type field and one of the two accepted
    // types.
    const std::size_t type = kFirmwareRecordOffset;
    const std::size_t version = kFirmwareRecordOffset + kVersionOffset;
    const bool holdsType = bytes.size() >= type + kDeviceTypeLen &&
                           (std::memcmp(&bytes[type], kDeviceType01, kDeviceTypeLen) == 0 ||
                            std::memcmp(&bytes[type], kDeviceType02, kDeviceTypeLen) == 0);
    if (!holdsType) {
        return refuse(kNotForZrk71);
    }
    info.destination.assign(reinterpret_cast<const char *>(&bytes[type]), kDeviceTypeLen);
    // A file of 234 to 244 bytes has a type but only part of a version.
    const std::size_t versionLen =
        bytes.size() > version ? std::min(kVersionLen, bytes.size() - version) : 0;
    info.version.assign(reinterpret_cast<const char *>(bytes.data() + version), versionLen);
    // Bytes past the file's end read as 0xFF; only the first size bytes come from the file.
    image.bytes.fill(0xFF);
    std::memcpy(image.bytes.data(), bytes.data(), bytes.size());
    image.size = bytes.size();
    image.destination = info.destination;
    image.version = info.version;
    return true;
}

bool UpdateFirmware(const PortFactory &factory, int portNumber, const FirmwareImage &image,
                    LinkUi &ui) {
    PortSession session(factory);
    if (!session.OpenOrTell(portNumber, ui)) {
        return false;
    }
    CableLink link(session.Port());
    if (link.BootQuery() <= link.RequestLength()) {
        ui.Ask(msg::kNoCommunication);
        return false;
    }
    const std::size_t got = link.Identify();
    // No answer to Identify, or the byte at RequestLength() saying boot mode, means no type can be
    // compared, so the user decides whether to write anyway.
    if (got <= link.RequestLength() || link.Rx()[link.RequestLength()] == kStatusBootMode) {
        if (ui.Ask(msg::kBootLoaderMode) != Answer::Yes) {
            return false;
        }
    } else {
        ParseIdentify(link.Rx(), link.Received());
        const std::uint8_t *rec = link.Rx();
        std::uint8_t fileType[kDeviceTypeLen] = {};
        // Characters the image's texts lack compare as zero bytes; only the first 3 version
        // characters are compared.
        std::memcpy(fileType, image.destination.data(),
                    std::min(image.destination.size(), kDeviceTypeLen));
        std::uint8_t fileVersion[3] = {};
        std::memcpy(fileVersion, image.version.data(),
                    std::min<std::size_t>(image.version.size(), 3));
        // The type is asked about first; the version is checked only when the types agree.
        if (std::memcmp(fileType, rec, kDeviceTypeLen) != 0) {
            if (ui.Ask(msg::kFileNotForDevice) != Answer::Yes) {
                return false;
            }
        } else if (std::memcmp(fileVersion, rec + kVersionOffset, 3) != 0) {
            if (ui.Ask(msg::kFileVersionIncompatible) != Answer::Yes) {
                return false;
            }
        }
    }
    // The status byte is looked at only after more than 5 (start) or 8 (pattern) bytes were
    // received.
    if (link.UpdateStart() <= 5) {
        ui.Ask(msg::kNoCommunication);
        return false;
    }
    if (!link.StatusIs(kStatusOk)) {
        ui.Ask(msg::kTransmissionError);
        return false;
    }
    if (link.UpdatePattern() <= 8) {
        ui.Ask(msg::kNoCommunication);
        return false;
    }
    if (!link.StatusIs(kStatusOk)) {
        ui.Ask(msg::kTransmissionError);
        return false;
    }
    ProgressGuard progress(ui);
    progress.Show();
    // The loop below never asks for a cancel request, so the button is hidden before writing
    // begins.
    ui.HideCancel();
    // Whole blocks only: with 128-byte blocks a 65536-byte image gives 512.
    const auto blocks = static_cast<std::uint16_t>(image.size / kUpdateBlockSize);
    for (unsigned i = 0; i < blocks; ++i) {
        ui.PumpEvents();
        const auto address = static_cast<std::uint16_t>(i * kUpdateBlockSize);
        if (link.UpdateBlock(address, image.bytes.data() + address) <= 6 + kUpdateBlockSize) {
            ui.Ask(msg::kTransferBroken);
            return false;
        }
        if (!link.StatusIs(kStatusOk)) {
            ui.Ask(msg::kTransmissionError);
            return false;
        }
        // Example with 512 blocks: after block 0 the bar shows 100 / 512 = 0, after block 5 it
        // shows 600 / 512 = 1, after the last 100.
        ui.SetProgress(static_cast<int>((i + 1) * 100 / blocks));
    }
    if (link.UpdateEnd() <= 6) {
        ui.Ask(msg::kTransferBroken);
        return false;
    }
    if (!link.StatusIs(kStatusOk)) {
        ui.Ask(msg::kTransmissionError);
        return false;
    }
    return true;
}

} // namespace zrk71
