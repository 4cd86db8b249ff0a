// Loading firmware files and writing them into the terminal's boot loader,
// against the device model on virtual time.
#include "ScriptedLinkUi.h"

#include "core/link/FirmwareUpdate.h"
#include "sim/DeviceModel.h"
#include "sim/SimSerialPort.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace zrk71 {
namespace {

using sim::DeviceModel;
using sim::Faults;
using test::ScriptedLinkUi;

// Builds a file of size bytes, each set to i * 13 + 1 cut to 8 bits (byte 299 is 3888 mod 256 =
// 48). It then writes up to 10 type characters from offset 224 and 5 version characters from
// offset 240, dropping any that fall past the end or whose text is null.
std::vector<std::uint8_t> FirmwareBytes(std::size_t size, const char *type, const char *version) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 13 + 1);
    }
    // For a 230-byte file only type bytes 224..229 fit, and the version loop writes nothing.
    for (std::size_t i = 0; type != nullptr && i < 10 && 224 + i < size; ++i) {
        bytes[224 + i] = static_cast<std::uint8_t>(type[i]);
    }
    for (std::size_t i = 0; version != nullptr && i < 5 && 240 + i < size; ++i) {
        bytes[240 + i] = static_cast<std::uint8_t>(version[i]);
    }
    return bytes;
}

class FirmwareFileTest : public ::testing::Test {
  protected:
    // A fresh directory per test is named from the run's random seed and the fixture's address. It
    // is created in SetUp and removed with its files in TearDown.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("zrk71_fw_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const char *name, const std::vector<std::uint8_t> &bytes) {
        const auto path = dir / name;
        // The stream is a temporary, so it is closed and the file is complete before the path is
        // returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
#ifndef _WIN32
    // Outside Windows only: a named pipe with mode 0644, used as a path that exists but cannot be
    // loaded as a file.
    std::string Fifo(const char *name) {
        const auto path = dir / name;
        ::mkfifo(path.c_str(), 0644);
        return path.string();
    }
#endif
};

TEST_F(FirmwareFileTest, ValidFileFillsTheParticulars) {
    FirmwareFileInfo info;
    auto image = std::make_unique<FirmwareImage>();
    info.path = Write("a.bin", FirmwareBytes(300, "ZRK-71/02 ", "V2.10"));
    // LoadFirmwareFile returns 1 on success and 0 on refusal.
    ASSERT_EQ(LoadFirmwareFile(info, *image), 1);
    EXPECT_EQ(info.size, 300u);
    EXPECT_EQ(info.destination, "ZRK-71/02 ");
    EXPECT_EQ(info.version, "V2.10");
    EXPECT_FALSE(info.destinationIsError);
    // The date is matched only by its shape: dd/dd/dddd, dd:dd:dd.
    EXPECT_TRUE(std::regex_match(info.date, std::regex(R"(\d\d/\d\d/\d{4}, \d\d:\d\d:\d\d)")))
        << info.date;
    EXPECT_EQ(image->size, 300u);
    EXPECT_EQ(image->bytes[299], static_cast<std::uint8_t>(299 * 13 + 1));
}

