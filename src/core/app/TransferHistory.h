// The history of transfers: every image sent to or received from a terminal
// is kept as a .zrk file named by when, which way and how it travelled:
//   2024-03-05_08-07-09_wyslano_kabel.zrk
//   2024-03-05_08-07-09-2_odebrano_gsm-600100200.zrk
// The "-2" marks the second transfer within the same second (whichever way
// it went), so that the names order the transfers exactly and no file is ever
// overwritten.
#pragma once

#include "core/app/Medium.h"
#include "core/config/ParameterImage.h"
#include "core/io/SafeFile.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zrk71 {

enum class TransferDirection { Sent, Received };

struct HistoryStamp {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    auto operator<=>(const HistoryStamp &) const = default;
};

struct HistoryName {
    HistoryStamp time;
    int sequence = 1; // 2, 3, ... for later transfers within the same second
    TransferDirection direction = TransferDirection::Sent;
    Medium medium = Medium::Cable;
    std::string module; // GSM: the digits of the module's phone number
};

// The file name; a module number keeps only its digits.
std::string FormatHistoryName(const HistoryName &name);

// The parts of a history file name, or nullopt for any other file.
std::optional<HistoryName> ParseHistoryName(std::string_view fileName);

// The highest sequence number a name carries (six digits).
inline constexpr int kLastHistorySequence = 999999;

// The name for a new transfer at `time`, given the names already in the
// folder: the first free sequence number after every transfer of that second;
// nullopt when that second's last number is taken.
std::optional<HistoryName> NextHistoryName(const std::vector<std::string> &existing,
                                           const HistoryStamp &time, TransferDirection direction,
                                           Medium medium, std::string_view module);

// The history file names among `names`, newest first; other names are left out.
std::vector<std::string> NewestFirst(const std::vector<std::string> &names);

// The local date and time of t, to the second.
HistoryStamp LocalStamp(std::time_t t);

// An image kept in the history: its file, or why it could not be written.
struct KeptImage {
    std::filesystem::path path;
    FileError error;
    bool ok() const { return error.ok(); }
};

// Writes the image as a new file in folder (created when missing, for its
// owner only), written whole or not at all and readable by its owner only,
// under the next free name of that second; a file that is there already is
// never replaced.
KeptImage KeepImage(const std::filesystem::path &folder, const HistoryStamp &time,
                    TransferDirection direction, Medium medium, std::string_view module,
                    const ParameterImage &image);

// The history files in folder, newest first, as paths: regular files whose
// names the history gives. A missing folder is an empty history; one that
// cannot be read sets error.
std::vector<std::filesystem::path> ListHistory(const std::filesystem::path &folder,
                                               FileError &error);

// Keeps the images of one command (a send and its read-back, or the runs of
// one GSM window) and reports the first failure only, so that a history
// folder that cannot be written gives one warning, never a failed transfer.
// The folder is the caller's choice (an empty one cannot be written); now
// gives the local time of each transfer, the clock's when not given.
class HistoryKeeper {
  public:
    explicit HistoryKeeper(std::filesystem::path folder, std::function<HistoryStamp()> now = {});

    // The failure to warn about, once; nullopt when kept or already warned.
    std::optional<FileError> Keep(TransferDirection direction, Medium medium,
                                  std::string_view module, const ParameterImage &image);
    const std::filesystem::path &folder() const { return folder_; }
    const std::vector<std::filesystem::path> &kept() const { return kept_; }

  private:
    std::filesystem::path folder_;
    std::function<HistoryStamp()> now_;
    std::vector<std::filesystem::path> kept_;
    bool warned_ = false;
};

} // namespace zrk71
