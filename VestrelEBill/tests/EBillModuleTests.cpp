// The e-bill module's routes: the data routes answer publishers of the client's answers for data
// of their type and nothing for any other data; the route is chosen by its last path component;
// the screen routes answer views whatever the switch, the e-bill screen starts the flow once; the
// switch only hides the entry points (canHandle and the search).
#include "Testing/FakeEBillApi.h"
#include "Testing/FakeEBillProfileApi.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelEBill/Api/EBillAnswers.h"
#include "VestrelEBill/Api/VeslApiEBillProtocol.h"
#include "VestrelEBill/EBillModule.h"
#include "VestrelEBill/Flow/EBillViewModel.h"
#include "di/Container.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using testing_ebill::FakeEBillApi;
using testing_ebill::FakeEBillProfileApi;

// Sends routes through the real module with fake clients registered in the container. The module,
// its view model and AppCore outlive each test, so SetUp and TearDown restore what the tests
// change.
struct EBillRoutes : ::testing::Test {
    // The module resolves its client once per process: one fake for every test, its calls
    // cleared before each.
    static std::shared_ptr<FakeEBillApi> sharedApi() {
        static const auto fake = std::make_shared<FakeEBillApi>();
        return fake;
    }
    std::shared_ptr<FakeEBillApi> api = sharedApi();

    // The fake is reset by assigning into the existing object. A new object would leave the module
    // talking to the old one, and the answers a test had set would leak into the next.
    void SetUp() override {
        loadingtest::ensureServerConfig();
        *api = FakeEBillApi{};
        Container::shared().register_<VeslApiEBillProtocol>([] { return sharedApi(); });
        Container::shared().register_<VeslApiProfileProtocol>(
            [] { return std::make_shared<FakeEBillProfileApi>(); });
    }
    void TearDown() override {
        // Returns the switch to unset, which counts as off, so no test inherits the setting of
        // another.
        AppCore::shared().eBillModuleEnabled = std::nullopt;
        // The condition never holds, so this simply runs the loop for 20 ms and lets work left by
        // the test finish before the next one starts.
        resttest::pumpUntil([] { return false; }, std::chrono::milliseconds(20));
    }

    // Takes a literal route that must parse, since the result is dereferenced unchecked. Leaving
    // out data sends an empty std::any.
    static std::optional<ModularResponse> answer(const char* route, std::any data = {}) {
        return EBillModule::response(*URL::parse(route), data);
    }

    // Unpacks the response as a publisher of T and waits for its values. A missing response or
    // another type is noted and gives an empty list, so the caller's own comparison fails too
    // instead of crashing.
    template <class T> static std::vector<T> values(const std::optional<ModularResponse>& response) {
        std::vector<T> out;
        const auto publisher = response ? response->dataAs<AnyPublisher<T, Error>>() : std::nullopt;
        EXPECT_TRUE(publisher) << "a publisher of the route's type";
        if (publisher)
            out = resttest::await(*publisher).values;
        return out;
    }
};

TEST_F(EBillRoutes, TheDataRoutesAnswerTheClientsAnswers) {
    const GetSubscriptionDataRequestBody lookup(BillerAccountType::iban, "CH93");
    EXPECT_EQ(values<std::string>(answer("//ebill/id")), std::vector<std::string>{"E-7"});
    EXPECT_EQ(values<std::string>(answer("//ebill/settings/id")), std::vector<std::string>{"E-7"})
        << "only the last path component counts";
    // This route takes the bare e-bill id as its data, whereas the two below take a struct that
    // pairs the request body with the id.
    EXPECT_EQ(values<bool>(answer("//ebill/registration-status", std::string("E-7"))),
              std::vector<bool>{true});
    const auto data = values<SubscriptionData>(
        answer("//ebill/subscription-data", EBillModule::SubscriptionDataRouteData{lookup, "E-7"}));
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].billerId, "B-1");
    const auto subscribed = values<BillerDataResponse>(
        answer("//ebill/subscribe", EBillModule::SubscribeRouteData{{"CH93", "B-1", std::nullopt}, "E-7"}));
    ASSERT_EQ(subscribed.size(), 1u);
    EXPECT_TRUE(subscribed[0].relationAdded);
    // The two id routes each reach the client and neither forces a reload, which the fake would
    // have logged as "id reload".
    EXPECT_EQ(api->calls,
              (std::vector<std::string>{"id", "id", "status E-7", "lookup CH93 E-7", "subscribe B-1 E-7"}))
        << "the id call uses the cache as usual";
}

