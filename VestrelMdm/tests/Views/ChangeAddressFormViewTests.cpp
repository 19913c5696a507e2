// The change-address form as a customer meets it: the rows a domestic and a foreign country
// show, the town and street suggestions, the town warning, the country picker pushed only when
// the contract allows it, the details page editing the form's values, and the ways a submission
// ends: the summary, the signing screen (then the summary, or the form again), a rejection
// banner, a general error, and input that cannot be sent.
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "Views/FormScreenTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace hvk {
namespace {

using mdmscreenstest::fieldIn;
using mdmscreenstest::FormScreen;
using mdmscreenstest::screensRefusal;
using mdmscreenstest::SigningStandIn;

// Drives the whole form through FormScreen, which holds the fixture, the model and the host. A
// test loads the screen, types or taps, answers the request this caused with succeed or fail,
// settles, and then reads the screen, the model or the recorded arguments of the create call. The
// order matters: an answer belongs to a request already made, so the typing or the tap comes
// first. Later tests reuse one screen for several submissions and rely on the inputs surviving the
// earlier ones.
TEST(ChangeAddressFormView, ADomesticCountryOffersTownAndStreetSuggestions) {
    FormScreen screen;
    screen.load();
    EXPECT_EQ(screen.host->findAll(byKind(ElementKind::navigationBar)).back().text(),
              L10n::mdm_change_address());
    ASSERT_TRUE(screen.shows("mdm_change_address_name"));
    EXPECT_EQ(fieldIn(*screen.host, "mdm_change_address_name").value(), "Anna Demo");
    EXPECT_FALSE(fieldIn(*screen.host, "mdm_change_address_name").isEnabled());
    EXPECT_EQ(screen.host->find(byIdentifier("mdm_change_address_country_value")).text(), "Schweiz");
    EXPECT_TRUE(screen.shows("mdm_change_address_city"));
    EXPECT_FALSE(screen.shows("mdm_change_address_postcode"));
    EXPECT_FALSE(screen.submitEnabled());

    screen.type("mdm_change_address_city", "80");
    // The search has gone out by the time type returns, and the first argument of the latest call
    // is the text typed.
    EXPECT_EQ(screen.fixture.backend->cities.arguments.back().first, "80");
    // One town with two postcodes gives two suggestions, so entries must not be merged by town
    // name.
    screen.fixture.backend->cities.succeed(
        CitiesResponse{{City{"Zürich", "8001", std::nullopt}, City{"Zürich", "8002", std::nullopt}}});
    screen.settle();
    EXPECT_EQ(screen.host->findAll(byIdentifier("mdm_change_address_city_suggestion")).size(), 2u);
    // The suggestion joins postcode and name: City{"Zürich", "8001"} reads "8001 Zürich", and the
    // same text lands in the field.
    screen.host->find(byText("8001 Zürich")).interactiveAncestor().tap();
    screen.settle();
    EXPECT_EQ(fieldIn(*screen.host, "mdm_change_address_city").value(), "8001 Zürich");
    EXPECT_FALSE(screen.shows("mdm_change_address_city_suggestion"));

    screen.type("mdm_change_address_street", "Bahn");
    screen.fixture.backend->streets.succeed(StreetsResponse{{"Bahnhofstrasse", "Bahnhofplatz"}});
    screen.settle();
    EXPECT_EQ(screen.host->findAll(byIdentifier("mdm_change_address_street_suggestion")).size(), 2u);
    screen.host->find(byText("Bahnhofplatz")).interactiveAncestor().tap();
    screen.settle();
    EXPECT_EQ(screen.model->street.value(), "Bahnhofplatz");
    // The model remembers that the street was picked from the list. This becomes the second
    // argument of the create call, so it has to be set by the tap on a suggestion.
    EXPECT_TRUE(screen.model->streetIsSelected.value());
    EXPECT_FALSE(screen.shows("mdm_change_address_street_suggestion"));
    screen.type("mdm_change_address_street_no", "1");
    // The number was the last value missing; town and street alone do not enable the button.
    EXPECT_TRUE(screen.submitEnabled());

    // The character 7 is a control character that cannot be seen in the field, so the form has to
    // name the problem as well as block the button.
    screen.type("mdm_change_address_street_no", "\x07");
    ASSERT_TRUE(screen.shows("mdm_change_address_input_problem"));
    EXPECT_TRUE(screen.host->exists(byTextContaining(L10n::mdm_change_address_control_characters())));
    EXPECT_FALSE(screen.submitEnabled());
}

TEST(ChangeAddressFormView, TheTownWarningSaysWhyNoTownIsOffered) {
    FormScreen screen;
    screen.load();
    EXPECT_FALSE(screen.host->exists(byText(L10n::mdm_city_search_error_message())));
    screen.type("mdm_change_address_city", "9");
    screen.fixture.backend->cities.fail(Error(screensRefusal(503)));
    screen.settle();
    EXPECT_TRUE(screen.host->exists(byText(L10n::mdm_city_search_error_message())));
    EXPECT_TRUE(screen.shows("mdm_change_address_city")) << "the field stays inside the warning";

    // Typing again starts a new search. Its empty answer is a success, so the failure message must
    // give way to the one saying that no town was found.
    screen.type("mdm_change_address_city", "9");
    screen.fixture.backend->cities.succeed(CitiesResponse{});
    screen.settle();
    EXPECT_TRUE(screen.host->exists(byText(L10n::mdm_change_address_no_city_found_warning())));
    EXPECT_FALSE(screen.host->exists(byText(L10n::mdm_city_search_error_message())));
}

TEST(ChangeAddressFormView, TheCountryPickerOpensOnlyWhenTheContractAllowsIt) {
    {
        // The block ends the first screen before the second one is built, so the two do not exist
        // side by side.
        FormScreen screen;
        screen.load(false);
        screen.tapCountry();
        EXPECT_FALSE(screen.shows("mdm_country_picker"));
        // The model's flag is checked besides the screen: the tap must leave no request to open
        // the picker that could take effect later.
        EXPECT_FALSE(screen.model->showCountryPicker.value());
    }
    FormScreen screen;
    screen.load(true);
    // Gives the street a value while the country is still Switzerland, so that the change of
    // country has something to empty.
    screen.type("mdm_change_address_street", "See");
    screen.tapCountry();
    ASSERT_TRUE(screen.shows("mdm_country_picker"));
    screen.host->find(byText("Deutschland")).interactiveAncestor().tap();
    screen.settle();
    EXPECT_FALSE(screen.shows("mdm_country_picker"));
    EXPECT_EQ(screen.host->find(byIdentifier("mdm_change_address_country_value")).text(), "Deutschland");
    // Abroad, the single town field with its search is replaced by separate postcode and town
    // fields, which take free text.
    EXPECT_TRUE(screen.shows("mdm_change_address_postcode"));
    EXPECT_TRUE(screen.shows("mdm_change_address_town"));
    EXPECT_FALSE(screen.shows("mdm_change_address_city"));
    EXPECT_EQ(fieldIn(*screen.host, "mdm_change_address_street").value(), "")
        << "a new country empties the street";

    screen.type("mdm_change_address_postcode", "01067");
    screen.type("mdm_change_address_town", "Dresden");
    screen.type("mdm_change_address_street", "Hauptstrasse");
    screen.type("mdm_change_address_street_no", "5");
    EXPECT_EQ(fieldIn(*screen.host, "mdm_change_address_postcode").value(), "01067")
        << "the postcode stays as typed";
    EXPECT_FALSE(screen.shows("mdm_change_address_street_suggestion")) << "no search abroad";
    EXPECT_FALSE(screen.shows("mdm_change_address_input_problem")) << "a German postcode may start with 0";
    EXPECT_TRUE(screen.submitEnabled());
    screen.tap("mdm_change_address_submit");
    ASSERT_EQ(screen.fixture.backend->create.count(), 1u);
    // The arguments are a pair of the request and the flag for a street picked from suggestions.
    // The flag is false here because the street was typed by hand.
    const auto& [sent, verified] = screen.fixture.backend->create.arguments.front();
    EXPECT_EQ(sent.zipCode.text, "01067") << "sent as typed, not as the number 1067";
    EXPECT_EQ(sent.city, "Dresden");
    EXPECT_EQ(sent.countryIsoCode, "DE");
    EXPECT_FALSE(verified);
}

TEST(ChangeAddressFormView, TheDetailsPageEditsTheFormsValues) {
    FormScreen screen;
    screen.load();
    screen.tap("mdm_change_address_details");
    ASSERT_TRUE(screen.shows("mdm_address_details"));
    // The details page makes its own requests for the contract and the labels, so they are
    // answered after it has been opened.
    screen.fixture.backend->contract.succeed(mdmscreenstest::screensContract(true));
    screen.fixture.backend->labels.succeed(AddressSettingsResponse{{{1, "Postfach"}, {2, "Case postale"}}});
    screen.settle();
    screen.type("mdm_address_details_supplement", "c/o Muster");
    screen.type("mdm_address_details_post_box_number", "1234");
    screen.tap("mdm_address_details_post_office_box");
    ASSERT_TRUE(screen.shows("mdm_post_office_box_selection"));
    screen.host->find(byText("Case postale")).interactiveAncestor().tap();
    screen.settle();
    // Choosing a label does not close the list, so it takes one step back to reach the details
    // page and a second one to reach the form.
    screen.host->goBack();
    screen.settle();
    EXPECT_EQ(screen.host->find(byIdentifier("mdm_address_details_post_office_box_value")).text(),
              "Case postale");
    screen.host->goBack();
    screen.settle();
    // Read from the form's model after both pages are gone. No save step lies between, so the
    // pages must have written into this very model.
    EXPECT_EQ(screen.model->addressSupplement.value(), "c/o Muster");
    EXPECT_EQ(screen.model->postBoxNumber.value(), "1234");
    EXPECT_EQ(screen.model->postOfficeSelection.value(), (PostOfficeBoxLabels{2, "Case postale"}));
}

TEST(ChangeAddressFormView, AnAcceptedChangeShowsTheSummaryWhoseButtonClosesTheFlow) {
    FormScreen screen;
    screen.load();
    screen.fillDomestic();
    screen.tap("mdm_change_address_submit");
    ASSERT_EQ(screen.fixture.backend->create.count(), 1u);
    EXPECT_TRUE(screen.fixture.backend->create.arguments.front().second)
        << "the street came from the suggestions";
    // The back-end's address differs from the current one in street and postcode; the summary
    // joins its "8001" with the town to "8001 Zürich".
    auto next = mdmscreenstest::screensCurrentAddress();
    next.street = "Bahnhofstrasse";
    next.zipCode = "8001";
    screen.fixture.backend->create.succeed(CreateAddressChangeResponse{ProcessingState::processed, next});
    screen.settle();
    ASSERT_TRUE(screen.shows("mdm_change_address_summary"));
    EXPECT_TRUE(screen.host->exists(byText("8001 Zürich")));
    EXPECT_FALSE(SigningStandIn::opened().has_value());
    screen.tap("mdm_change_address_summary_ok");
    // The summary's button closes the flow through the outer flag, which takes the form away
    // together with the summary instead of going back to it.
    EXPECT_FALSE(screen.flowOpen);
    EXPECT_FALSE(screen.shows("mdm_change_address_form"));
    EXPECT_FALSE(screen.shows("mdm_change_address_summary"));
}

TEST(ChangeAddressFormView, ASignatureRequestPushesTheSigningScreenThenTheSummary) {
    FormScreen screen;
    screen.load();
    screen.fillDomestic();
    screen.tap("mdm_change_address_submit");
    // The request to sign arrives as a failed call. Status and code together have to be recognised
    // before the general error handling, or the customer would see an error page.
    screen.fixture.backend->create.fail(Error(screensRefusal(428, "SIGNATURE_REQUIRED")));
    screen.settle();
    ASSERT_TRUE(screen.shows("signing_stand_in"));
    ASSERT_TRUE(SigningStandIn::opened().has_value());
    // This is a copy, but its bindings still reach the form's state: setting them below moves the
    // real screen.
    auto signing = *SigningStandIn::opened();
    EXPECT_EQ(signing.signingUseCase, TransactionSigningUseCase::mdm);
    EXPECT_TRUE(signing.signingStarted.get());
    EXPECT_FALSE(signing.signingValidated.get());

    // Cancelled: the signing screen leaves and the form is back with its inputs.
    signing.signingStarted.set(false);
    // signingValidated was left false, and that is what tells a cancelled signing from a finished
    // one once signingStarted is cleared.
    screen.settle();
    EXPECT_FALSE(screen.shows("signing_stand_in"));
    EXPECT_FALSE(screen.shows("mdm_change_address_summary"));
    EXPECT_EQ(fieldIn(*screen.host, "mdm_change_address_city").value(), "8001 Zürich");

    screen.tap("mdm_change_address_submit");
    ASSERT_EQ(screen.fixture.backend->create.count(), 2u);
    screen.fixture.backend->create.fail(Error(screensRefusal(428, "SIGNATURE_REQUIRED")));
    screen.settle();
    ASSERT_TRUE(screen.shows("signing_stand_in")) << "a new tap signs again";
    // Fetched again because the earlier copy came from the first signing screen.
    signing = *SigningStandIn::opened();
    // Validated is set before started is cleared, so whatever reacts to the end of the signing
    // already finds the result.
    signing.signingValidated.set(true);
    signing.signingStarted.set(false);
    screen.settle();
    ASSERT_TRUE(screen.shows("mdm_change_address_summary"));
    // The create call has only failed on this path, so there is no address from the back-end to
    // show and the summary must take the form's inputs.
    EXPECT_TRUE(screen.host->exists(byText("8001 Zürich"))) << "the summary shows the form's address";
    EXPECT_TRUE(screen.host->exists(byText("Bahnhofstrasse")));
    screen.tap("mdm_change_address_summary_ok");
    EXPECT_FALSE(screen.flowOpen);
}

TEST(ChangeAddressFormView, ARejectionShowsTheBackEndsMessageAndAServerErrorTheErrorPage) {
    FormScreen screen;
    screen.load();
    screen.fillDomestic();
    screen.tap("mdm_change_address_submit");
    // A 400 with a message becomes a banner within the form, which stays visible and can be
    // corrected and sent again.
    screen.fixture.backend->create.fail(Error(screensRefusal(400, "INVALID", "Die Strasse ist unbekannt")));
    screen.settle();
    ASSERT_TRUE(screen.shows("mdm_change_address_rejection"));
    EXPECT_TRUE(screen.host->exists(byTextContaining("Die Strasse ist unbekannt")));
    EXPECT_EQ(fieldIn(*screen.host, "mdm_change_address_street").value(), "Bahnhofstrasse") << "inputs stay";

    struct Case {
        std::int64_t status;
        const char* page;
    };
    // These refusals carry a status and no message. Status 500 has a page of its own, while 502,
    // 408 and 409 share the general one, so neither all 5xx nor all 4xx can be treated alike.
    for (const auto& c : std::vector<Case>{{500, "network_fallback_server_error"},
                                           {502, "network_fallback_general"},
                                           {408, "network_fallback_general"},
                                           {409, "network_fallback_general"}}) {
        screen.fixture.scheduler->advance(GeneralButton::firingInterval); // the button takes taps again
        screen.tap("mdm_change_address_submit");
        screen.fixture.backend->create.fail(Error(screensRefusal(c.status)));
        screen.settle();
        ASSERT_TRUE(screen.shows(c.page)) << c.status;
        EXPECT_FALSE(screen.shows("mdm_change_address_submit")) << "the error page covers the form";
        screen.model->error = std::nullopt; // what the page's own button does
        screen.settle();
        // The inputs must outlast the error page; the next round submits again without filling the
        // form.
        EXPECT_EQ(fieldIn(*screen.host, "mdm_change_address_street").value(), "Bahnhofstrasse") << c.status;
    }
}

// Guards the identity of controls when content is inserted above them. The element is looked up
// first, the new content then appears, and the touch goes to the element found earlier, as with a
// finger already on its way.
TEST(ChangeAddressFormView, AControlTouchedAsSomethingComesAboveItStillTakesTheTouch) {
    // The functions run in the order prepare, control, comes, touch, check. The control function
    // is called a second time after the insertion, to compare the element then found with the
    // first.
    struct Case {
        const char* name;
        std::function<void(FormScreen&)> prepare;
        std::function<ElementRef(FormScreen&)> control;
        std::function<void(FormScreen&)> comes; // between the user's look and the touch
        const char* shown;
        std::function<void(ElementRef&)> touch;
        std::function<void(FormScreen&)> check;
    };
    const std::vector<Case> cases{
        {"the street suggestions above the number field",
         [](FormScreen& s) {
             s.type("mdm_change_address_city", "80");
             s.fixture.backend->cities.succeed(CitiesResponse{{City{"Zürich", "8001", std::nullopt}}});
             s.settle();
             s.host->find(byText("8001 Zürich")).interactiveAncestor().tap();
             s.settle();
             // Leaves the street search unanswered, so that comes can bring in the suggestions at
             // the chosen moment.
             s.type("mdm_change_address_street", "Bahn");
         },
         [](FormScreen& s) { return fieldIn(*s.host, "mdm_change_address_street_no"); },
         [](FormScreen& s) { s.fixture.backend->streets.succeed(StreetsResponse{{"Bahnhofstrasse"}}); },
         "mdm_change_address_street_suggestion", [](ElementRef& field) { field.type("7"); },
         [](FormScreen& s) { EXPECT_EQ(s.model->streetNo.value(), "7"); }},
        {"a rejection above the button", [](FormScreen& s) { s.fillDomestic(); },
         [](FormScreen& s) {
             return s.host->find(byIdentifier("mdm_change_address_submit")).interactiveAncestor();
         },
         [](FormScreen& s) {
             // Put straight into the model instead of being provoked by a submission, so the one
             // create call counted afterwards can come only from the touch.
             s.model->changeAddressError = Error(screensRefusal(400, "INVALID", "Die Strasse ist unbekannt"));
         },
         "mdm_change_address_rejection", [](ElementRef& button) { button.tap(); },
         [](FormScreen& s) { EXPECT_EQ(s.fixture.backend->create.count(), 1u); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen for each case keeps the count of create calls at zero before the touch.
        FormScreen screen;
        screen.load();
        c.prepare(screen);
        auto control = c.control(screen);
        const auto before = control.id();
        c.comes(screen);
        screen.settle();
        ASSERT_TRUE(screen.shows(c.shown));
        // An equal id means the control was kept and only moved. Had it been rebuilt, the
        // reference held in control would point to an element no longer on the screen.
        EXPECT_EQ(c.control(screen).id(), before);
        c.touch(control);
        screen.settle();
        c.check(screen);
    }
}

TEST(ChangeAddressFormView, ACorrectionHasItsOwnTitleAndButton) {
    // The factory replaces the usual new-change model with one built from an existing address,
    // which is what turns the form into a correction.
    FormScreen screen([](const mdmscreenstest::ScreensFixture& f) {
        auto future = mdmscreenstest::screensCurrentAddress();
        future.country = Country{"XK", "Kosovo"};
        // The interval is in seconds: 30 * 86400 = 2,592,000, or thirty days ahead, so the address
        // is announced and not yet in force.
        future.validFrom = Date::now().addingTimeInterval(30 * 86400.0);
        return std::make_shared<ChangeAddressFormViewModel>(future, std::vector<DigitalAddress>{},
                                                            future.validFrom, f.formServices());
    });
    screen.load();
    EXPECT_EQ(screen.host->findAll(byKind(ElementKind::navigationBar)).back().text(),
              L10n::mdm_edit_address_title());
    EXPECT_TRUE(screen.host->exists(byText(L10n::mdm_update_address_button_text())));
    EXPECT_EQ(fieldIn(*screen.host, "mdm_change_address_street").value(), "Seestrasse")
        << "the announced address";
    EXPECT_FALSE(screen.shows("mdm_change_address_input_problem"))
        << "a country the list does not hold is the back-end's to judge";
    // Nothing was typed: the values taken over from the address are complete enough to be sent as
    // they are.
    EXPECT_TRUE(screen.submitEnabled());
}

} // namespace
} // namespace hvk
