// The module's routes: the form for a new address with the pair (address, flag), the correction
// only with the query item "isEditingAddress" exactly "true" and the correction's data, the
// summary with the pair; data of another type, another host or another path get no answer.
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelMdm/Models/AddressChange.h"
#include "VestrelMdm/Module/MasterDataMutationModule.h"
#include "Views/MdmScreensTestSupport.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace hvk {
namespace {

using Route = MasterDataMutationModule::Route;

TEST(MasterDataMutationModule, AnswersItsRoutesOnlyWithTheirData) {
    const ChangeAddressRouteData pair{mdmscreenstest::screensCurrentAddress(), Binding<bool>::variable(true)};
    const ChangeAddressRouteData noAddress{std::nullopt, Binding<bool>::variable(true)};
    const UpdateAddressFormData correction{
        mdmscreenstest::screensCurrentAddress(), {}, std::nullopt, Binding<bool>::variable(true)};
    struct Case {
        const char* url;
        std::any data;
        bool answered;
    };
    for (const auto& c : std::vector<Case>{
             {"//mdm/changeAddress", pair, true},
             {"//mdm/changeAddress", noAddress, true},
             {"//mdm/changeAddress?isEditingAddress=false", pair, true},
             {"//mdm/changeAddress?isEditingAddress=TRUE", pair, true}, // not exactly "true": a new change
             {"//mdm/changeAddress?isEditingAddress=1", pair, true},
             {"//mdm/changeAddress?isEditingAddress=true", correction, true},
             {"//mdm/changeAddress?isEditingAddress=true", pair, false},
             {"//mdm/changeAddress", correction, false},
             {"//mdm/changeAddress", std::any(), false},
             {"//mdm/changeAddress", std::any(std::string("address")), false},
             {"//mdm/changeAddressSummary", pair, true},
             {"//mdm/changeAddressSummary", noAddress, true},
             {"//mdm/x/changeAddressSummary", pair, true}, // the last path component decides
             {"//mdm/changeAddressSummary", correction, false},
             {"//mdm/changeAddressSummary", std::any(), false},
             {"//mdm/ChangeAddress", pair, false},
             {"//mdm", pair, false},
             {"//MDM/changeAddress", pair, false},
             {"//accounts/changeAddress", pair, false},
         }) {
        const auto url = urlFromStaticString(c.url);
        const auto response = MasterDataMutationModule::response(url, c.data);
        EXPECT_EQ(response.has_value(), c.answered) << c.url;
        if (response)
            EXPECT_TRUE(response->is<ModularResponse::view>()) << c.url;
    }
}

TEST(MasterDataMutationModule, HandlesItsHostWithAKnownPath) {
    for (const auto* url :
         {"//mdm/changeAddress", "//mdm/changeAddress?isEditingAddress=true", "//mdm/changeAddressSummary"})
        EXPECT_TRUE(MasterDataMutationModule::canHandle(urlFromStaticString(url), {})) << url;
    for (const auto* url :
         {"//mdm", "//mdm/", "//mdm/personalData", "//MDM/changeAddress", "//payments/changeAddress"})
        EXPECT_FALSE(MasterDataMutationModule::canHandle(urlFromStaticString(url), {})) << url;
    EXPECT_EQ(MasterDataMutationModule::route(urlFromStaticString("//mdm/changeAddressSummary")),
              Route::changeAddressSummary);
    EXPECT_EQ(MasterDataMutationModule::route(urlFromStaticString("//mdm/changeaddress")), Route::unknown);
}

} // namespace
} // namespace hvk
