// The activation QR code: a picture shown as the back-end sent it, a code that is no picture
// failing like a bad answer, and a code that stays until the next answer replaces it.
#include "DeviceTestSupport.h"
#include "VestrelDeviceManagement/AddDeviceViewModel.h"

#include <gtest/gtest.h>

#include <chrono>

namespace hvk {
namespace {

using namespace devicetest;
using namespace std::chrono_literals;

// The model is built from fixture.services(), so fixture has to be declared first. GoogleTest
// makes a new pair for each test.
struct AddDeviceModel : ::testing::Test {
    Fixture fixture;
    std::shared_ptr<AddDeviceViewModel> model = std::make_shared<AddDeviceViewModel>(fixture.services());

    // Runs one whole round. The first settle lets the request reach the fake service, which then
    // has something to answer; the second delivers the answer to the model.
    void answer(DeviceActivationChallenge challenge) {
        model->requestChallenge();
        fixture.settle();
        fixture.service->challenges.answer(std::move(challenge));
        fixture.settle();
    }
};

TEST_F(AddDeviceModel, APictureIsShownAndAReappearingScreenAsksOnlyOnceForANewOne) {
    fixture.settle();
    EXPECT_EQ(fixture.service->challenges.count(), 0u) << "nothing is asked at creation";
    model->requestChallenge();
    // Asks again while the first request is unanswered, which must not reach the service as a
    // second one.
    model->requestChallenge();
    fixture.settle();
    EXPECT_TRUE(model->isLoading.peek());
    EXPECT_EQ(fixture.service->challenges.count(), 1u);
    const auto png = pngBase64();
    fixture.service->challenges.answer({png});
    fixture.settle();
    EXPECT_FALSE(model->isLoading.peek());
    EXPECT_EQ(model->base64EncodedQRCode.peek(), png);
    EXPECT_EQ(model->qrCodePicture.peek(), (QRCodePicture{"image/png", png}));
    EXPECT_FALSE(model->error.peek());
}

TEST_F(AddDeviceModel, ACodeThatIsNoPictureGivesTheGeneralErrorAndKeepsThePreviousCode) {
    const auto png = pngBase64();
    answer({png});
    const std::string notPictures[] = {
        png.substr(0, 20) + "\n" + png.substr(20), // a line break: not strict base64
        "QUJD",                                    // base64 of "ABC"
        "not base64 at all!",
        base64Encoded(std::string_view("\x89PNG\r\n\x1a\n broken")), // a PNG signature, no picture
    };
    // A good code was loaded first, so each bad answer has something it could wrongly overwrite.
    // The rounds also show that a new request can follow a failed one.
    for (const auto& text : notPictures) {
        answer({text});
        // An ASSERT, because the next line dereferences the error.
        ASSERT_TRUE(model->error.peek()) << text;
        EXPECT_TRUE(model->error.peek()->is<DeviceManagementServiceError>());
        EXPECT_EQ(model->base64EncodedQRCode.peek(), png) << "the code before stays";
    }
    // The empty text is checked directly on the parser, without a round through the service.
    EXPECT_FALSE(AddDeviceViewModel::picture(""));
    EXPECT_TRUE(AddDeviceViewModel::picture(png));
}

TEST_F(AddDeviceModel, ACodeStaysUntilTheNextAnswerReplacesIt) {
    const auto png = pngBase64();
    answer({png});
    // Virtual time, so a whole day passes at once and a hidden expiry or refresh timer would have
    // fired.
    fixture.scheduler->advance(24h);
    EXPECT_EQ(model->qrCodePicture.peek(), (QRCodePicture{"image/png", png})) << "no timer drops it";
    EXPECT_EQ(model->base64EncodedQRCode.peek(), png);
    EXPECT_EQ(fixture.service->challenges.count(), 1u) << "and none asks for a new one by itself";

    // Has to differ from the first picture, or the check below could not tell a replaced code from
    // a kept one.
    const auto other = pngBase64(3);
    answer({other});
    EXPECT_EQ(model->base64EncodedQRCode.peek(), other);
}

TEST_F(AddDeviceModel, AFailedRequestIsTheError) {
    model->requestChallenge();
    fixture.settle();
    fixture.service->challenges.fail(httpError(500));
    fixture.settle();
    ASSERT_TRUE(model->error.peek());
    // No code was loaded before, so the failure leaves the picture empty.
    EXPECT_FALSE(model->qrCodePicture.peek());
}

} // namespace
} // namespace hvk