TEST_F(EBillRoutes, DataOfAnotherTypeAndOtherHostsGetNoAnswer) {
    struct Case {
        const char* route;
        std::any data;
    };
    // The data must have exactly the type of its route: a request body without the id is refused,
    // and so is the lookup's struct on the subscribe route. The host is compared with its case, so
    // EBill isn't ebill. The last entry announces a dismissal and opens nothing.
    const std::vector<Case> cases{
        {"//ebill/registration-status", 42},
        {"//ebill/registration-status", {}},
        {"//ebill/subscription-data", std::string("E-7")},
        {"//ebill/subscription-data", GetSubscriptionDataRequestBody(BillerAccountType::iban, "CH93")},
        {"//ebill/subscribe", SubscribeToBillerRequestBody{"CH93", "B-1", std::nullopt}},
        {"//ebill/subscribe", EBillModule::SubscriptionDataRouteData{{}, "E-7"}},
        {"//EBill/id", {}},
        {"//payments/id", {}},
        {"//ebill?dismissed=true", {}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(answer(c.route, c.data)) << c.route;
    // A refused route must not reach the client on the way to its empty answer.
    EXPECT_TRUE(api->calls.empty());
}

TEST_F(EBillRoutes, TheScreenRoutesAnswerViewsWhateverTheSwitch) {
    struct Case {
        const char* route;
        std::any data;
    };
    // These routes are lenient where the data routes are strict: data of a wrong type or none
    // still gives a view, and an unknown path does too. Just the exact text "true" counts as
    // dismissed, so TRUE and 1 open the screen.
    const std::vector<Case> cases{
        {"//ebill/menu-item", std::string("E-7")},
        {"//ebill/menu-item", 42},
        {"//ebill/registration", {}},
        {"//ebill/accounts", true},
        {"//ebill/accounts", {}},
        {"//ebill/deregistration-success-banner", {}},
        {"//ebill/settings-item", {}},
        {"//ebill", {}},
        {"//ebill/", {}},
        {"//ebill/anything", {}},
        {"//ebill?dismissed=TRUE", {}},
        {"//ebill?dismissed=1", {}},
    };
    // Covers the three states of the switch: unset, off and on.
    for (const auto enabled :
         {std::optional<bool>(), std::optional<bool>(false), std::optional<bool>(true)}) {
        AppCore::shared().eBillModuleEnabled = enabled;
        for (const auto& c : cases) {
            const auto response = answer(c.route, c.data);
            EXPECT_TRUE(response && response->is<ModularResponse::view>()) << c.route;
        }
    }
}

TEST_F(EBillRoutes, OpeningTheScreenStartsTheFlowOnceWhileTheIdLoads) {
    // Never sends, so the first id load stays open for the whole test.
    PassthroughSubject<EBillIdResponse, Error> id;
    api->ebillId = [id](bool) { return AnyPublisher<EBillIdResponse, Error>(id); };
    const auto& viewModel = EBillModule::eBillViewModel();
    // Set to true beforehand so that the route's reset to false is visible; the same is done
    // before the second opening.
    viewModel->continueToPortal = true;
    ASSERT_TRUE(answer("//ebill"));
    EXPECT_TRUE(viewModel->shouldHandleEBillStatus.value());
    EXPECT_FALSE(viewModel->continueToPortal.value());
    // The load doesn't have to start within the route call itself, so the test runs the loop until
    // the request shows up.
    ASSERT_TRUE(resttest::pumpUntil([&] { return api->count("id") == 1; }));
    viewModel->continueToPortal = true;
    ASSERT_TRUE(answer("//ebill"));
    // Gives a second load 30 ms to appear before the count is read; checking at once could pass
    // too early.
    resttest::pumpUntil([] { return false; }, std::chrono::milliseconds(30));
    EXPECT_EQ(api->count("id"), 1u) << "no second load while the first runs";
    EXPECT_FALSE(viewModel->continueToPortal.value());
    EXPECT_EQ(viewModel.get(), EBillModule::eBillViewModel().get()) << "one state for the process";
    // The view model lives on after this test, so the flag that starts the flow is taken back by
    // hand.
    viewModel->shouldHandleEBillStatus = false;
}

TEST_F(EBillRoutes, TheSwitchDecidesCanHandleForTheExactHost) {
    auto& core = AppCore::shared();
    // Unset behaves like off: the entry points stay hidden until the switch is explicitly true.
    for (const auto enabled : {std::optional<bool>(), std::optional<bool>(false)}) {
        core.eBillModuleEnabled = enabled;
        EXPECT_FALSE(EBillModule::canHandle(*URL::parse("//ebill"), {}));
    }
    core.eBillModuleEnabled = true;
    // With the switch on, the host alone decides; even a path the module has no special route for
    // is accepted.
    for (const auto* route : {"//ebill", "//ebill/menu-item", "//ebill/id", "//ebill/whatever"})
        EXPECT_TRUE(EBillModule::canHandle(*URL::parse(route), {})) << route;
    EXPECT_FALSE(EBillModule::canHandle(*URL::parse("//EBill"), {}));
    EXPECT_FALSE(EBillModule::canHandle(*URL::parse("//payments"), {}));
}

TEST_F(EBillRoutes, TheSearchOffersTheOneEntryOnlyWithTheSwitchOn) {
    using Context = SearchModel::Result::Context;
    // Collects title and URL of what the publisher delivers during the subscription. The
    // subscription ends with this lambda, so later results wouldn't be seen.
    const auto titles = [](const SearchPublisher& publisher) {
        std::vector<std::string> out;
        auto cancellable = publisher.sink([&](const SearchResults& results) {
            for (const auto& result : results)
                out.push_back(result.title + " " + result.url.absoluteString());
        });
        return out;
    };
    const std::string entry = L10n::ebill_module_title() + " //ebill";
    // Three characters starting at the second one: a match has to work inside the title and not
    // just at its beginning.
    const auto piece = L10n::ebill_module_title().substr(1, 3);
    // Flips the case of each letter, so a piece such as "Bil" becomes "bIL" and is found only if
    // the search ignores case.
    std::string otherCase;
    for (const char ch : piece)
        otherCase += static_cast<char>(std::islower(static_cast<unsigned char>(ch)) ? std::toupper(ch)
                                                                                    : std::tolower(ch));

    AppCore::shared().eBillModuleEnabled = std::nullopt;
    EXPECT_TRUE(titles(EBillModule::search(piece, std::nullopt)).empty());
    EXPECT_TRUE(titles(EBillModule::search("", Context::shortcut())).empty());
    AppCore::shared().eBillModuleEnabled = true;
    EXPECT_EQ(titles(EBillModule::search(otherCase, std::nullopt)), std::vector<std::string>{entry});
    // Empty text without a context offers nothing, while the contexts below list the entry for the
    // same empty text.
    EXPECT_TRUE(titles(EBillModule::search("", std::nullopt)).empty());
    for (const auto& context : {Context::tab(), Context::shortcut(),
                                Context::globalMenu(SearchModel::Result::GlobalMenuContext::drillDown)})
        EXPECT_EQ(titles(EBillModule::search("", context)), std::vector<std::string>{entry});
    // Within the global menu the kind matters: drillDown lists the entry, item doesn't.
    EXPECT_TRUE(
        titles(EBillModule::search("", Context::globalMenu(SearchModel::Result::GlobalMenuContext::item)))
            .empty());
    const auto& result = EBillModule::searchEntries().front();
    EXPECT_EQ(result.shortcutIcon, std::optional<std::string>("Icons/TransactionType/eBill/Outlined-30"));
    EXPECT_EQ(result.selectedIcon, std::optional<std::string>("Icons/MainNavigation/eBill/Inverted-24"));
    EXPECT_EQ(result.type,
              std::optional<SearchModel::Result::ResultType>(SearchModel::Result::ResultType::action));
}

} // namespace
} // namespace hvk