TEST_F(FirmwareFileTest, RefusedFilesSayWhyAndLeaveNothingOfTheFileBefore) {
    FirmwareFileInfo info;
    auto image = std::make_unique<FirmwareImage>();
    const std::string good = Write("good.bin", FirmwareBytes(512, "ZRK-71/01 ", "V1.02"));

    struct Case {
        const char *what;
        std::string path;
        const char *reason;
        FileType refusedAs = FileType::Regular; // what the path is, for the faces to name
    };
    const Case cases[] = {
        {"another device", Write("other.bin", FirmwareBytes(4096, "ZRK-70/01 ", "V1.00")),
         "Plik nie jest przeznaczony dla urządzenia ZRK-71/01 lub ZRK-71/02!!!"},
        {"too short for the record", Write("short.bin", FirmwareBytes(230, "ZRK-71/01 ", "")),
         "Plik nie jest przeznaczony dla urządzenia ZRK-71/01 lub ZRK-71/02!!!"},
        {"larger than 65536 bytes", Write("big.bin", FirmwareBytes(65537, "ZRK-71/01 ", "V1.00")),
         "Plik jest za duży (więcej niż 65536 bajtów)!!!"},
        {"missing", (dir / "none.bin").string(), "Nie można odczytać pliku!!!"},
        {"a folder", dir.string(), "Nie można odczytać pliku!!!", FileType::Directory},
#ifndef _WIN32
        {"a FIFO", Fifo("pipe.bin"), "Nie można odczytać pliku!!!", FileType::Fifo},
#endif
    };
    // Each case first loads the good file, so the refusal must clear what that file left. The
    // image ends with size 0 and an empty version, and info.version shows the placeholder. The
    // destination holds the reason, with destinationIsError set.
    for (const Case &c : cases) {
        info.path = good;
        ASSERT_EQ(LoadFirmwareFile(info, *image), 1);
        info.path = c.path;
        FileError error;
        EXPECT_EQ(LoadFirmwareFile(info, *image, &error), 0) << c.what;
        EXPECT_EQ(info.destination, c.reason) << c.what;
        // The FileError names the kind of path that was refused: a regular file, a directory or a
        // FIFO.
        EXPECT_EQ(error.type, c.refusedAs) << c.what;
        EXPECT_TRUE(info.destinationIsError) << c.what;
        EXPECT_EQ(info.version, "Brak danych") << c.what;
        EXPECT_EQ(image->size, 0u) << c.what;
        EXPECT_EQ(image->version, "") << c.what;
    }
    // After the last refusal the size shown is 0, and the date shows the same placeholder as the
    // version.
    EXPECT_EQ(info.size, 0u) << "a missing file shows no size of the file before it";
    EXPECT_EQ(info.date, "Brak danych");
    // An empty path is refused even with no FileError passed.
    FirmwareFileInfo none;
    none.path.clear();
    EXPECT_EQ(LoadFirmwareFile(none, *image), 0);
}

// 65536 bytes is the largest size that loads; 65537 is refused in the test above.
TEST_F(FirmwareFileTest, FileOfExactly65536BytesLoads) {
    FirmwareFileInfo info;
    auto image = std::make_unique<FirmwareImage>();
    info.path = Write("full.bin", FirmwareBytes(65536, "ZRK-71/01 ", "V1.05"));
    EXPECT_EQ(LoadFirmwareFile(info, *image), 1);
    EXPECT_EQ(image->size, 65536u);
}

// The answers are fed to the scripted UI in order. asked lists the messages the UI was asked or
// shown, and blocksSent counts the addresses the model logged. Only NoPort uses a port other than
// 1.
struct UpdateCase {
    const char *name;
    std::function<void(Faults &)> fault;
    const char *fileType;
    const char *fileVersion;
    std::vector<Answer> answers;
    int result;
    std::vector<int> asked;
    int blocksSent; // update blocks the terminal saw
    int portNumber = 1;
};

void PrintTo(const UpdateCase &c, std::ostream *os) { *os << c.name; }

void Terminal(Faults &f, const char *type, const char *version) {
    f.deviceType = type;
    f.version = version;
}

