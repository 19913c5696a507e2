// The change-address form's view model: its start state, the town and street search with their
// suggestions and warnings, the completeness rule, the country change, the prefill of a
// correction, and the input that it refuses (postcodes a number cannot carry exactly, control
// characters, a country the list does not hold).
#include "ChangeAddress/ChangeAddressTestSupport.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "foundation/Calendar.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace hvk {
namespace {

using formtest::formApiError;
using formtest::FormFixture;
using formtest::germany;
using formtest::switzerland;
using Problem = ChangeAddressFormViewModel::InputProblem;

// An announced address whose country, postcode and town vary by test, while the rest is fixed so
// that the prefill checks can name exact values. An empty optional stands for a part that the
// address does not have.
PostalAddress formFutureAddress(std::optional<Country> country, std::optional<std::string> zip,
                                std::optional<std::string> city) {
    PostalAddress address{.id = "F1", .addressType = "DOMICILE"};
    address.name = "Anna Muster";
    address.country = std::move(country);
    address.zipCode = std::move(zip);
    address.city = std::move(city);
    address.street = "Bundesplatz";
    address.streetNumber = "3";
    address.postOfficeBox = "12";
    address.addressSupplement = "c/o Muster";
    address.validFrom = Date::fromTimeIntervalSince1970(1772323200); // 2026-03-01
    // 365 days after validFrom, that is 2027-03-01.
    address.validTill = Date::fromTimeIntervalSince1970(1803859200);
    return address;
}

// The `false` leaves contract and countries unanswered, which lets the test look at the form
// before and after answerLoads().
TEST(ChangeAddressFormViewModelTest, ANewChangeStartsEmptyAndSelectsTheFirstCountryOnceTheListArrives) {
    FormFixture form(formtest::formCurrentAddress(), false);
    auto& model = *form.model;
    // Worked out from the fixture's own `now` with the calendar, as a day is not always 24 hours
    // where clocks change.
    const auto tomorrow = Calendar::current().date(CalendarComponent::day, 1, form.now).value();
    EXPECT_EQ(model.validFromDate.value(), tomorrow);
    EXPECT_EQ(model.firstPossibleValidFromDate.value(), tomorrow);
    EXPECT_EQ(model.name.value(), "Anna Muster");
    EXPECT_EQ(model.domesticCityInput.value(), "");
    EXPECT_EQ(model.street.value(), "");
    EXPECT_FALSE(model.selectedCountry.value());
    // Not editable until the contract has answered; answerLoads(true) below allows it.
    EXPECT_FALSE(model.isCountryEditable.value());
    EXPECT_TRUE(model.isChangeButtonDisabled());
    // Creating the model starts both loads, each of them once.
    EXPECT_EQ(form.backend->contract.count(), 1u);
    EXPECT_EQ(form.backend->countries.count(), 1u);
    EXPECT_EQ(model.changeButtonTitle(), L10n::mdm_change_address_button_text(dayMonthYearText(tomorrow)));

    form.answerLoads(true);
    EXPECT_EQ(model.selectedCountry.value(), switzerland);
    EXPECT_EQ(model.countries.value().size(), 3u);
    EXPECT_TRUE(model.isCountryEditable.value());
    EXPECT_TRUE(model.isDomesticAddress());
    EXPECT_FALSE(model.error.value());

    // Here only the country list is answered, with a failure. The error becomes visible, and the
    // form is left without a country instead of falling back to one.
    FormFixture failing(formtest::formCurrentAddress(), false);
    failing.backend->countries.fail(Error(formApiError(500)));
    failing.settle();
    ASSERT_TRUE(failing.model->error.value());
    EXPECT_FALSE(failing.model->selectedCountry.value());
    EXPECT_TRUE(failing.model->countries.value().empty());
    EXPECT_FALSE(failing.model->isDomesticAddress()) << "without a country the form is the foreign one";
}

// The steps share one form and build on each other: the warnings checked in the loop over 404 and
// 408 were raised by the empty answer before it. Reordering the steps changes what they prove.
TEST(ChangeAddressFormViewModelTest, TypingSearchesTownsOfADomesticCountryAtEveryKeystroke) {
    FormFixture form;
    auto& model = *form.model;
    form.typeInto(model.domesticCityInput, "80");
    // typeInto() enters one character at a time, so "80" searches for "8" and then for "80", with
    // no delay that would merge the two.
    ASSERT_EQ(form.backend->cities.count(), 2u);
    EXPECT_EQ(form.backend->cities.arguments[0], std::pair(std::string("8"), std::string("CH")));
    EXPECT_EQ(form.backend->cities.arguments[1], std::pair(std::string("80"), std::string("CH")));

    form.backend->cities.succeed({{{"A", "8001", std::nullopt},
                                   {"B", "8002", std::nullopt},
                                   {"C", "8003", std::nullopt},
                                   {"D", "8004", std::nullopt},
                                   {"E", "8005", std::nullopt},
                                   {"F", "8006", std::nullopt}}});
    form.settle();
    // Six towns were found and four are kept, in the order of the answer.
    EXPECT_EQ(model.searchCitiesResults.value().size(), 4u);
    EXPECT_EQ(model.searchCitiesResults.value().front().name, "A");
    EXPECT_TRUE(model.showCitySuggestions());

    form.typeInto(model.domesticCityInput, "9");
    // An answer without towns is a success, not an error: it raises both field warnings.
    form.backend->cities.succeed({});
    form.settle();
    EXPECT_TRUE(model.showPostcodeTownCityFieldWarning.value());
    EXPECT_TRUE(model.showTownCityFieldWarning.value());

    form.typeInto(model.domesticCityInput, "9");
    // A 503 is different from finding nothing: the search counts as not available, and the
    // suggestions are emptied.
    form.backend->cities.fail(Error(formApiError(503)));
    form.settle();
    EXPECT_TRUE(model.showTownCityFieldNotAvailable.value());
    EXPECT_EQ(model.searchCitiesResults.value().size(), 0u);

    // These two statuses do not count as an outage. The notice that the 503 raised is gone again,
    // while the warnings from the empty answer remain.
    for (const auto status : {404, 408}) {
        form.typeInto(model.domesticCityInput, "1");
        form.backend->cities.fail(Error(formApiError(status)));
        form.settle();
        EXPECT_FALSE(model.showTownCityFieldNotAvailable.value()) << status;
        EXPECT_TRUE(model.showPostcodeTownCityFieldWarning.value())
            << status << ": the last 'nothing found' stays";
        EXPECT_TRUE(model.showTownCityFieldWarning.value()) << status;
    }

    // Taken as a baseline, so that the two checks below ask only whether a further search was
    // started.
    const auto searches = form.backend->cities.count();
    model.domesticCityInput = "";
    form.settle();
    EXPECT_EQ(form.backend->cities.count(), searches) << "an empty input searches nothing";
    model.selectedCountry = germany;
    form.typeInto(model.domesticCityInput, "10");
    EXPECT_EQ(form.backend->cities.count(), searches) << "a foreign country never searches";
}

// Covers the two ways to a town, choosing a suggestion and typing its full text. The typed part
// relies on the suggestions answered at the start still being listed.
TEST(ChangeAddressFormViewModelTest, ChoosingOrTypingASuggestionSelectsTheTown) {
    FormFixture form;
    auto& model = *form.model;
    form.typeInto(model.domesticCityInput, "8");
    form.backend->cities.succeed({{{"Zürich", "8001", std::nullopt}, {"Lausanne 1", "1001", std::nullopt}}});
    form.settle();
    const auto searches = form.backend->cities.count();

    // Choosing writes the town into the input as postcode, blank and name. That change of text
    // must not act like typing, or the choice would search again and reopen the suggestions.
    model.selectedCity = City{"Zürich", "8001", std::nullopt};
    model.cityIsSelected = true;
    form.settle();
    EXPECT_EQ(model.domesticCityInput.value(), "8001 Zürich");
    EXPECT_TRUE(model.cityIsSelected.value());
    EXPECT_FALSE(model.showCitySuggestions());
    EXPECT_EQ(form.backend->cities.count(), searches) << "a chosen town starts no search";

    model.domesticCityInput = "";
    EXPECT_FALSE(model.selectedCity.value()) << "clearing the input clears the town";

    model.domesticCityInput = "8001 Zürich";
    EXPECT_EQ(model.selectedCity.value(), (City{"Zürich", "8001", std::nullopt}))
        << "two words of a listed suggestion";

    // Emptied first, so that Zürich from the step before cannot pass for the result of this one.
    model.domesticCityInput = "";
    // Three words, so the match of postcode and name does not find the listed town. The line is
    // still complete: what precedes the first blank gives 1001, the rest "Lausanne 1", and the
    // resolved values work without a selectedCity.
    model.domesticCityInput = "1001 Lausanne 1";
    EXPECT_TRUE(model.cityIsSelected.value());
    EXPECT_FALSE(model.selectedCity.value()) << "a town name with a blank is selected only by choosing it";
    EXPECT_EQ(model.resolvedCity(), "Lausanne 1");
    EXPECT_EQ(model.resolvedZipCode(), 1001);
}

// Each row of the table differs from a complete address in one part at most, so a disabled button
// points to that part.
TEST(ChangeAddressFormViewModelTest, TheButtonWaitsForAFullAddress) {
    struct Case {
        const char* what;
        Country country;
        std::string domestic, postcode, city, street, number;
        bool disabled;
    };
    // At home the postcode and town come from the one domestic line, abroad from two fields of
    // their own. "801 Zürich" fails for its three digits, "8001" for the town it lacks.
    const std::vector<Case> cases{
        {"typed town line", switzerland, "8001 Zürich", "", "", "Bahnhofstrasse", "1", false},
        {"three digits", switzerland, "801 Zürich", "", "", "Bahnhofstrasse", "1", true},
        {"postcode alone", switzerland, "8001", "", "", "Bahnhofstrasse", "1", true},
        {"no street", switzerland, "8001 Zürich", "", "", "", "1", true},
        {"no number", switzerland, "8001 Zürich", "", "", "Bahnhofstrasse", "", true},
        {"foreign, complete", germany, "", "10115", "Berlin", "Unter den Linden", "1", false},
        {"foreign, no postcode", germany, "", "", "Berlin", "Unter den Linden", "1", true},
        {"foreign, no town", germany, "", "10115", "", "Unter den Linden", "1", true},
    };
    for (const auto& c : cases) {
        FormFixture form;
        auto& model = *form.model;
        // The country has to be set first: assigning it empties the address fields, so anything
        // filled in before would be lost.
        model.selectedCountry = c.country;
        model.domesticCityInput = c.domestic;
        model.postcode = c.postcode;
        model.cityInput = c.city;
        model.street = c.street;
        model.streetNo = c.number;
        form.settle();
        EXPECT_EQ(model.isChangeButtonDisabled(), c.disabled) << c.what;
    }

    // The same input as the first row of the table, which enables the button there. Here it stays
    // disabled because there is no address that the change could belong to.
    FormFixture nobody(std::nullopt);
    nobody.model->domesticCityInput = "8001 Zürich";
    nobody.model->street = "Bahnhofstrasse";
    nobody.model->streetNo = "1";
    EXPECT_TRUE(nobody.model->isChangeButtonDisabled()) << "neither a current nor a future address";

    FormFixture noCountry(formtest::formCurrentAddress(), false);
    noCountry.backend->countries.fail(Error(formApiError(500)));
    noCountry.settle();
    // The foreign fields are the ones to fill, because a form without a country counts as foreign.
    // They match the complete foreign row, which leaves the missing country as the cause.
    noCountry.model->postcode = "10115";
    noCountry.model->cityInput = "Berlin";
    noCountry.model->street = "Unter den Linden";
    noCountry.model->streetNo = "1";
    EXPECT_TRUE(noCountry.model->isChangeButtonDisabled()) << "a form without country cannot be sent";
}

TEST(ChangeAddressFormViewModelTest, ChoosingACountryEmptiesTheAddressButKeepsBoxAndSupplement) {
    FormFixture form;
    auto& model = *form.model;
    form.fillZurich();
    model.postBoxNumber = "12";
    model.addressSupplement = "c/o Muster";
    // Raised by hand, without a search, so that the reset below has something to clear.
    model.showPostcodeTownCityFieldWarning = true;
    // The reset hangs on the assignment, not on a change of value: choosing Switzerland while it
    // is already chosen still empties town and street.
    model.selectedCountry = switzerland; // the same one again
    EXPECT_EQ(model.domesticCityInput.value(), "");
    EXPECT_FALSE(model.selectedCity.value());
    EXPECT_EQ(model.street.value(), "");
    EXPECT_EQ(model.streetNo.value(), "");
    EXPECT_FALSE(model.showPostcodeTownCityFieldWarning.value());
    EXPECT_FALSE(model.showTownCityFieldWarning.value());
    EXPECT_EQ(model.postBoxNumber.value(), "12");
    EXPECT_EQ(model.addressSupplement.value(), "c/o Muster");

    // The way back is checked too: the two foreign fields must not keep Berlin behind the domestic
    // form, where it would come up again on the next switch.
    model.selectedCountry = germany;
    model.postcode = "10115";
    model.cityInput = "Berlin";
    model.selectedCountry = switzerland;
    EXPECT_EQ(model.postcode.value(), "");
    EXPECT_EQ(model.cityInput.value(), "");
}

// Builds the form from an announced address instead of the current one and checks what the prefill
// takes over, then the variants that lack a part.
TEST(ChangeAddressFormViewModelTest, ACorrectionStartsFromTheAnnouncedAddress) {
    FormFixture form(formFutureAddress(switzerland, "3000", "Bern"), {}, Date());
    auto& model = *form.model;
    EXPECT_TRUE(model.isEditingAddress.value());
    // A correction keeps the announced start date, where a new change starts from tomorrow.
    EXPECT_EQ(model.validFromDate.value(), *formFutureAddress(switzerland, "3000", "Bern").validFrom);
    EXPECT_EQ(model.domesticCityInput.value(), "3000 Bern");
    EXPECT_EQ(model.selectedCity.value(), (City{"Bern", "3000", std::nullopt}));
    EXPECT_TRUE(model.cityIsSelected.value());
    EXPECT_FALSE(model.showCitySuggestions());
    EXPECT_EQ(model.street.value(), "Bundesplatz");
    // The prefilled street is plain text, not a chosen suggestion; unlike the town, it does not
    // count as selected.
    EXPECT_FALSE(model.streetIsSelected.value());
    EXPECT_EQ(model.streetNo.value(), "3");
    EXPECT_EQ(model.postBoxNumber.value(), "12");
    EXPECT_EQ(model.addressSupplement.value(), "c/o Muster");
    EXPECT_EQ(model.selectedCountry.value(), switzerland) << "the country list does not replace it";
    EXPECT_EQ(model.changeButtonTitle(), L10n::mdm_update_address_button_text());
    // The prefill sets off one street search. Its second item is the postcode, still empty at that
    // moment.
    ASSERT_EQ(form.backend->streets.count(), 1u);
    EXPECT_EQ(form.backend->streets.arguments[0], std::pair(std::string("Bundesplatz"), std::string()))
        << "the street was searched before the town was set";
    EXPECT_FALSE(model.isChangeButtonDisabled());

    // Abroad the prefill goes into the two separate fields, and the postcode stays text: as a
    // number 01067 would turn into 1067.
    FormFixture foreign(formFutureAddress(germany, "01067", "Dresden"), {}, Date());
    EXPECT_EQ(foreign.model->postcode.value(), "01067") << "the postcode keeps its leading zero";
    EXPECT_EQ(foreign.model->cityInput.value(), "Dresden");

    // Without a postcode the line is just the town, with no blank in front, and no town is
    // selected, so the user has to complete it.
    FormFixture withoutZip(formFutureAddress(switzerland, std::nullopt, "Bern"), {}, Date());
    EXPECT_EQ(withoutZip.model->domesticCityInput.value(), "Bern");
    EXPECT_FALSE(withoutZip.model->selectedCity.value());

    // The third argument is the old start date, which the update request has to carry. The address
    // is otherwise the same as in the first form, whose button is enabled.
    FormFixture withoutDate(formFutureAddress(switzerland, "3000", "Bern"), {}, std::nullopt);
    EXPECT_TRUE(withoutDate.model->isChangeButtonDisabled())
        << "a correction without its old date cannot be sent";
}

// A Swiss postcode is a number of four digits and travels as one; abroad a postcode is text (a
// leading 0 in Germany, letters and a blank in Britain and the Netherlands) and goes as typed.
TEST(ChangeAddressFormViewModelTest, DomesticPostcodesAreExactNumbersAndForeignOnesAreText) {
    const Country britain{"GB", "Vereinigtes Königreich"};
    const Country netherlands{"NL", "Niederlande"};
    // `sent` and `refused` are separate because a postcode can be unsendable for two reasons: an
    // empty one is merely incomplete and raises no problem, whereas "0800" at home is reported as
    // one.
    struct Case {
        Country country;
        std::string postcode;
        /// The postcode the request carries, none when the form cannot be sent.
        std::optional<std::string> sent;
        /// The JSON the request writes for it.
        std::string json;
        bool refused = false;
    };
    // The foreign rows show the choice between number and text: "10115" is written as a number,
    // "01067" in quotes to keep its zero. Blanks around a postcode are trimmed, those inside it
    // kept, and blanks alone count as empty. The last row is one more than std::int64_t can hold
    // and therefore goes as text.
    const std::vector<Case> cases{
        {switzerland, "8001", "8001", "8001"},
        {switzerland, "0800", std::nullopt, "", true},
        {switzerland, "01067", std::nullopt, "", true},
        {switzerland, "", std::nullopt, ""},
        {germany, "10115", "10115", "10115"},
        {germany, "01067", "01067", "\"01067\""},
        {britain, "SW1A 1AA", "SW1A 1AA", "\"SW1A 1AA\""},
        {netherlands, "1012 AB", "1012 AB", "\"1012 AB\""},
        {netherlands, " 1012 AB ", "1012 AB", "\"1012 AB\""},
        {germany, "", std::nullopt, ""},
        {germany, "   ", std::nullopt, ""},
        {germany, "9223372036854775808", "9223372036854775808", "\"9223372036854775808\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country.isoCode + " \"" + c.postcode + "\"");
        FormFixture form;
        auto& model = *form.model;
        model.countries = std::vector<Country>{switzerland, germany, britain, netherlands};
        model.selectedCountry = c.country;
        // The domestic line needs a town after the postcode to be complete, so "8001" becomes
        // "8001 Ort". An empty postcode leaves the whole line empty instead of leaving a lone
        // town.
        if (c.country == switzerland)
            model.domesticCityInput = c.postcode.empty() ? std::string() : c.postcode + " Ort";
        else
            model.postcode = c.postcode;
        model.cityInput = "Stadt";
        model.street = "Strasse";
        model.streetNo = "1";
        EXPECT_EQ(model.isChangeButtonDisabled(), !c.sent);
        // False as well when there is no problem at all, which is what the merely empty rows
        // expect.
        EXPECT_EQ(model.inputProblem() == Problem::postcodeNotSendable, c.refused);
        if (c.refused)
            EXPECT_EQ(model.inputProblemMessage(), L10n::mdm_change_address_postcode_not_sendable());
        // Called even where the button is disabled: the model itself must hold back the request,
        // not just the button.
        model.submit();
        form.settle();
        // Has to be fatal, since the lines below read arguments[0].
        ASSERT_EQ(form.backend->create.count(), c.sent ? 1u : 0u);
        if (!c.sent)
            continue;
        const auto& request = form.backend->create.arguments[0].first;
        EXPECT_EQ(request.zipCode.text, *c.sent);
        const std::string body = JSONEncoder().encode(request);
        // The fragment includes the quotes where text is expected, so a number sent as a string,
        // or the reverse, does not match.
        EXPECT_NE(body.find("\"zipCode\":" + c.json), std::string::npos) << body;
    }

    // What a number carries exactly; everything else is sent as text or, at home, refused.
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> numbers{
        {"10115", 10115},       {"9490", 9490},           {"01067", std::nullopt},
        {"0", std::nullopt},    {"D-1234", std::nullopt}, {"SW1A 1AA", std::nullopt},
        {"+8001", std::nullopt}, {"8001 ", std::nullopt}, {"", std::nullopt},
        {"9223372036854775807", 9223372036854775807},     {"9223372036854775808", std::nullopt},
    };
    // The free function and the request's type must agree on each text. A number is accepted only
    // if it gives back the same text: "01067" would return as 1067 and "+8001" as 8001. A leading
    // 0 rules out even "0" itself, and 9223372036854775807 is the largest value that fits.
    for (const auto& [text, number] : numbers) {
        EXPECT_EQ(exactPostcodeNumber(text), number) << text;
        EXPECT_EQ(AddressChangeZipCode(text).number(), number) << text;
    }

    FormFixture typing;
    typing.typeInto(typing.model->domesticCityInput, "Zür");
    EXPECT_FALSE(typing.model->inputProblem()) << "a town line being typed is no refused postcode";
    FormFixture odd;
    // Sets the town directly, without typing, to show that the rule also covers the postcode of a
    // chosen suggestion.
    odd.model->selectedCity = City{"Ort", "0800", std::nullopt};
    EXPECT_EQ(odd.model->inputProblem(), Problem::postcodeNotSendable);
}

TEST(ChangeAddressFormViewModelTest, ControlCharactersAreRefusedACountryOutsideTheListIsSent) {
    // The explicit length 8 keeps the final NUL, at which a plain C string would end after seven
    // letters. The last text ends in the UTF-8 form of U+0085, a control character of two bytes
    // that a check for bytes below 0x20 would let through.
    for (const auto& bad :
         std::vector<std::string>{"Bahnhof\tstrasse", "Bahnhof\nstrasse", std::string("Bahnhof\0", 8),
                                  "Bahnhof\x7f", "Bahnhof\xc2\x85"}) {
        FormFixture form;
        // A complete address, so the supplement set next is the only thing that can disable the
        // button.
        form.fillZurich();
        form.model->addressSupplement = bad;
        EXPECT_EQ(form.model->inputProblem(), Problem::controlCharacters);
        EXPECT_EQ(form.model->inputProblemMessage(), L10n::mdm_change_address_control_characters());
        EXPECT_TRUE(form.model->isChangeButtonDisabled());
        form.model->submit();
        form.settle();
        EXPECT_EQ(form.backend->create.count(), 0u);
    }
    // The dash is encoded with the bytes 0x80 and 0x93, which as code points would be control
    // characters. The check must therefore judge characters, not single bytes.
    EXPECT_FALSE(containsControlCharacters("Zürich – Höngg"));

    // The back-end judges the country of an announced address (a refusal comes back as its
    // message); a contract that may not change the country could otherwise never correct it.
    FormFixture form(formFutureAddress(Country{"XX", "Atlantis"}, "1234", "Poseidonia"), {}, Date(), false);
    // Answers the contract as one that may not change the country. The list arrives as well, yet
    // "XX" stays selected and raises no problem.
    form.answerLoads(false);
    EXPECT_FALSE(form.model->isCountryEditable.value());
    EXPECT_FALSE(form.model->inputProblem());
    EXPECT_FALSE(form.model->isChangeButtonDisabled());
    form.model->submit();
    form.settle();
    // A correction goes out as an update, not as a new change, and carries the country exactly as
    // the address had it.
    ASSERT_EQ(form.backend->update.count(), 1u);
    EXPECT_EQ(form.backend->update.arguments[0].first.countryIsoCode, "XX");
    EXPECT_EQ(form.backend->update.arguments[0].first.countryDescription, "Atlantis");

    FormFixture otherLanguage(formFutureAddress(Country{"CH", "Switzerland"}, "3000", "Bern"), {}, Date());
    EXPECT_FALSE(otherLanguage.model->inputProblem())
        << "the list's country of that ISO code, named otherwise";
    EXPECT_FALSE(otherLanguage.model->isChangeButtonDisabled());
}

// Sends each number and supplement through a form that is otherwise complete, and checks the
// problem, the button, the message and the request together.
TEST(ChangeAddressFormViewModelTest, MarkupAndOverlongHouseNumbersAreRefusedOrdinaryOnesSent) {
    struct Case {
        const char* what;
        std::string streetNo;
        std::string supplement;
        std::optional<Problem> problem;
    };
    // The limit for a house number is 16 characters: "1234567890123456" passes, while "Hinterhaus
    // äöüäöü" has 10 + 1 + 6 = 17. Markup is reported ahead of length, as the 23 characters ending
    // in "<>&" show. An ampersand alone is no markup, so "c/o Meier & Co" is sent.
    const std::vector<Case> cases{
        {"a plain number", "1", "", std::nullopt},
        {"a number with a letter", "12a", "", std::nullopt},
        {"a range", "12-14", "", std::nullopt},
        {"French style", "3 bis", "", std::nullopt},
        {"16 characters", "1234567890123456", "", std::nullopt},
        {"an ampersand in the supplement", "1", "c/o Meier & Co", std::nullopt},
        {"umlauts count as one character each", "Hinterhaus äöüäöü", "", Problem::houseNumberTooLong},
        {"umlauts within 16 characters", "Haus äöü", "", std::nullopt},
        {"20 digits", "12345678901234567890", "", Problem::houseNumberTooLong},
        {"the issue's number", "12345678901234567890<>&", "", Problem::markupCharacters},
        {"a tag in the number", "<b>1</b>", "", Problem::markupCharacters},
        {"a tag in the supplement", "1", "<script>", Problem::markupCharacters},
    };
    for (const auto& c : cases) {
        FormFixture form;
        form.fillZurich();
        form.model->streetNo = c.streetNo;
        form.model->addressSupplement = c.supplement;
        form.settle();
        EXPECT_EQ(form.model->inputProblem(), c.problem) << c.what;
        EXPECT_EQ(form.model->isChangeButtonDisabled(), c.problem.has_value()) << c.what;
        // Both problems share the text used for control characters; only inputProblem() tells them
        // apart.
        if (c.problem)
            EXPECT_EQ(form.model->inputProblemMessage(), L10n::mdm_change_address_control_characters()) << c.what;
        form.model->submit();
        form.settle();
        ASSERT_EQ(form.backend->create.count(), c.problem ? 0u : 1u) << c.what;
        // The number must arrive as typed, so "3 bis" keeps its blank and "12-14" its hyphen.
        if (!c.problem)
            EXPECT_EQ(form.backend->create.arguments[0].first.streetNumber, c.streetNo) << c.what;
    }
}

} // namespace
} // namespace hvk
