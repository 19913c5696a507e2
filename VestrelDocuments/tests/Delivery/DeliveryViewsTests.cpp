// The delivery screens as a user meets them: the default switch and the account rows by owner
// with their delivery text and pending clock, a row opening the account's choices, a tap that
// saves and the banner that answers it.
#include "DeliveryTestSupport.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Configuration/ProfileParameters.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "VestrelDocuments/Delivery/DocumentDeliverySelectionView.h"
#include "VestrelDocuments/Delivery/DocumentDeliverySettingsView.h"
#include "ui/TestHost.h"
#include "ui/Views.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::deliverytest {
namespace {

using Option = DocumentDeliveryOption;
using Options = std::vector<DocumentDeliveryOption>;
using SettingsModel = DocumentDeliverySettingsViewModel;

// The account id is what a test varies to tie the entry to one of the fake accounts; the names "n"
// and "o" are the same for every entry. `pending` left out means no change is waiting, which is
// different from passing an empty list.
DocumentDeliverySettings viewEntry(const std::string& accountId, Options selected,
                                   std::optional<Options> pending = std::nullopt) {
    DocumentDeliverySettings entry;
    entry.account =
        DocumentDeliverySettings::DocumentDeliveryAccount{accountId, "n", "o", std::nullopt, std::nullopt};
    entry.editable = true;
    entry.newOptions = std::move(pending);
    entry.selectedOptions = std::move(selected);
    return entry;
}

// A settings screen already loaded and drawn when the constructor returns. The host is declared
// last and so destroyed first, while the model, the fake and the scheduler it draws from still
// exist.
struct ShownSettings {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<FakeDeliveryDocumentsApi> api = std::make_shared<FakeDeliveryDocumentsApi>();
    std::shared_ptr<SettingsModel> model;
    std::unique_ptr<TestHost> host;

    // Both arguments have to come in here because the screen loads inside the constructor; a
    // failure set on `api` afterwards would only reach later calls.
    explicit ShownSettings(std::optional<std::string> webarchiveMode = "0",
                           std::map<std::string, Error> failures = {}) {
        fixtures::useDesignFonts();
        api->failures = std::move(failures);
        // One entry per case of the row: A1 post only, B1 digital with a change to post waiting,
        // A2 both channels, A3 nothing selected.
        api->settings.deliverySettings = {viewEntry("A1", {Option::post}),
                                          viewEntry("B1", {Option::eDoc}, Options{Option::post}),
                                          viewEntry("A2", {Option::post, Option::eDoc}), viewEntry("A3", {})};
        // Ann's accounts are split by Ben's, so the owner groups can't come from the order of the
        // list alone. The ids match the entries above, while the last argument, such as "1.001",
        // is what ends the row's identifier "document_delivery_account_1.001". Only A1 has an
        // IBAN.
        const SettingsModel::Accounts accounts{
            fixtures::FakeAccount::make("A1", "Ann Example", "Household", "CH9300762011623852957",
                                        std::nullopt, "1.001"),
            fixtures::FakeAccount::make("B1", "Ben Example", "Car", std::nullopt, std::nullopt, "2.001"),
            fixtures::FakeAccount::make("A2", "Ann Example", "Savings", std::nullopt, std::nullopt, "1.002"),
            fixtures::FakeAccount::make("A3", "Ann Example", "Young savers", std::nullopt, std::nullopt,
                                        "1.003"),
        };
        model = std::make_shared<SettingsModel>(SettingsModel::Services{
            .documents = api,
            .accounts = [accounts] { return Just(accounts).setFailureType<Error>(); },
            .profile =
                [webarchiveMode] {
                    contract::ProfileParameters parameters;
                    parameters.webarchiveMode = webarchiveMode;
                    parameters.edocChargewarn = "0";
                    return Just(parameters).setFailureType<Error>();
                },
            .scheduler = scheduler,
        });
        // The loaders take the session's state first, as they do in the app before any screen shows.
        scheduler->advance();
        // The view's factory captures this local pointer instead of `this`, and hands out the same
        // model that the tests inspect through `model`.
        auto made = model;
        host = std::make_unique<TestHost>(
            AnyView(NavigationStack(AnyView(DocumentDeliverySettingsView{[made] { return made; }})))
                .environmentObject(AppCore::sharedPointer())
                .environmentObject(std::make_shared<NavigationModel>()));
        settle();
    }
    // Scheduler and host take turns because an answer delivered by one can lead to a redraw in the
    // other, which can in turn start new work. The number of rounds is fixed, so a longer chain of
    // loads and redraws would need more than four.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            scheduler->advance();
            host->runUntilIdle();
        }
    }
    ElementRef find(const std::string& id) { return host->find(byIdentifier(id)); }
    bool defaultIsOn() { return host->find(byKind(ElementKind::toggle)).isOn(); }
    /// The choice whose row carries the check mark ("EDOC", "POST", "POST_EDOC"), empty for none.
    std::string checkedOption() {
        // Rows that are not on screen are skipped, as POST_EDOC is when the choice isn't offered.
        // With two marks showing, the earlier key in this list would be returned.
        for (const auto* key : {"EDOC", "POST", "POST_EDOC"}) {
            const auto row = host->findIfAny(byIdentifier(std::string("document_delivery_option_") + key));
            if (row && holdsCheckmark(row->element()))
                return key;
        }
        return {};
    }
    // Searches the element itself and then its children depth first, so the mark is found however
    // deeply the row nests it.
    static bool holdsCheckmark(const Element& element) {
        if (element.accessibilityIdentifier == "document_delivery_checkmark")
            return true;
        for (const auto& child : element.children)
            if (holdsCheckmark(child))
                return true;
        return false;
    }
    bool has(const std::string& id) { return host->exists(byIdentifier(id)); }
};