const UpdateCase kUpdateCases[] = {
    {"NoPort", nullptr, "ZRK-71/02 ", "V2.04", {}, 0, {msg::kPortUnavailable}, 0, 3},
    {"NoAnswer",
     [](Faults &f) { f.programmerAbsent = true; },
     "ZRK-71/02 ",
     "V2.04",
     {},
     0,
     {msg::kNoCommunication},
     0},
    {"OnlyTheEcho",
     [](Faults &f) { f.terminalAbsent = true; },
     "ZRK-71/02 ",
     "V2.04",
     {},
     0,
     {msg::kNoCommunication},
     0},
    {"SameFamilyNoQuestion",
     [](Faults &f) { Terminal(f, "ZRK-71/02 ", "V2.04"); },
     "ZRK-71/02 ",
     "V2.10",
     {},
     1,
     {},
     8},
    {"BootModeYes",
     [](Faults &f) { f.bootMode = true; },
     "ZRK-71/02 ",
     "V2.04",
     {Answer::Yes},
     1,
     {msg::kBootLoaderMode},
     8},
    {"BootModeNo",
     [](Faults &f) { f.bootMode = true; },
     "ZRK-71/02 ",
     "V2.04",
     {Answer::No},
     0,
     {msg::kBootLoaderMode},
     0},
    {"IdentifyUnanswered",
     [](Faults &f) { f.ignoreCommand = 0x01; },
     "ZRK-71/02 ",
     "V2.04",
     {Answer::Yes},
     1,
     {msg::kBootLoaderMode},
     8},
    {"OtherDeviceYesSkipsVersion",
     [](Faults &f) { Terminal(f, "ZRK-71/01 ", "V1.00"); },
     "ZRK-71/02 ",
     "V3.00",
     {Answer::Yes},
     1,
     {msg::kFileNotForDevice},
     8},
    {"OtherDeviceNo",
     [](Faults &f) { Terminal(f, "ZRK-71/01 ", "V1.00"); },
     "ZRK-71/02 ",
     "V1.00",
     {Answer::No},
     0,
     {msg::kFileNotForDevice},
     0},
    {"OtherFamilyNo",
     nullptr,
     "ZRK-71/02 ",
     "V3.00",
     {Answer::No},
     0,
     {msg::kFileVersionIncompatible},
     0},
    {"OtherFamilyYes",
     nullptr,
     "ZRK-71/02 ",
     "V3.00",
     {Answer::Yes},
     1,
     {msg::kFileVersionIncompatible},
     8},
    {"StartStatus22",
     [](Faults &f) { f.wrongStatusCommand = 0xF0; },
     "ZRK-71/02 ",
     "V2.04",
     {},
     0,
     {msg::kTransmissionError},
     0},
    {"PatternUnanswered",
     [](Faults &f) { f.ignoreCommand = 0xFD; },
     "ZRK-71/02 ",
     "V2.04",
     {},
     0,
     {msg::kNoCommunication},
     0},
    {"BlockStatusWrong",
     [](Faults &f) {
         // The block with index 3 answers with status 0x11, so blocks 0 to 3 reach the terminal
         // and 4 are counted.
         f.wrongStatusCommand = 0xFE;
         f.wrongStatusBlock = 3;
         f.wrongStatus = 0x11;
     },
     "ZRK-71/02 ",
     "V2.04",
     {},
     0,
     {msg::kTransmissionError},
     4},
    {"SilentFromBlock5",
     [](Faults &f) { f.silentFromBlock = 5; },
     "ZRK-71/02 ",
     "V2.04",
     {},
     0,
     {msg::kTransferBroken},
     5},
    {"EndUnanswered",
     [](Faults &f) { f.ignoreCommand = 0xFF; },
     "ZRK-71/02 ",
     "V2.04",
     {},
     0,
     {msg::kTransferBroken},
     8},
    {"EndStatusWrong",
     [](Faults &f) { f.wrongStatusCommand = 0xFF; },
     "ZRK-71/02 ",
     "V2.04",
     {},
     0,
     {msg::kTransmissionError},
     8},
};

// In these cases, no answer before any block gives kNoCommunication. Silence once blocks have
// begun (SilentFromBlock5 saw blocks 0 to 4), or at the end, gives kTransferBroken. A wrong status
// at the start, at a block or at the end gives kTransmissionError.
class UpdateFault : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateFault, AsksOrReportsAndClosesThePort) {
    const UpdateCase &c = GetParam();
    Faults faults;
    if (c.fault) {
        c.fault(faults);
    }
    DeviceModel model(faults);
    VirtualClock clock;
    sim::PortLog log;
    ScriptedLinkUi ui;
    ui.answers.assign(c.answers.begin(), c.answers.end());
    auto image = std::make_unique<FirmwareImage>();
    const auto bytes = FirmwareBytes(1024, c.fileType, c.fileVersion);
    // The image is filled directly, destination and version included, without going through
    // LoadFirmwareFile.
    std::copy(bytes.begin(), bytes.end(), image->bytes.begin());
    image->size = bytes.size();
    image->destination = c.fileType;
    image->version = c.fileVersion;

