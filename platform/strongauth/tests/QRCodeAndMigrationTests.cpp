/*
 * Covers reading QR codes, computing offline codes and moving accounts from an earlier app. For
 * offline codes the service creates a QR code, the SDK turns it into six digits after a PIN or
 * biometric check, and the service verifies those digits. Migration seeds earlier accounts into
 * the SDK, asks what is available, and then moves them with a PIN. Both paths use the same kind of
 * PIN countdown as unlocking, so the order of wrong and right PINs decides the expected error.
 */
#include "SdkFixture.h"

#include "Payloads.h"

#include <vector>

namespace hvk::testing {
namespace {

using Code = StrongAuthErrorCode;

class QRCodes : public SdkFixture {
protected:
    void SetUp() override { enrolWithPin("u1"); }

    StrongAuthResult<std::string> computeWithPin(const std::string& qr, const std::string& pin = testPin) {
        return wait<std::string>([&](auto cb) { sdk->computeVerificationCode(qr, pin, cb); });
    }
    // The rows keep their order, and a later test changes the first one by its index.
    const StrongAuthExtraInfo rows{{"Amount", "EUR 99.50"}, {"IBAN", "CH93 0076 2011 6238 5295 7"}};
};

TEST_F(QRCodes, AreClassifiedAsOnlineOfflineOrUnusable) {
    auto session = service->createSession(StrongAuthSessionKind::login, "u1");
    auto offline = service->createOfflineCode("u1", rows);
    struct Case {
        std::string text;
        SDKQRCodeType expected;
    };
    const Case cases[] = {
        {service->onlineQRCode(session.sessionId), SDKQRCodeType::online},
        {"u1:" + session.sessionToken, SDKQRCodeType::online},
        {offline.qrCode, SDKQRCodeType::offline},
        {"", SDKQRCodeType::invalid},
        {"no colon", SDKQRCodeType::invalid},
        {"u1:", SDKQRCodeType::invalid},
        {":token", SDKQRCodeType::invalid},
        {"u1:tok:en", SDKQRCodeType::invalid},
        {"HVKSA2:", SDKQRCodeType::invalid},
        {"HVKSA2:bm90IGpzb24", SDKQRCodeType::invalid}, // "not json"
        {offline.qrCode.substr(0, offline.qrCode.size() - 3), SDKQRCodeType::invalid},
        {"https://example.invalid/activate", SDKQRCodeType::invalid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sdk->qrCodeType(c.text), c.expected) << c.text;
    // Fixes the numeric values, so reordering the enum fails here.
    EXPECT_EQ(int(SDKQRCodeType::online), 1);
    EXPECT_EQ(int(SDKQRCodeType::offline), 2);

    auto parsed = strongauth::parseOnlineQRCode(service->onlineQRCode(session.sessionId));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->userId, "u1");
    EXPECT_EQ(parsed->sessionToken, session.sessionToken);
}

TEST_F(QRCodes, AnOfflineCodeCarriesItsRowsAndGivesACodeTheServiceAcceptsOnce) {
    auto offline = service->createOfflineCode("u1", rows);
    auto info = sdk->extraInfo(offline.qrCode);
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info.value(), rows);
    // An online code carries no rows, so asking for them is an error and not an empty list.
    EXPECT_EQ(codeOf(sdk->extraInfo("u1:token")), Code::invalidQRCode);

    sdk->lock(); // offline codes need the PIN or biometrics, not an unlocked SDK
    auto code = computeWithPin(offline.qrCode);
    ASSERT_TRUE(code.ok()) << code.error().description();
    ASSERT_EQ(code.value().size(), 6u);
    EXPECT_EQ(code.value().find_first_not_of("0123456789"), std::string::npos);