TEST(DeliveryViews, TheSettingsShowTheDefaultAndEachOwnersAccountsWithTheirDelivery) {
    ShownSettings shown;
    ASSERT_TRUE(shown.has("document_delivery_default_toggle"));
    EXPECT_FALSE(shown.defaultIsOn()) << "a postal default shows off";
    // Title and description are looked up as one label joined by a space, so the header has to be
    // exposed as a single element.
    const auto header = shown.host->find(byLabel(L10n::documents_settings_delivery_title() + " " +
                                                 L10n::documents_settings_delivery_description()));
    EXPECT_NE(header.element().attribute("textCase"), nullptr)
        << "the header keeps the case of its texts";
    EXPECT_TRUE(shown.host->exists(byText("Ann Example")));
    EXPECT_TRUE(shown.host->exists(byText("Ben Example")));

    const auto household = shown.find("document_delivery_account_1.001").text();
    EXPECT_NE(household.find("Household"), std::string::npos) << household;
    EXPECT_NE(household.find("CH9300762011623852957"), std::string::npos) << "the IBAN before the number";
    EXPECT_NE(household.find(L10n::documents_settings_post_delivery()), std::string::npos);
    EXPECT_NE(
        shown.find("document_delivery_account_1.002").text().find(L10n::documents_settings_both_delivery()),
        std::string::npos);
    // A3 has no selected option, so its row must not fall back to the postal text.
    EXPECT_EQ(
        shown.find("document_delivery_account_1.003").text().find(L10n::documents_settings_post_delivery()),
        std::string::npos);
    EXPECT_NE(shown.find("document_delivery_account_2.001").text().find("2.001"), std::string::npos)
        << "without IBAN the account number";

    // B1 is the one entry built with `newOptions`; a clock on any other row would raise the count
    // above 1.
    EXPECT_EQ(shown.host->findAll(byIdentifier("document_delivery_pending_clock")).size(), 1U)
        << "only the account with a change waiting";
    EXPECT_TRUE(shown.host->exists(byLabel(L10n::accounts_financial_overview_account_number_voice("2.001"))));
}

TEST(DeliveryViews, FlippingTheDefaultSendsItAndAnUnknownVariantDisablesEverything) {
    ShownSettings shown;
    shown.host->find(byKind(ElementKind::toggle)).toggle();
    shown.settle();
    // Comparing the whole vector also proves that the flip sent one request and not several. The
    // fake starts at post, so the flip has to send eDoc.
    EXPECT_EQ(shown.api->defaultUpdates, std::vector{DefaultDeliverySetting{Option::eDoc}});
    EXPECT_TRUE(shown.defaultIsOn());

    // A second screen with its own fake and model, so the flip above has no influence on it. The
    // mode reaches the model through the profile service.
    ShownSettings unknown("A");
    EXPECT_FALSE(unknown.find("document_delivery_account_1.001").isEnabled());
}

