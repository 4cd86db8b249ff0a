// The record's field table against the image: every value of every field
// reaches its own bits of the image, and together the fields reach every bit
// that the image takes from the record. A field missing from the table, or an
// accessor that reads or writes the wrong member, shows up here.
#include "core/config/RecordFields.h"
#include "core/config/ParameterImage.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>

namespace zrk71 {
namespace {

using Bits = std::bitset<kImageSize * 8>;

ParameterImage Packed(TerminalConfig config) {
    ParameterImage image{};
    PackImage(config, image);
    return image;
}

// The bits in which two images differ.
Bits Changed(const ParameterImage &a, const ParameterImage &b) {
    Bits bits;
    for (std::size_t i = 0; i < kImageSize; ++i) {
        const unsigned diff = a[i] ^ b[i];
        for (unsigned n = 0; diff != 0 && n < 8; ++n) {
            if (((diff >> n) & 1) != 0) {
                bits.set(i * 8 + n);
            }
        }
    }
    return bits;
}

// A record whose phone slots are all in use, so that their VIP marks reach
// the image.
TerminalConfig UsedSlots() {
    TerminalConfig c = DefaultConfig();
    for (int i = 0; i < kPhoneSlots; ++i) {
        c.SetPhoneNumber(i, "600000000");
    }
    return c;
}

// A value of the field that differs from the given one in every bit the
// field can store.
FieldValue Flipped(const RecordField &f, const FieldValue &v) {
    if (f.IsText()) {
        std::string text = std::get<std::string>(v);
        text.resize(static_cast<std::size_t>(f.max), '\0');
        for (char &c : text) {
            c = static_cast<char>(c ^ 0xFF); // never 0: the texts hold no 0xFF
        }
        return text;
    }
    if (f.kind == FieldKind::Entry) {
        const EventEntry e = std::get<EventEntry>(v);
        return EventEntry{static_cast<std::uint8_t>(e.phoneIndex ^ 0xFF),
                          static_cast<std::uint8_t>(e.service ^ 0xFF)};
    }
    const std::int64_t n = std::get<std::int64_t>(v);
    return f.min < 0 ? ~n : n ^ f.max; // every range is 0..2^k-1 or a signed byte
}

TEST(RecordFields, EveryValueReachesItsOwnBitsAndTogetherEveryBitOfTheRecord) {
    // The bits of the image that come from the record: those that change
    // between records filled with arbitrary bytes.
    static_assert(std::is_trivially_copyable_v<TerminalConfig>);
    std::mt19937 random(7);
    const ParameterImage reference = Packed(UsedSlots());
    Bits fromRecord;
    for (int round = 0; round < 64; ++round) {
        TerminalConfig c;
        unsigned char raw[sizeof c];
        for (unsigned char &b : raw) {
            const unsigned pick = random() % 4;
            b = static_cast<unsigned char>(pick == 0 ? 0x00 : pick == 1 ? 0x01 : random());
        }
        std::memcpy(static_cast<void *>(&c), raw, sizeof c);
        fromRecord |= Changed(Packed(c), reference);
    }

    const TerminalConfig base = UsedSlots();
    Bits covered;
    int values = 0;
    ForEachFieldValue([&](const RecordField &f, FieldIndex x) {
        ++values;
        TerminalConfig changed = base;
        const FieldValue value = Flipped(f, f.get(base, x));
        f.set(changed, x, value);
        ASSERT_EQ(f.get(changed, x), value) << f.key << "[" << x.outer << "][" << x.inner << "]";
        const Bits bits = Changed(Packed(changed), reference);
        EXPECT_TRUE(bits.any()) << f.key << "[" << x.outer << "][" << x.inner
                                << "] does not reach the image";
        EXPECT_TRUE((bits & covered).none())
            << f.key << "[" << x.outer << "][" << x.inner << "] shares bits with another value";
        covered |= bits;
    });
    int expected = 0;
    for (const RecordField &f : RecordFields()) {
        expected += f.ValueCount();
    }
    EXPECT_EQ(values, expected);
    EXPECT_TRUE((fromRecord & ~covered).none())
        << (fromRecord & ~covered).count() << " bits of the image come from no field of the table";
    EXPECT_TRUE((covered & ~fromRecord).none());
}

TEST(RecordFields, RecordOrderPutsAnEventsEntriesBeforeItsOutputsAndTheNextEvent) {
    TerminalConfig a = DefaultConfig();
    TerminalConfig b = a;
    b.events[1].entries[0] = {4, 0x23};
    b.events[0].outputs[3] = 1;
    b.events[0].entries[63] = {0, 0x1F};
    b.SetUserName(2, "Jan");
    b.tempMin = -5;
    b.vipFlags[0] = 1;
    const std::vector<FieldDifference> d = CompareRecords(a, b);
    ASSERT_EQ(d.size(), 6u);
    const char *keys[] = {"entries", "outputs", "entries", "userNames", "tempMin", "vipFlags"};
    const FieldIndex places[] = {{0, 63}, {0, 3}, {1, 0}, {2, 0}, {0, 0}, {0, 0}};
    for (std::size_t i = 0; i < d.size(); ++i) {
        EXPECT_STREQ(d[i].field->key, keys[i]) << i;
        EXPECT_EQ(d[i].index, places[i]) << i;
    }
    EXPECT_EQ(d[3].before, FieldValue(std::string()));
    EXPECT_EQ(d[3].after, FieldValue(std::string("Jan")));
    EXPECT_TRUE(CompareRecords(b, b).empty());
}

TEST(RecordFields, PlacesAndValuesReadAsTheTechnicianCountsThem) {
    TerminalConfig record = DefaultConfig();
    record.SetPhoneNumber(4, "601234567");
    record.SetUserName(4, "Komendant \xA3\xF3\x64\x9F"); // "Łódź" in Windows-1250
    struct Case {
        const char *key;
        FieldIndex index;
        FieldValue value;
        const char *place;
        const char *text;
    };
    const Case cases[] = {
        {"entries",
         {12, 2},
         EventEntry{4, 0x23},
         "Zdarzenie „13. Syrena pożarowa”, pozycja 3",
         "telefon nr 5 (601234567, Komendant Łódź), SMS, treść nr 4"},
        {"entries",
         {0, 0},
         EventEntry{0xFF, 0xFF},
         "Zdarzenie „1. Pager pożarowy (Bank 3)”, pozycja 1",
         "brak"},
        {"outputs",
         {23, 1},
         std::int64_t{1},
         "Zdarzenie „24. Wejście zewnętrzne 6”, Wyjście 2",
         "tak"},
        {"userNames", {127, 0}, std::string("\xA3\xF3\x64\x9F"), "Telefon nr 128", "Łódź"},
        {"phoneNumbers", {0, 0}, std::string(), "Telefon nr 1", "brak"},
        {"simType", {}, std::int64_t{8}, "", "PREPAID - NJU MOBILE"},
        {"simType", {}, std::int64_t{255}, "", "pozycja 255"},
        {"clipTime", {}, std::int64_t{25}, "", "25 s"},
        {"tempMin", {}, std::int64_t{-5}, "", "-5 °C"},
        {"hysteresis", {}, std::int64_t{0x15}, "", "MIN 5 °C, MAX 1 °C"},
        {"outputModes", {}, std::int64_t{0x21}, "", "Wyjście 1 włączone, Wyjście 2 monostabilne"},
        {"alarmFlags", {}, std::int64_t{0}, "", "brak"},
        {"alarmNumbers",
         {15, 0},
         std::int64_t{4},
         "Numer alarmowy 16",
         "telefon nr 5 (601234567, Komendant Łódź)"},
        {"alarmNumbers", {0, 0}, std::int64_t{0xFF}, "Numer alarmowy 1", "brak"},
        {"inputTimes", {2, 0}, std::int64_t{30}, "Wejście 3", "1500 ms"},
        {"preferredNetwork", {}, std::int64_t{4}, "", "Play"},
    };
    for (const Case &c : cases) {
        const RecordField *f = FindField(c.key);
        ASSERT_NE(f, nullptr) << c.key;
        EXPECT_EQ(PlaceOf(*f, c.index), c.place) << c.key;
        EXPECT_EQ(FormatValue(*f, c.value, &record), c.text) << c.key;
    }
}

} // namespace
} // namespace zrk71
