#include "VestrelOneApp/Models/FuturaeSDKCodes.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

TEST(FuturaeSDKCodes, OnlyTheKnownRawValuesGiveACase) {
    EXPECT_EQ(unlockSDKErrorFromRawValue(41002), UnlockSDKError::hardlocked);
    EXPECT_EQ(unlockSDKErrorFromRawValue(40164), UnlockSDKError::manyPinAttemptsLeft);
    EXPECT_EQ(unlockSDKErrorFromRawValue(40161), UnlockSDKError::onePinAttemptLeft);
    for (std::int64_t other : {40160, 40165, 41001, 0, -40164})
        EXPECT_EQ(unlockSDKErrorFromRawValue(other), std::nullopt) << other;

    EXPECT_EQ(notificationErrorFromRawValue(40000), NotificationError::expired);
    EXPECT_EQ(notificationErrorFromRawValue(500), std::nullopt);
    EXPECT_EQ(expiredActivationErrorFromRawValue(500), ExpiredActivationError::expired);
    EXPECT_EQ(expiredActivationErrorFromRawValue(40000), std::nullopt);

    EXPECT_EQ(futuraeUnlockTypeFromRawValue(1), FuturaeUnlockType::biometrics);
    EXPECT_EQ(futuraeUnlockTypeFromRawValue(3), FuturaeUnlockType::appPin);
    EXPECT_EQ(futuraeUnlockTypeFromRawValue(4), FuturaeUnlockType::none);
    for (std::int64_t other : {0, 2, 5, 6, -1})
        EXPECT_EQ(futuraeUnlockTypeFromRawValue(other), std::nullopt) << other;
    EXPECT_EQ(rawValue(FuturaeUnlockType::appPin), 3);
    EXPECT_EQ(rawValue(UnlockSDKError::twoPinAttemptsLeft), 40162);
}

} // namespace
} // namespace hvk