    // Picks a value that is certain to differ from the real code, even if that happens to be
    // 000000.
    const std::string wrong = code.value() == "000000" ? "000001" : "000000";
    // A wrong code is rejected without using up the offline code. The right one then succeeds
    // once, and after that the id is unknown.
    EXPECT_EQ(service->verifyOfflineCode(offline.id, wrong), StrongAuthOutcome::rejected);
    EXPECT_EQ(service->verifyOfflineCode(offline.id, code.value()), StrongAuthOutcome::approved);
    EXPECT_EQ(service->verifyOfflineCode(offline.id, code.value()), StrongAuthOutcome::unknown);
}

TEST_F(QRCodes, AlteredRowsGiveACodeTheServiceRejects) {
    auto offline = service->createOfflineCode("u1", rows);
    auto parsed = strongauth::parseOfflineQRCode(offline.qrCode);
    ASSERT_TRUE(parsed);
    // The altered QR code is still well formed, so the SDK computes digits for it. They depend on
    // the rows, and the service, which kept EUR 99.50, expects different ones.
    parsed->extraInfo[0].second = "EUR 9950.00";
    auto altered = computeWithPin(strongauth::formatOfflineQRCode(*parsed));
    ASSERT_TRUE(altered.ok());
    EXPECT_EQ(service->verifyOfflineCode(offline.id, altered.value()), StrongAuthOutcome::rejected);
}

TEST_F(QRCodes, OfflineCodesCountWrongPinsAndExpire) {
    auto offline = service->createOfflineCode("u1", rows, 120);
    EXPECT_EQ(codeOf(computeWithPin(offline.qrCode, "999999")), Code::wrongPinManyAttemptsLeft);
    // The offline code and the unlock share one attempt count: the first wrong PIN here left four,
    // and this one leaves three.
    EXPECT_EQ(codeOf(unlock("999999")), Code::wrongPinThreeAttemptsLeft);
    EXPECT_EQ(codeOf(computeWithPin("not a code")), Code::invalidQRCode);

    auto code = computeWithPin(offline.qrCode);
    ASSERT_TRUE(code.ok());
    // At exactly 120 seconds the code has expired on both sides. Digits computed in time are
    // refused too, because the service checks the time when verifying.
    advance(120);
    EXPECT_EQ(codeOf(computeWithPin(offline.qrCode)), Code::sessionExpired);
    EXPECT_EQ(service->verifyOfflineCode(offline.id, code.value()), StrongAuthOutcome::expired);
}

TEST_F(QRCodes, BiometricsComputeTheSameCode) {
    auto offline = service->createOfflineCode("u1", rows);
    auto withoutBiometrics = wait<std::string>(
        [&](auto cb) { sdk->computeVerificationCodeWithBiometrics(offline.qrCode, "Sign", cb); });
    EXPECT_EQ(codeOf(withoutBiometrics), Code::biometricsNotActive);

    ASSERT_TRUE(done([&](auto cb) { sdk->activateBiometrics(cb); }).ok());
    auto byPin = computeWithPin(offline.qrCode);
    auto byBiometrics = wait<std::string>(
        [&](auto cb) { sdk->computeVerificationCodeWithBiometrics(offline.qrCode, "Sign", cb); });
    ASSERT_TRUE(byPin.ok() && byBiometrics.ok());
    // Both ways must reach the same secret. The service is not told which one was used, so
    // differing digits would break verification.
    EXPECT_EQ(byBiometrics.value(), byPin.value());

    prompt->answerNext(BiometricPromptResult::cancelled);
    EXPECT_EQ(codeOf(wait<std::string>(
                  [&](auto cb) { sdk->computeVerificationCodeWithBiometrics(offline.qrCode, "Sign", cb); })),
              Code::biometricsCancelled);
}

class Migration : public SdkFixture {
protected:
    StrongAuthResult<SDKMigrationCheck> check() {
        return wait<SDKMigrationCheck>([&](auto cb) { sdk->checkAccountMigration(cb); });
    }
    StrongAuthResult<std::vector<SDKAccount>> migrate(const std::string& pin) {
        return wait<std::vector<SDKAccount>>([&](auto cb) { sdk->migrateAccounts(pin, cb); });
    }
};

TEST_F(Migration, MovesTheEarlierAppsAccountsWithItsPin) {
    auto m1 = service->createEarlierAppAccount("m1", "Earlier One");
    auto m2 = service->createEarlierAppAccount("m2", "Earlier Two");
    sdk->seedEarlierApp({m1, m2}, std::string("246810"));

    auto available = check();
    ASSERT_TRUE(available.ok());
    // The flag says whether the earlier app had a PIN, followed by the number of accounts and
    // their user ids. Without a PIN it is false, as the last test shows.
    EXPECT_EQ(available.value(), (SDKMigrationCheck{true, 2, {"m1", "m2"}}));

    EXPECT_EQ(codeOf(migrate("111111")), Code::wrongPinManyAttemptsLeft);
    auto moved = migrate("246810");
    ASSERT_TRUE(moved.ok()) << moved.error().description();
    // The moved accounts carry this SDK's device id and keep their display names.
    const std::vector<SDKAccount> expected{{"m1", sdk->deviceId(), "Earlier One"},
                                           {"m2", sdk->deviceId(), "Earlier Two"}};
    EXPECT_EQ(moved.value(), expected);
    EXPECT_EQ(sdk->accounts(), expected);
    // Nothing is left to migrate after a successful move.
    EXPECT_EQ(check().value().numberOfAccountsToMigrate, 0);

    // The earlier PIN is the SDK PIN now, and the moved accounts can answer sessions.
    sdk->lock();
    ASSERT_TRUE(unlock("246810").ok());
    auto s = service->createSession(StrongAuthSessionKind::login, "m2");
    EXPECT_TRUE(done([&](auto cb) { sdk->approveAuthentication("m2", s.sessionId, {}, cb); }).ok());
    EXPECT_EQ(service->sessionOutcome(s.sessionId), StrongAuthOutcome::approved);
}

TEST_F(Migration, WrongEarlierPinsHardLockIt) {
    sdk->seedEarlierApp({service->createEarlierAppAccount("m1", "A")}, std::string("246810"));
    const Code expected[] = {Code::wrongPinManyAttemptsLeft, Code::wrongPinThreeAttemptsLeft,
                             Code::wrongPinTwoAttemptsLeft, Code::wrongPinOneAttemptLeft, Code::hardLocked};
    for (auto code : expected)
        EXPECT_EQ(codeOf(migrate("000000")), code);
    // After five wrong PINs even the right one is refused, and no account has been moved.
    EXPECT_EQ(codeOf(migrate("246810")), Code::hardLocked);
    EXPECT_TRUE(sdk->accounts().empty());
}

TEST_F(Migration, WithoutPinProtectionOrAccounts) {
    EXPECT_EQ(check().value(), (SDKMigrationCheck{false, 0, {}}));
    EXPECT_EQ(codeOf(migrate(testPin)), Code::migrationNotAvailable);

    // With no earlier PIN there is nothing to compare against, so the PIN passed to migrate
    // becomes the new SDK PIN. That is why its format is checked, and why the refused "12" must
    // leave the account available for the next call.
    sdk->seedEarlierApp({service->createEarlierAppAccount("m1", "A")}, std::nullopt);
    EXPECT_EQ(check().value(), (SDKMigrationCheck{false, 1, {"m1"}}));
    EXPECT_EQ(codeOf(migrate("12")), Code::invalidPinFormat);
    ASSERT_TRUE(migrate(testPin).ok());
    EXPECT_EQ(sdk->activeUnlockMethods(), std::vector<int>{3});
}

} // namespace
} // namespace hvk::testing
