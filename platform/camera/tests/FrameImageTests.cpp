/*
 * Checks videoFrameFromImage by itself, without camera or session: first pictures of several
 * shapes, then data and sizes it must refuse. The frames are judged by a few sample pixels, taken
 * well away from the colour boundary and the picture's edges, because JPEG does not keep colours
 * exactly.
 */
#include "CameraFrames.h"
#include "camera/CaptureSession.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace hvk {
namespace {

// Blue, green, red, alpha of one pixel.
std::array<int, 4> pixelAt(const VideoFrame& buffer, int x, int y) {
    // Rows are bytesPerRow apart and pixels 4 bytes.
    const auto* p = buffer.pixels->data() + static_cast<std::size_t>(y) * buffer.bytesPerRow + static_cast<std::size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult near(std::array<int, 4> actual, std::array<int, 4> expected) {
    // Each channel may be off by up to 12 to allow for JPEG loss: 243 passes for 255, 242 does
    // not.
    for (int i = 0; i < 4; ++i)
        if (std::abs(actual[i] - expected[i]) > 12)
            return ::testing::AssertionFailure() << "BGRA " << actual[0] << "," << actual[1] << "," << actual[2] << ","
                                                 << actual[3] << " is not about " << expected[0] << "," << expected[1]
                                                 << "," << expected[2] << "," << expected[3];
    return ::testing::AssertionSuccess();
}

TEST(VideoFrameFromImage, MakesPresetSizedBGRAFramesOfAnyPicture) {
    struct Case {
        const char* name;
        int width, height;
        // A point inside each half, and one outside the drawn picture (none when it fills the frame).
        int leftX, rightX, midY;
        std::optional<std::pair<int, int>> outside;
    };
    // The points follow from the fitting. The square is scaled by 720 / 300 = 2.4 to 720 x 720 and
    // starts at x = (1280 - 720) / 2 = 280, so 100 lies in the bar. The tall one is scaled by
    // 1.125 to 405 x 720 and starts at 437, so 560 and 720 lie on either side of its middle.
    const Case cases[] = {
        {"same shape, smaller", 640, 360, 100, 1100, 360, std::nullopt},
        {"same shape, larger", 1920, 1080, 100, 1100, 360, std::nullopt},
        {"square: bars left and right", 300, 300, 400, 900, 360, std::pair{100, 360}},
        {"tall: bars left and right", 360, 640, 560, 720, 360, std::pair{200, 360}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto jpeg = fixtures::twoColourJPEG(c.width, c.height, 0xFF0000, 0x0000FF);
        auto frame = videoFrameFromImage(jpeg, 1280, 720);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->width, 1280);
        EXPECT_EQ(frame->height, 720);
        EXPECT_EQ(frame->bytesPerRow, 1280 * 4);
        EXPECT_EQ(frame->pixelFormat, 0x42475241u);
        ASSERT_EQ(frame->pixels->size(), 1280u * 720u * 4u);
        EXPECT_TRUE(near(pixelAt(*frame, c.leftX, c.midY), {0, 0, 255, 255})) << "red on the left";
        EXPECT_TRUE(near(pixelAt(*frame, c.rightX, c.midY), {255, 0, 0, 255})) << "blue on the right";
        // Bars are opaque black: alpha is 255 there too.
        if (c.outside)
            EXPECT_TRUE(near(pixelAt(*frame, c.outside->first, c.outside->second), {0, 0, 0, 255}));
    }
}

TEST(VideoFrameFromImage, RefusesWhatIsNoUsablePicture) {
    auto jpeg = fixtures::twoColourJPEG(64, 48, 0x00FF00, 0x00FF00);
    std::vector<std::uint8_t> truncated(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 3));
    // These three bytes pass the check of the JPEG start, so the refusal has to come from reading
    // the header; text and PNG already fail that check.
    std::vector<std::uint8_t> headerOnly(jpeg.begin(), jpeg.begin() + 3);
    const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    const std::string text = "not a picture";
    const std::vector<std::uint8_t> words(text.begin(), text.end());

    EXPECT_FALSE(videoFrameFromImage({}, 1280, 720));
    EXPECT_FALSE(videoFrameFromImage(words, 1280, 720));
    EXPECT_FALSE(videoFrameFromImage(png, 1280, 720));
    EXPECT_FALSE(videoFrameFromImage(headerOnly, 1280, 720));
    // The limit is inclusive: 64 x 48 is 3072 pixels, refused at 3071 and accepted at 3072 below.
    EXPECT_FALSE(videoFrameFromImage(jpeg, 1280, 720, 64 * 48 - 1)) << "more pixels than allowed";
    EXPECT_FALSE(videoFrameFromImage(jpeg, 0, 720));
    EXPECT_TRUE(videoFrameFromImage(jpeg, 1280, 720, 64 * 48));
    // A cut-off picture may decode in part (libjpeg fills the rest), but never crashes.
    (void)videoFrameFromImage(truncated, 1280, 720);
}

} // namespace
} // namespace hvk
