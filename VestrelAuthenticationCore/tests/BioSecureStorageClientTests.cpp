/*
 * Checks the storage client for texts behind a biometric check: the live client runs on a real
 * store with a simulated device and scripted prompts, the simulator client on user defaults. Tests
 * store a text, read it through a publisher, and compare the text or the error as well as the
 * number of prompts shown. Changing the enrolled biometrics on the device is how an item is made
 * unreadable while it still exists.
 */
#include "VestrelAuthenticationCore/BioSecureStorageClient.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Storage/tests/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace hvk {
namespace {

// Both fields stay empty if the publisher has delivered nothing; after several texts the last one
// stands.
struct Outcome {
    std::optional<std::string> text;
    std::optional<Error> error;
};

// Collects only what arrives before sink returns, since the outcome is handed back right after. A
// publisher that answers later would give an empty outcome here, not a wait.
Outcome outcomeOf(const AnyPublisher<std::string, Error>& publisher) {
    Outcome outcome;
    auto subscription = publisher.sink(
        [&](const Completion<Error>& completion) {
            if (completion.isFailure())
                outcome.error = completion.error();
        },
        [&](const std::string& text) { outcome.text = text; });
    return outcome;
}

// The order of the conditions matters: the error must exist and be of this type before it is
// dereferenced. An LAError therefore gives false, which keeps a cancelled prompt apart from a
// failed read.
bool isReadingFailed(const Outcome& outcome) {
    return !outcome.text && outcome.error && outcome.error->as<BioSecureStorageError>() &&
           *outcome.error->as<BioSecureStorageError>() == BioSecureStorageError::readingFailed;
}

class BioSecureStorageTest : public ::testing::Test, protected fixtures::StorageFixture {
protected:
    // Declared before the client, whose initialiser uses it; members are initialised in
    // declaration order.
    std::shared_ptr<SecureLocalStore> store = std::make_shared<SecureLocalStore>(makeStore());
    BioSecureStorageClient client = BioSecureStorageClient::live(store, device);
};

TEST(BioSecureType, OnlyTheExactRawValuesNameACase) {
    EXPECT_EQ(bioSecureTypeFromRawValue("futuraeVeslId"), BioSecureType::futuraeVeslId);
    EXPECT_EQ(bioSecureTypeFromRawValue("deviceTokenId"), BioSecureType::deviceTokenId);
    // Different case, the empty text and a trailing space are each refused, so the match neither
    // folds case nor trims.
    for (std::string_view other : {"FuturaeVeslId", "devicetokenid", "", "deviceTokenId "})
        EXPECT_EQ(bioSecureTypeFromRawValue(other), std::nullopt) << other;
}

TEST_F(BioSecureStorageTest, EachTypeKeepsItsOwnTextAndASecondStoreReplacesTheFirst) {
    client.store(BioSecureType::futuraeVeslId, "vesl-1");
    client.store(BioSecureType::deviceTokenId, "token-1");
    client.store(BioSecureType::futuraeVeslId, "vesl-2");
    EXPECT_EQ(outcomeOf(client.publish(BioSecureType::futuraeVeslId, std::nullopt)).text, "vesl-2");
    EXPECT_EQ(outcomeOf(client.publish(BioSecureType::deviceTokenId, std::nullopt)).text, "token-1");
    // Three stores and two reads leave two requests: each read prompts once, the stores do not.
    EXPECT_EQ(prompt->requests().size(), 2u);
    EXPECT_EQ(prompt->requests()[0].localizedReason, L10n::generic_biometric_fingerprint_prompt_body());
}

TEST_F(BioSecureStorageTest, AnEvaluatedContextReadsWithoutAPrompt) {
    client.store(BioSecureType::deviceTokenId, "token");
    LAContext context = evaluatedContext();
    // Counted after the context is made, so a prompt needed for making it does not disturb the
    // comparison.
    std::size_t prompts = prompt->requests().size();
    EXPECT_EQ(outcomeOf(client.publish(BioSecureType::deviceTokenId, context)).text, "token");
    EXPECT_EQ(prompt->requests().size(), prompts);
}

TEST_F(BioSecureStorageTest, ReadingFailuresKeepTheirCause) {
    EXPECT_TRUE(isReadingFailed(outcomeOf(client.publish(BioSecureType::futuraeVeslId, std::nullopt))))
        << "never stored, after a successful check";
    client.store(BioSecureType::futuraeVeslId, "vesl");
    // The scripted answer goes to the next prompt, the one raised by the read below. The
    // cancellation has to arrive as an LAError and not be folded into readingFailed.
    prompt->answerNext(BiometricPromptResult::cancelled);
    Outcome cancelled = outcomeOf(client.publish(BioSecureType::futuraeVeslId, std::nullopt));
    ASSERT_TRUE(cancelled.error && cancelled.error->as<LAError>());
    EXPECT_EQ(cancelled.error->as<LAError>()->code, LAErrorCode::userCancel);
    // A new enrolment makes the item unreadable.
    device->changeEnrolledBiometrics();
    EXPECT_TRUE(isReadingFailed(outcomeOf(client.publish(BioSecureType::futuraeVeslId, std::nullopt))));
}

TEST_F(BioSecureStorageTest, PresenceNeverPromptsAndClearRemoves) {
    EXPECT_FALSE(client.isAvailable(BioSecureType::deviceTokenId));
    client.store(BioSecureType::deviceTokenId, "token");
    EXPECT_TRUE(client.isAvailable(BioSecureType::deviceTokenId));
    device->changeEnrolledBiometrics();
    EXPECT_TRUE(client.isAvailable(BioSecureType::deviceTokenId)) << "unreadable still counts as present";
    // Covers the whole test so far: neither the store nor the presence checks asked the user, even
    // after the enrolment changed.
    EXPECT_TRUE(prompt->requests().empty());
    client.clear(BioSecureType::deviceTokenId);
    EXPECT_FALSE(client.isAvailable(BioSecureType::deviceTokenId));
}

TEST_F(BioSecureStorageTest, AFailedStoreThrowsAndKeepsTheEarlierText) {
    client.store(BioSecureType::futuraeVeslId, "kept");
    device->setBiometricsEnrolled(false); // nothing to bind a new item to
    EXPECT_THROW(client.store(BioSecureType::futuraeVeslId, "lost?"), BioSecureStorageError);
    device->setBiometricsEnrolled(true);
    // The enrolment is new, so the old item cannot be read, but it was not deleted by the failed write.
    EXPECT_TRUE(client.isAvailable(BioSecureType::futuraeVeslId));
}

TEST_F(BioSecureStorageTest, BytesThatAreNotUTF8AreAReadingFailureNotARepairedText) {
    // Written past the client, straight into the store under the type's raw value. The byte 0xFF
    // occurs in no valid UTF-8 text, so the read must fail and not return a text with a
    // replacement character.
    ASSERT_EQ(store->saveProtected("deviceTokenId", Data{'a', 0xFF, 'b'}), errSecSuccess);
    EXPECT_TRUE(isReadingFailed(outcomeOf(client.publish(BioSecureType::deviceTokenId, std::nullopt))));
    // C3 BC is the two-byte UTF-8 form of "ü", so text beyond ASCII still has to come back
    // unchanged.
    ASSERT_EQ(store->saveProtected("deviceTokenId", dataFromString("gr\xC3\xBC" "n")), errSecSuccess);
    EXPECT_EQ(outcomeOf(client.publish(BioSecureType::deviceTokenId, std::nullopt)).text, "gr\xC3\xBC" "n");
}

TEST_F(BioSecureStorageTest, TheSimulatorValueSharesOneTextForAllTypes) {
    auto defaults = UserDefaults::suite(defaultsStore, "bio-simulator");
    ASSERT_TRUE(defaults);
    BioSecureStorageClient simulator = BioSecureStorageClient::simulator(*defaults);
    EXPECT_TRUE(isReadingFailed(outcomeOf(simulator.publish(BioSecureType::deviceTokenId, std::nullopt))));
    simulator.store(BioSecureType::futuraeVeslId, "one");
    simulator.store(BioSecureType::deviceTokenId, "two");
    // The second store used the other type yet replaced "one", because the simulator keeps a
    // single text.
    EXPECT_EQ(outcomeOf(simulator.publish(BioSecureType::futuraeVeslId, std::nullopt)).text, "two");
    EXPECT_TRUE(simulator.isAvailable(BioSecureType::futuraeVeslId));
    // Clearing one type therefore empties the other as well.
    simulator.clear(BioSecureType::deviceTokenId);
    EXPECT_FALSE(simulator.isAvailable(BioSecureType::futuraeVeslId));
    EXPECT_TRUE(prompt->requests().empty());
}

} // namespace
} // namespace hvk
