/*
 * Compares the sent and received parameter images byte by byte, gives the first differing 32-byte
 * block, and describes that block in Polish for the result message. Blocks 0-127 are phonebook
 * positions, 128-223 events of four blocks each, and 224-255 SMS texts of two blocks each, the
 * second block of texts 1-8 also naming settings.
 */
#include "core/link/ReadBackCheck.h"

#include <cstdio>

namespace zrk71 {

namespace {

constexpr int kFirstEventBlock = static_cast<int>(img::kEvents / kBlockSize);   // 128
constexpr int kFirstSmsBlock = static_cast<int>(img::kSms / kBlockSize);        // 224
constexpr int kBlocksPerEvent = static_cast<int>(img::kEventSize / kBlockSize); // 4
// Each block holds 16 two-byte entries, so an event's four blocks cover entries 1-64.
constexpr int kEntriesPerBlock = kBlockSize / 2;

// The settings in the second half of the 64-byte slots of SMS texts 1-8.
const char *const kSmsSlotTails[8] = {
    "PIN, kod dostępu, dł. dzwonienia, karta SIM i alarmy",
    "centrum SMS i wyjścia",
    "typ i wersja urządzenia",
    "znaczniki VIP",
    "numery alarmowe",
    "wejścia i preferowana sieć",
    "wyjścia zdarzeń 1-12",
    "wyjścia zdarzeń 13-24",
};

} // namespace

std::optional<int> FirstDifferingBlock(const ParameterImage &sent, const ParameterImage &received) {
    for (std::size_t i = 0; i < kImageSize; ++i) {
        if (sent[i] != received[i]) {
            // A byte index divided by 32 gives its block: a first difference at byte 100 is in
            // block 3.
            return static_cast<int>(i / kBlockSize);
        }
    }
    return std::nullopt;
}

std::string BlockContents(int block) {
    if (block < 0 || block >= kImageBlocks) {
        return {};
    }
    if (block < kFirstEventBlock) {
        return "pozycja " + std::to_string(block + 1) + " książki telefonicznej";
    }
    if (block < kFirstSmsBlock) {
        // Example: block 181 is 53 past block 128, so event index 53 / 4 = 13 and entries (53 % 4)
        // * 16 + 1 = 17 to 32.
        const int event = (block - kFirstEventBlock) / kBlocksPerEvent;
        const int first = (block - kFirstEventBlock) % kBlocksPerEvent * kEntriesPerBlock + 1;
        return "zdarzenie " + std::string(EventCaption(event)) + ", wpisy " +
               std::to_string(first) + "-" + std::to_string(first + kEntriesPerBlock - 1);
    }
    // Example: block 227 is 3 past block 224, text index 1 and odd, so "koniec treści SMS 2".
    const int text = (block - kFirstSmsBlock) / 2;
    if ((block - kFirstSmsBlock) % 2 == 0) {
        return "treść SMS " + std::to_string(text + 1);
    }
    std::string contents = "koniec treści SMS " + std::to_string(text + 1);
    if (text < 8) {
        contents += ", ";
        contents += kSmsSlotTails[text];
    }
    return contents;
}

std::string ReadBackMessage(const std::optional<int> &firstDifferingBlock) {
    if (!firstDifferingBlock) {
        return "Odczyt kontrolny: terminal ma dokładnie wysłaną konfigurację.";
    }
    return "Odczyt kontrolny: konfiguracja w terminalu różni się od wysłanej. Pierwszy różny "
           "blok: " +
           std::to_string(*firstDifferingBlock) + " (" + BlockContents(*firstDifferingBlock) + ").";
}

std::string ReadBackFailedMessage() {
    return "Odczyt kontrolny nie powiódł się: konfiguracja została wysłana, ale nie udało się "
           "odczytać jej z terminala, więc nie wiadomo, czy terminal ma ją całą.";
}

} // namespace zrk71
