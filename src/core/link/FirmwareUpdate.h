// Firmware mode: loading a firmware file (*.bin) and writing it into the
// terminal's boot loader in 128-byte blocks.
#pragma once

#include "core/io/SafeFile.h"
#include "core/link/PortSession.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace zrk71 {

class LinkUi;

inline constexpr std::size_t kFirmwareMax = 65536;
inline constexpr std::size_t kFirmwareRecordOffset = 224;

inline constexpr char kNoFileLoaded[] = "Plik nie wczytany";
inline constexpr char kNoData[] = "Brak danych";
inline constexpr char kNotForZrk71[] =
    "Plik nie jest przeznaczony dla urządzenia ZRK-71/01 lub ZRK-71/02!!!";
inline constexpr char kFileTooLarge[] = "Plik jest za duży (więcej niż 65536 bajtów)!!!";
inline constexpr char kFileUnreadable[] = "Nie można odczytać pliku!!!";

// The firmware that Send writes: empty (size 0) until a file loads as valid;
// a refused file empties it.
struct FirmwareImage {
    std::array<std::uint8_t, kFirmwareMax> bytes{};
    std::size_t size = 0;
    std::string destination; // device type from the file, 10 characters
    std::string version;     // 5 characters
};

// The particulars shown in the firmware panel (UTF-8).
struct FirmwareFileInfo {
    std::filesystem::path path; // the file; empty: none loaded (kNoFileLoaded)
    std::uint64_t size = 0;
    std::string date = kNoData;
    std::string destination = kNoData; // or an error text
    std::string version = kNoData;
    bool destinationIsError = false; // shown in red

    void Reset() { *this = FirmwareFileInfo{}; }
};

// "DD/MM/YYYY, HH:MM:SS" in local time.
std::string FormatFileDate(std::int64_t secondsSinceEpoch);

// Reads info.name and checks the identification record at offset 224. True when
// valid (image replaced), false otherwise (image emptied); a file that cannot be
// read, is no regular file or is larger than 65536 bytes is refused with a
// reason in info.destination ("Nie można odczytać pliku!!!" for the first
// two). When the file could not be read, *error (if given) says why, for the
// window and the command line to name a FIFO or a folder for what it is.
bool LoadFirmwareFile(FirmwareFileInfo &info, FirmwareImage &image, FileError *error = nullptr);

// Writes image into the terminal; true on success, false on a failure or a
// refusal (the message has been shown through ui).
bool UpdateFirmware(const PortFactory &factory, int portNumber, const FirmwareImage &image,
                    LinkUi &ui);

} // namespace zrk71
