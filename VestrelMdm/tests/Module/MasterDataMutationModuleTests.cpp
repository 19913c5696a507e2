// The module's routes: the personal details for "personalDetails" and every unknown path (which
// `canHandle` does not claim), the contact details change with its triple and its summary with
// the pair, the form for a new address with the pair (address, flag), the correction only with the
// query item "isEditingAddress" exactly "true" and the correction's data, the summary with the
// pair; data of another type or another host get no answer. The menu entry and the search.
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelMdm/Models/AddressChange.h"
#include "VestrelMdm/Module/MasterDataMutationModule.h"
#include "Views/MdmScreensTestSupport.h"

#include <gtest/gtest.h>

#include <any>
#include <cctype>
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
    const ChangeContactDetailsRouteData contact{std::nullopt, {}, Binding<bool>::variable(true)};
    const ChangeContactDetailsSummaryRouteData contactSummary{{}, Binding<bool>::variable(true)};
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
             {"//mdm/changeContactDetails", contact, true},
             {"//mdm/changeContactDetails", contactSummary, false},
             {"//mdm/changeContactDetails", pair, false},
             {"//mdm/changeContactDetails", std::any(), false},
             {"//mdm/changeContactDetailsSummary", contactSummary, true},
             {"//mdm/changeContactDetailsSummary", contact, false},
             {"//mdm/changeContactDetailsSummary", std::any(), false},
             {"//mdm/personalDetails", std::any(), true},
             {"//mdm/personalDetails", pair, true}, // the data is ignored
             // Unknown paths, also none, open the personal details.
             {"//mdm/ChangeAddress", pair, true},
             {"//mdm/personalData", std::any(), true},
             {"//mdm", pair, true},
             {"//mdm/", std::any(), true},
             {"//MDM/personalDetails", pair, false},
             {"//MDM/changeAddress", pair, false},
             {"//accounts/changeAddress", pair, false},
             {"//accounts/personalDetails", std::any(), false},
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
         {"//mdm/personalDetails", "//mdm/changeContactDetails", "//mdm/changeContactDetailsSummary",
          "//mdm/changeAddress", "//mdm/changeAddress?isEditingAddress=true", "//mdm/changeAddressSummary",
          "//mdm/x/personalDetails"})
        EXPECT_TRUE(MasterDataMutationModule::canHandle(urlFromStaticString(url), {})) << url;
    // Answered with the personal details, but not claimed.
    for (const auto* url : {"//mdm", "//mdm/", "//mdm/personalData", "//MDM/changeAddress",
                            "//MDM/personalDetails", "//payments/changeAddress"})
        EXPECT_FALSE(MasterDataMutationModule::canHandle(urlFromStaticString(url), {})) << url;
    EXPECT_EQ(MasterDataMutationModule::route(urlFromStaticString("//mdm/changeAddressSummary")),
              Route::changeAddressSummary);
    EXPECT_EQ(MasterDataMutationModule::route(urlFromStaticString("//mdm/changeaddress")), Route::unknown);
}

std::vector<SearchModel::Result> moduleSearch(std::string_view text,
                                              const std::optional<SearchModel::Result::Context>& context) {
    std::vector<SearchModel::Result> found;
    // The module answers at once: the results are in before the subscription goes.
    const auto subscription = MasterDataMutationModule::search(text, context).sink([&](const SearchResults& results) {
        found = results;
    });
    return found;
}

TEST(MasterDataMutationModule, OffersThePersonalDetailsInTheMenuAndTheSearch) {
    using Context = SearchModel::Result::Context;
    const auto menu =
        moduleSearch("", Context::globalMenu(SearchModel::Result::GlobalMenuContext::drillDown));
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].url.absoluteString(), "//mdm");
    EXPECT_EQ(menu[0].title, L10n::mdm_app_settings_personal_details_entry());
    EXPECT_EQ(menu[0].icon, "Icons/MainNavigation/MDM/Outlined-24");
    EXPECT_TRUE(MasterDataMutationModule::response(menu[0].url, {})) << "the entry's route is answered";
    EXPECT_TRUE(moduleSearch("", Context::tab()).empty());
    EXPECT_TRUE(moduleSearch("", Context::shortcut()).empty());
    EXPECT_TRUE(moduleSearch("", Context::globalMenu(SearchModel::Result::GlobalMenuContext::item)).empty());

    const auto title = L10n::mdm_app_settings_personal_details_entry();
    std::string upper;
    for (const char c : title.substr(1, 4))
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(moduleSearch(upper, std::nullopt).size(), 1u) << upper;
    EXPECT_TRUE(moduleSearch("", std::nullopt).empty());
    EXPECT_TRUE(moduleSearch("no such entry", std::nullopt).empty());
}

} // namespace
} // namespace hvk
