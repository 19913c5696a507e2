/*
 * Checks what outlives a restart of the SDK or the service, and how damaged files are reported. A
 * restart is made by building a new object over the same folder, keychain and clock, so whatever
 * it knows must have come from disk. Tests that damage a file write it first through normal use,
 * then replace its bytes and open it again. The expected answer to unreadable state is a
 * stateUnreadable error, not a silent fresh start.
 */
#include "SdkFixture.h"

#include "SdkState.h"
#include "SealedStore.h"
#include "json/JSONDecoder.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace hvk::testing {
namespace {

using Code = StrongAuthErrorCode;

std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string, so callers check for emptiness before
    // searching the text.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void overwrite(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the next launch reads them.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    // lstat reports on a link itself and not on its target. The mask drops the file type, and the
    // failure value cannot equal a real mode such as 0600.
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

class Persistence : public SdkFixture {
protected:
    std::filesystem::path stateFile() const { return folder.path() / "sdk" / "sdk-state.sealed"; }

    // Gives nullopt when the launch succeeds, and the sdk member is then the new one. Exceptions
    // of other types pass through and fail the test.
    std::optional<Code> launchFailure() {
        try {
            relaunch();
            return std::nullopt;
        } catch (const StrongAuthError& error) {
            return error.code();
        }
    }
};

TEST_F(Persistence, TheSdkComesBackAsItWasButLocked) {
    enrolWithPin("u1");
    ASSERT_TRUE(done([&](auto cb) { sdk->activateBiometrics(cb); }).ok());
    ASSERT_TRUE(done([&](auto cb) { sdk->registerPushToken(Data{1, 2, 3}, cb); }).ok());
    const auto accounts = sdk->accounts();
    const auto deviceId = sdk->deviceId();

    relaunch();
    EXPECT_EQ(sdk->deviceId(), deviceId);
    EXPECT_EQ(sdk->accounts(), accounts);
    EXPECT_EQ(sdk->activeUnlockMethods(), (std::vector<int>{3, 1}));
    EXPECT_TRUE(sdk->isLocked());
    ASSERT_TRUE(unlock().ok());
    auto s = service->createSession(StrongAuthSessionKind::login, "u1");
    // Answering a session shows that the account still works after the restart, not merely that it
    // is listed.
    EXPECT_TRUE(done([&](auto cb) { sdk->approveAuthentication("u1", s.sessionId, {}, cb); }).ok());
}

TEST_F(Persistence, TheStateFileIsSealedAndHoldsNoPin) {
    enrolWithPin("u1", "864213");
    const auto sealed = contentsOf(stateFile());
    // An empty text would pass all the searches below without proving anything.
    ASSERT_FALSE(sealed.empty());
    const std::string deviceId = sdk->deviceId();
    // Only texts long enough that random sealed bytes cannot hold them by chance.
    for (std::string_view plain : {std::string_view("864213"), std::string_view("accounts"),
                                   std::string_view("User u1"), std::string_view(deviceId)})
        EXPECT_EQ(sealed.find(plain), std::string::npos) << plain;
    EXPECT_EQ(modeOf(stateFile()), 0600);
    EXPECT_EQ(modeOf(folder.path() / "sdk"), 0700);
    const auto serviceFile = folder.path() / "service" / std::string(StrongAuthService::stateFileName);
    EXPECT_EQ(modeOf(serviceFile), 0600);
    EXPECT_EQ(contentsOf(serviceFile).find("864213"), std::string::npos);
}

TEST_F(Persistence, ThePinHashTakesTheStandardRoundsUnlessLowered) {
    auto standard = environment();
    // 0 selects the standard number of rounds, which the stored state below shows as 100,000.
    standard.pinHashIterations = 0;
    sdk = StrongAuthSdk::launch(configuration(), standard);
    enrolWithPin("u1");
    // A second store with the same keychain and folder opens what the SDK has written, which lets
    // the test see the stored PIN record directly.
    const auto text = strongauth::SealedStore(keychain, folder.path() / "sdk").read("sdk-state");
    ASSERT_TRUE(text);
    const auto state = JSONDecoder().decode<strongauth::SdkStateDocument>(*text);
    ASSERT_TRUE(state.pin);
    EXPECT_EQ(state.pin->iterations, 100'000);
    EXPECT_EQ(state.pin->hash.find(testPin), std::string::npos);
    sdk->lock();
    EXPECT_TRUE(unlock().ok());
}

TEST_F(Persistence, ADamagedStateFileFailsTheLaunchClearlyUntilErased) {
    enrolWithPin("u1");
    const auto sealed = contentsOf(stateFile());
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string flipped = sealed;
    // Flips the lowest bit of the middle byte and keeps the length, so only an integrity check
    // over the content can notice it.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x01);
    const Case cases[] = {{"one bit flipped", flipped},
                          {"truncated", sealed.substr(0, 10)},
                          {"empty", ""},
                          {"plain JSON", "{\"version\":1}"}};
    for (const auto& c : cases) {
        overwrite(stateFile(), c.bytes);
        EXPECT_EQ(launchFailure(), Code::stateUnreadable) << c.name;
    }
    // Erasing works without a launched SDK, which is needed because the launch itself fails. The
    // next launch starts with no accounts.
    StrongAuthSdk::eraseStoredState(environment());
    EXPECT_EQ(launchFailure(), std::nullopt);
    EXPECT_TRUE(sdk->accounts().empty());
}

TEST_F(Persistence, AStateFileWithoutItsKeyIsUnreadable) {
    enrolWithPin("u1");
    // Another installation's keychain: the file does not open under any key it has.
    keychain = std::make_shared<Keychain>(folder.path() / "other-keychain", device);
    EXPECT_EQ(launchFailure(), Code::stateUnreadable);
}

TEST_F(Persistence, TheServiceKeepsItsSessionsAndCodes) {
    enrolWithPin("u1");
    auto pending =
        service->createSession(StrongAuthSessionKind::payment, "u1", StrongAuthExtraInfo{{"a", "b"}});
    auto enrolment = service->createEnrolment("u2", "B");
    auto offline = service->createOfflineCode("u1", {{"k", "v"}});
    auto code =
        wait<std::string>([&](auto cb) { sdk->computeVerificationCode(offline.qrCode, testPin, cb); });
    ASSERT_TRUE(code.ok());

    // The new service has only the folder to go by. The SDK is relaunched so that it talks to this
    // object, and it comes back locked, hence the unlock.
    service = std::make_shared<StrongAuthService>(clock, folder.path() / "service");
    relaunch();
    ASSERT_TRUE(unlock().ok());
    EXPECT_EQ(service->sessionOutcome(pending.sessionId), StrongAuthOutcome::pending);
    auto info = wait<JSONValue>([&](auto cb) { sdk->sessionInfoByToken("u1", pending.sessionToken, cb); });
    ASSERT_TRUE(info.ok());
    EXPECT_TRUE(done([&](auto cb) { sdk->approveAuthentication("u1", pending.sessionId, {}, cb); }).ok());
    EXPECT_TRUE(done([&](auto cb) { sdk->enroll(enrolment.activationCode, cb); }).ok());
    // The code was computed before the restart, so this passes only if the service kept what it
    // needs to check it.
    EXPECT_EQ(service->verifyOfflineCode(offline.id, code.value()), StrongAuthOutcome::approved);

    // And the answer survives the next start too.
    service = std::make_shared<StrongAuthService>(clock, folder.path() / "service");
    EXPECT_EQ(service->sessionOutcome(pending.sessionId), StrongAuthOutcome::approved);
}

TEST_F(Persistence, ADamagedServiceFileIsAClearError) {
    const auto file = folder.path() / "service" / std::string(StrongAuthService::stateFileName);
    // Creating a session makes the service write its file, which the loop then overwrites.
    service->createSession(StrongAuthSessionKind::login, "u1");
    for (const char* bytes :
         {"{not json", "[]", "{\"version\":2}", "{\"version\":1,\"sessions\":[{\"sessionId\":1}]}"}) {
        overwrite(file, bytes);
        try {
            StrongAuthService reopened(clock, folder.path() / "service");
            ADD_FAILURE() << bytes << ": opened";
        } catch (const StrongAuthError& error) {
            EXPECT_EQ(error.code(), Code::stateUnreadable) << bytes;
        }
    }
}

} // namespace
} // namespace hvk::testing