TEST(DeliveryViews, ARowOpensTheAccountsChoicesWhereATapSavesAndTheBannerSaysSo) {
    ShownSettings shown;
    // Set before the tap, because the fake answers as soon as the save is requested. The entry
    // names A1 with eDoc selected, matching the choice tapped below.
    shown.api->updateAnswer = {{{"A1", false, false, {Option::eDoc}}}};
    shown.find("document_delivery_account_1.001").tap();
    shown.settle();
    ASSERT_TRUE(shown.has("document_delivery_selection"));
    EXPECT_TRUE(shown.host->exists(byText(L10n::documents_settings_digital_delivery())));
    EXPECT_TRUE(shown.has("document_delivery_option_POST"));
    EXPECT_FALSE(shown.has("document_delivery_option_POST_EDOC"))
        << "one channel per account under this contract";
    EXPECT_EQ(shown.checkedOption(), "POST");
    // Checked before the tap, so that the success text found later can be put down to the save.
    EXPECT_FALSE(shown.has("document_delivery_success_banner"));

    shown.find("document_delivery_option_EDOC").tap();
    shown.settle();
    // The assertion stops the test here if nothing was sent, before the lines below index into the
    // first request.
    ASSERT_EQ(shown.api->updates.size(), 1U);
    EXPECT_EQ(shown.api->updates[0].documentDeliverySettings.at(0).accountId, "A1");
    EXPECT_EQ(shown.api->updates[0].documentDeliverySettings.at(0).selectedOptions, Options{Option::eDoc});
    EXPECT_TRUE(shown.host->exists(byText(L10n::documents_settings_save_success_text())));
    EXPECT_EQ(shown.checkedOption(), "EDOC");

    // The first load happened in the constructor and the second comes with the return. A save that
    // also reloaded the settings would make the count 3.
    shown.host->goBack();
    shown.settle();
    EXPECT_EQ(shown.api->callCount("getDeliverySettings"), 2U) << "back on the settings, they load again";
}

// Uses B1, which has eDoc selected and post waiting; that direction is why the text expected is
// the one for a change to postal delivery.
TEST(DeliveryViews, APendingAccountShowsTheBankCheckAndItsChoicesDisabled) {
    ShownSettings shown;
    shown.find("document_delivery_account_2.001").tap();
    shown.settle();
    EXPECT_TRUE(shown.host->exists(byText(L10n::documents_settings_pending_bank_check_to_postal_delivery())));
    EXPECT_FALSE(shown.find("document_delivery_option_EDOC").isEnabled());
    EXPECT_FALSE(shown.find("document_delivery_option_POST").isEnabled());
}

TEST(DeliveryViews, AnUnreadableAnswerOfTheAccountsSettingsShowsTheFallbackAndKeepsTheDefault) {
    // Only the accounts' settings fail; the default's own call has no entry in the map and still
    // answers. The error is the one a decoder would raise for an option value, "EMAIL", that the
    // enum can't read.
    ShownSettings shown("0",
                        {{"getDeliverySettings",
                          Error(DecodingError(DecodingError::Kind::dataCorrupted, "DocumentDeliveryOption",
                                              "deliverySettings[0].selectedOptions[0]", "EMAIL"))}});
    // Confirms that the provider itself holds the error before the screen is checked, so a wrong
    // fallback can be told from a load that never failed.
    ASSERT_TRUE(shown.model->accountsDocumentDeliverySettingsProvider->error.value());
    EXPECT_TRUE(shown.has("network_fallback_general"));
    EXPECT_FALSE(shown.has("document_delivery_account_1.001"));

    // The counterpart: an `APIError` with status 500 leads to the server fallback, where the
    // decoding error led to the general one.
    ShownSettings server("0", {{"getDeliverySettings", deliveryApiError(500)}});
    EXPECT_TRUE(server.has("network_fallback_server_error"));
}

} // namespace
} // namespace hvk::deliverytest
