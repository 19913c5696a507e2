// Offline answers from files: decoded like live answers, a missing file fails with 404 outside a
// test run and stops the program inside one, delayed answers come on the given scheduler.
#include "RestTestSupport.h"

#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Locale.h"
#include "foundation/TemporaryDirectory.h"
#include "json/CodingKeys.h"

#include <filesystem>
#include <fstream>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using resttest::await;

// The files spell the identifier `account_id`, so decoding into `accountId` also shows the
// conversion from snake case.
struct Account {
    std::string accountId;
    std::string name;
    static constexpr auto codingKeys =
        json::keys(json::key("accountId", &Account::accountId), json::key("name", &Account::name));
};

struct OfflineAnswers : ::testing::Test {
    ScopedTemporaryDirectory folder{"offline"};
    // Needs `folder` to be declared first, as members are initialised in declaration order. The
    // temporary streams close at the end of their statements, so both files are complete when the
    // bundle opens the folder.
    Bundle bundle = [this] {
        std::ofstream(folder.path() / "account_response.json") << R"({"account_id":"CH1","name":"Savings"})";
        std::ofstream(folder.path() / "broken_response.json") << R"({"name":7})";
        return *Bundle::at(folder.path());
    }();
    // Environments are passed in as functions, so one process can play both situations. This one
    // reports no variable at all.
    Environment outsideTests = [](const std::string&) { return std::optional<std::string>(); };
    // Reports one variable and nothing else, which is enough for `isTestRun` to answer true.
    Environment underTests = [](const std::string& key) {
        return key == "XCTestConfigurationFilePath" ? std::optional<std::string>("") : std::nullopt;
    };
};

TEST_F(OfflineAnswers, FilesDecodeLikeLiveAnswers) {
    auto outcome = await(mockPublisher<Account>(bundle, "account_response", outsideTests));
    ASSERT_EQ(outcome.values.size(), 1u) << (outcome.error ? outcome.error->description() : "");
    EXPECT_EQ(outcome.values[0].accountId, "CH1");
    EXPECT_EQ(outcome.values[0].name, "Savings");
    // This file exists, but its `name` is a number and the identifier is absent, so it is decoding
    // that fails, not loading.
    auto broken = await(mockPublisher<Account>(bundle, "broken_response", outsideTests));
    ASSERT_TRUE(broken.error && broken.error->is<DecodingError>());
    // The same file that decodes above fails here, since `voidPublisher` judges the HTTP answer
    // and a file URL yields none.
    auto asVoid = await(voidPublisher(detail::mockFileRequest(*bundle.url("account_response", "json")),
                                      URLSession::shared()));
    ASSERT_TRUE(asVoid.error && asVoid.error->is<APIError>()) << "a file is no HTTP answer";
}

TEST_F(OfflineAnswers, AMissingFileFailsWith404OutsideTestsAndStopsInside) {
    auto outcome = await(mockPublisher<Account>(bundle, "cards_response", outsideTests));
    ASSERT_TRUE(outcome.error && outcome.error->is<APIError>());
    EXPECT_EQ(*outcome.error->as<APIError>(), APIError::notFound());

    // While the trap lives, a fatal error surfaces as a thrown `FatalErrorStop` instead of ending
    // the process.
    ScopedFatalErrorTrap trap;
    // The stop comes from the call itself, before anyone subscribes.
    EXPECT_THROW((void)mockPublisher<Account>(bundle, "cards_response", underTests), FatalErrorStop);
    EXPECT_THROW((void)delayedMockPublisher<Account>(bundle, "cards_response", 1s), FatalErrorStop);
    EXPECT_TRUE(isTestRun(underTests));
    EXPECT_FALSE(isTestRun(outsideTests));
}

TEST_F(OfflineAnswers, DelayedAnswersArriveAfterOneSecondOfVirtualTime) {
    for (bool fromFile : {true, false}) {
        auto scheduler = std::make_shared<TestScheduler>();
        int received = 0;
        // Mapped to `Void` so that both sources share one publisher type and the checks below.
        auto publisher = fromFile ? delayedMockPublisher<Account>(bundle, "account_response", 1s, scheduler)
                                        .map([](const Account&) { return Void{}; })
                                  : VeslOfflineMocks::delayedVoidResponse(1s, scheduler);
        // Held for the rest of the pass, because a subscription ends when its cancellable is
        // destroyed, as in Combine.
        auto cancellable = publisher.sink([](const Completion<Error>&) {}, [&](const Void&) { ++received; });
        // A file is read through the shared session; its answer then waits on the scheduler.
        ASSERT_TRUE(resttest::pumpUntil([&] { return scheduler->pendingCount() > 0; }));
        // Nothing may arrive at 999 ms and exactly one answer at 1000 ms; virtual time makes the
        // edge testable without waiting.
        scheduler->advance(999ms);
        EXPECT_EQ(received, 0) << fromFile;
        scheduler->advance(1ms);
        EXPECT_EQ(received, 1) << fromFile;
    }
}

// The bank answers in the app's language: its copy where the bundle has one, else the shipped file.
TEST_F(OfflineAnswers, AnswersComeInTheAppsLanguageWhereTheBundleHasIt) {
    std::filesystem::create_directories(folder.path() / "de.lproj");
    std::ofstream(folder.path() / "de.lproj" / "account_response.json") << R"({"account_id":"CH1","name":"Sparen"})";
    struct Row {
        const char* locale;
        const char* name;
    };
    // The language decides, not the region: `de_CH` finds the copy in `de.lproj`, while `en_CH`
    // and `fr_CH` have no folder here and take the file at the top of the bundle.
    for (const Row& row : {Row{"de_CH", "Sparen"}, Row{"en_CH", "Savings"}, Row{"fr_CH", "Savings"}}) {
        Locale::setCurrent(Locale(row.locale));
        const auto text = detail::mockFileContents(bundle, "account_response");
        ASSERT_TRUE(text) << row.locale;
        EXPECT_NE(text->find(row.name), std::string::npos) << row.locale << ": " << *text;
        auto outcome = await(mockPublisher<Account>(bundle, "account_response", outsideTests));
        ASSERT_EQ(outcome.values.size(), 1u) << row.locale;
        EXPECT_EQ(outcome.values[0].name, row.name) << row.locale;
    }
    // Back to no override, as the locale is process-wide.
    Locale::setCurrent(std::nullopt);
    EXPECT_FALSE(detail::mockFileContents(bundle, "cards_response"));
}

TEST(VeslOfflineMocksValue, IsACopyableValueWithAReplaceableConfiguration) {
    auto first = std::make_shared<resttest::TestServerConfig>("https://one.example");
    auto second = std::make_shared<resttest::TestServerConfig>("https://two.example");
    VeslOfflineMocks mocks(first);
    // Both values hold the same configuration at first; replacing it in the copy must leave the
    // original on `first`.
    VeslOfflineMocks copy = mocks;
    copy.setServerConfig(second);
    EXPECT_EQ(mocks.serverConfig(), first);
    EXPECT_EQ(copy.serverConfig()->integrationLayerApiBase().absoluteString(), "https://two.example/api");
}

} // namespace
} // namespace hvk