    const int result =
        UpdateFirmware(sim::SimPortFactory(model, clock, &log), c.portNumber, *image, ui);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(ui.asked, c.asked);
    EXPECT_EQ(static_cast<int>(model.counters().updateAddresses.size()), c.blocksSent);
    // These are checked in every outcome: one port created and destroyed, none left open and no
    // progress left shown.
    EXPECT_EQ(log.created, 1);
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(log.openNow, 0);
    EXPECT_FALSE(ui.progressShown);
    // On success only: the cancel control is hidden, the model's firmware equals the file,
    // progress ends at 100, exactly one end command arrived and the model has left boot mode.
    if (result == 1) {
        EXPECT_TRUE(ui.cancelHidden);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), model.firmware().begin()));
        EXPECT_EQ(ui.progress.back(), 100);
        EXPECT_EQ(model.counters().updateEnds, 1);
        EXPECT_FALSE(model.InBootMode());
    }
}

INSTANTIATE_TEST_SUITE_P(Link, UpdateFault, ::testing::ValuesIn(kUpdateCases),
                         [](const auto &p) { return std::string(p.param.name); });

// 300 bytes hold two whole 128-byte blocks, at 0x0000 and 0x0080. The last 44 bytes are not sent,
// so firmware byte 256 keeps 0xFF.
TEST(FirmwareUpdate, OnlyWholeBlocksOfA300ByteFileAreSent) {
    DeviceModel model;
    VirtualClock clock;
    ScriptedLinkUi ui;
    auto image = std::make_unique<FirmwareImage>();
    const auto bytes = FirmwareBytes(300, "ZRK-71/02 ", "V2.04");
    std::copy(bytes.begin(), bytes.end(), image->bytes.begin());
    image->size = 300;
    image->destination = "ZRK-71/02 ";
    image->version = "V2.04";
    ASSERT_EQ(UpdateFirmware(sim::SimPortFactory(model, clock), 1, *image, ui), 1);
    EXPECT_EQ(model.counters().updateAddresses, (std::vector<std::uint16_t>{0x0000, 0x0080}));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 256, model.firmware().begin()));
    EXPECT_EQ(model.firmware()[256], 0xFF);
    // Progress moves one block at a time: 1 of 2 is 50 and 2 of 2 is 100.
    EXPECT_EQ(ui.progress, (std::vector<int>{50, 100}));
}

TEST(FirmwareUpdate, FullFileSends512BlocksAt150Ms) {
    DeviceModel model;
    VirtualClock clock;
    ScriptedLinkUi ui;
    auto image = std::make_unique<FirmwareImage>();
    const auto bytes = FirmwareBytes(65536, "ZRK-71/02 ", "V2.04");
    std::copy(bytes.begin(), bytes.end(), image->bytes.begin());
    image->size = 65536;
    image->destination = "ZRK-71/02 ";
    image->version = "V2.04";
    ASSERT_EQ(UpdateFirmware(sim::SimPortFactory(model, clock), 1, *image, ui), 1);
    const auto &addresses = model.counters().updateAddresses;
    // 65536 / 128 = 512 blocks, and the last one starts at 511 * 128 = 65408.
    ASSERT_EQ(addresses.size(), 512u);
    EXPECT_EQ(addresses.front(), 0);
    EXPECT_EQ(addresses.back(), 65408);
    EXPECT_EQ(ui.progress.back(), 100);
    // The UI is pumped once per block.
    EXPECT_EQ(ui.pumps, 512);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), model.firmware().begin()));
    // open, boot query, identify, start, pattern, 512 blocks, end, close.
    EXPECT_EQ(clock.Tick(), 50u + 5u * 100u + 512u * 150u + 50u);
}

} // namespace
} // namespace zrk71
