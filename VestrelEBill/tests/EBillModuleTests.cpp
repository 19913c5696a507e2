// The e-bill module's routes: the four data routes answer publishers of the client's answers for
// data of their type and nothing for any other data, the route is chosen by its last path
// component, and the module offers no screen: no other route is answered and it never claims the
// host, whatever the contract allows.
#include "Testing/FakeEBillApi.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelEBill/Api/EBillAnswers.h"
#include "VestrelEBill/Api/VeslApiEBillProtocol.h"
#include "VestrelEBill/EBillModule.h"
#include "di/Container.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using testing_ebill::FakeEBillApi;

struct EBillRoutes : ::testing::Test {
    std::shared_ptr<FakeEBillApi> api = std::make_shared<FakeEBillApi>();

    void SetUp() override {
        Container::shared().register_<VeslApiEBillProtocol>([this] { return api; });
    }

    static std::optional<ModularResponse> answer(const char* route, std::any data = {}) {
        return EBillModule::response(*URL::parse(route), data);
    }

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
    EXPECT_EQ(api->calls,
              (std::vector<std::string>{"id", "id", "status E-7", "lookup CH93 E-7", "subscribe B-1 E-7"}))
        << "the id call uses the cache as usual";
}

TEST_F(EBillRoutes, DataOfAnotherTypeAndEveryOtherRouteGetNoAnswer) {
    struct Case {
        const char* route;
        std::any data;
    };
    const std::vector<Case> cases{
        {"//ebill/registration-status", 42},
        {"//ebill/registration-status", {}},
        {"//ebill/subscription-data", std::string("E-7")},
        {"//ebill/subscription-data", GetSubscriptionDataRequestBody(BillerAccountType::iban, "CH93")},
        {"//ebill/subscribe", SubscribeToBillerRequestBody{"CH93", "B-1", std::nullopt}},
        {"//ebill/subscribe", EBillModule::SubscriptionDataRouteData{{}, "E-7"}},
        {"//ebill", {}},
        {"//ebill/menu-item", std::string("E-7")},
        {"//ebill/registration", {}},
        {"//EBill/id", {}},
        {"//payments/id", {}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(answer(c.route, c.data)) << c.route;
    EXPECT_TRUE(api->calls.empty());
}

TEST_F(EBillRoutes, TheHostIsNeverClaimedSoNoScreenOffersAnEBillEntry) {
    auto& core = AppCore::shared();
    for (const auto enabled :
         {std::optional<bool>(), std::optional<bool>(false), std::optional<bool>(true)}) {
        core.eBillModuleEnabled = enabled;
        for (const auto* route : {"//ebill", "//ebill/menu-item", "//ebill/id"})
            EXPECT_FALSE(EBillModule::canHandle(*URL::parse(route), {})) << route;
    }
    core.eBillModuleEnabled = std::nullopt;
}

} // namespace
} // namespace hvk
