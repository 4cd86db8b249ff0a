#include "config/ParameterImage.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace zrk71;

TEST(ParameterImage, DefaultPackedImageHasIdentityMarkerAndEmptyEvents) {
    TerminalConfig config = DefaultConfig();
    ParameterImage image{};
    PackImage(config, image);
    EXPECT_EQ(0, std::memcmp(image.data() + 0x1CB0, "ZRK-71/01 ", 10));
    EXPECT_EQ(0, std::memcmp(image.data() + 0x1CBB, "V2.04", 5));
    EXPECT_EQ(0x01, image[0x1C7F]);
    for (std::size_t i = 0x1000; i < 0x1C00; ++i) {
        ASSERT_EQ(0xFF, image[i]) << i;
    }
}
