// The activation QR code: a picture shown as the back-end sent it, a code that is no picture
// failing like a bad answer, and the back-end's expiry in virtual time, after which the code is
// gone until a new one is asked for.
#include "DeviceTestSupport.h"
#include "VestrelDeviceManagement/AddDeviceViewModel.h"

#include <gtest/gtest.h>

#include <chrono>

namespace hvk {
namespace {

using namespace devicetest;
using namespace std::chrono_literals;

struct AddDeviceModel : ::testing::Test {
    Fixture fixture;
    std::shared_ptr<AddDeviceViewModel> model = std::make_shared<AddDeviceViewModel>(fixture.services());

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
    model->requestChallenge();
    fixture.settle();
    EXPECT_TRUE(model->isLoading.peek());
    EXPECT_EQ(fixture.service->challenges.count(), 1u);
    const auto png = pngBase64();
    fixture.service->challenges.answer({png, std::nullopt});
    fixture.settle();
    EXPECT_FALSE(model->isLoading.peek());
    EXPECT_EQ(model->base64EncodedQRCode.peek(), png);
    EXPECT_EQ(model->qrCodePicture.peek(), (QRCodePicture{"image/png", png}));
    EXPECT_FALSE(model->error.peek());
}

TEST_F(AddDeviceModel, ACodeThatIsNoPictureGivesTheGeneralErrorAndKeepsThePreviousCode) {
    const auto png = pngBase64();
    answer({png, std::nullopt});
    const std::string notPictures[] = {
        png.substr(0, 20) + "\n" + png.substr(20), // a line break: not strict base64
        "QUJD",                                    // base64 of "ABC"
        "not base64 at all!",
        base64Encoded(std::string_view("\x89PNG\r\n\x1a\n broken")), // a PNG signature, no picture
    };
    for (const auto& text : notPictures) {
        answer({text, std::nullopt});
        ASSERT_TRUE(model->error.peek()) << text;
        EXPECT_TRUE(model->error.peek()->is<DeviceManagementServiceError>());
        EXPECT_EQ(model->base64EncodedQRCode.peek(), png) << "the code before stays";
    }
    EXPECT_FALSE(AddDeviceViewModel::picture(""));
    EXPECT_TRUE(AddDeviceViewModel::picture(png));
}

TEST_F(AddDeviceModel, TheCodeGoesWhenItExpiresAndANewOneReplacesIt) {
    const auto png = pngBase64();
    answer({png, 60000});
    fixture.scheduler->advance(59999ms);
    EXPECT_TRUE(model->qrCodePicture.peek()) << "shown until its expiry";
    EXPECT_FALSE(model->isExpired.peek());
    fixture.scheduler->advance(1ms);
    EXPECT_TRUE(model->isExpired.peek());
    EXPECT_FALSE(model->qrCodePicture.peek());
    EXPECT_FALSE(model->base64EncodedQRCode.peek()) << "the expired code is not kept";

    answer({png, 30000});
    EXPECT_FALSE(model->isExpired.peek());
    EXPECT_TRUE(model->qrCodePicture.peek());
    fixture.scheduler->advance(20000ms);
    answer({png, 30000});
    fixture.scheduler->advance(20000ms);
    EXPECT_TRUE(model->qrCodePicture.peek()) << "a new code restarts the time; the old expiry is void";
    fixture.scheduler->advance(10000ms);
    EXPECT_TRUE(model->isExpired.peek());
}

TEST_F(AddDeviceModel, AFailedRequestIsTheErrorAndAnExpiryDoesNothingOnceTheScreenIsGone) {
    model->requestChallenge();
    fixture.settle();
    fixture.service->challenges.fail(httpError(500));
    fixture.settle();
    ASSERT_TRUE(model->error.peek());
    EXPECT_FALSE(model->qrCodePicture.peek());

    answer({pngBase64(), 1000});
    model.reset();
    fixture.scheduler->advance(2s);
}

} // namespace
} // namespace hvk
