// The master-data calls that the offline demo sends live, answered by the demonstration back-end
// and read by the app's own master-data client over pinned HTTPS: the reference data, the search
// of towns and streets, a new change that becomes the current or an announced address, the
// correction of an announced one, the signature a domicile abroad needs, refused forms, and the
// address book kept over a restart.
#include "AppServices.h"
#include "DemoAddressChanges.h"
#include "DemoBackendSupport.h"

#include "DemoBackend/DemoBackendAddresses.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/LiveOnlyApiClient.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelMdm/Api/VeslApiMdmProtocol.h"
#include "foundation/Calendar.h"
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hvk::testing {
namespace {

// The tests talk to the back-end in two ways: through the app's client, whose calls end in values
// or an error, and by raw requests where the client's typed calls cannot form the input. A change
// that needs a signature ends in an error first, then waits in the back-end until
// startPendingChangeSigning opens its session and the enrolled device approves or rejects it.
// Reading the addresses again shows whether the change counts.
class DemoAddressesTest : public DemoBackendFixture {
protected:
    /// The app's master-data client, over the settings the offline app gives live-only clients.
    std::unique_ptr<VeslApiMdm> client() { return std::make_unique<VeslApiMdm>(eBankingApi()); }

    // Counts from the fixture's clock, not the machine's, in days of 86400 seconds; a negative
    // number lies in the past. The expected texts rest on it: inDays(20) reads as 4 February 2027,
    // so the clock stands at about 15 January 2027.
    Date inDays(double days) const { return clock->now().addingTimeInterval(days * 86400); }

    /// The correction of the announced address to Marktgasse 5, 3011 Bern, from `from`.
    static UpdateAddressChangeRequest correctionToMarktgasse(Date from, const PostalAddress& announced) {
        // The fingerprint is taken from the address as it was read, so the announced address has
        // to be fetched before its correction is built.
        return UpdateAddressChangeRequest{.addressType = "DOMICILE",
                                          .validFrom = from,
                                          .street = "Marktgasse",
                                          .streetNumber = "5",
                                          .zipCode = 3011,
                                          .city = "Bern",
                                          .countryIsoCode = "CH",
                                          .countryDescription = "Schweiz",
                                          .fingerprint = announced.fingerprint.value_or("")};
    }

    // Expects a call to end without an error and with exactly one value. Its checks do not stop
    // the test, and a failed call gives an empty T, so callers check the size or use at(0) before
    // they rely on an entry.
    template <class T> static T only(const resttest::Outcome<T>& outcome) {
        EXPECT_FALSE(outcome.error) << (outcome.error ? outcome.error->description() : "");
        EXPECT_EQ(outcome.values.size(), 1u);
        return outcome.values.empty() ? T{} : outcome.values.front();
    }
};

TEST_F(DemoAddressesTest, TheReferenceDataAndTheSearchesReadAsTheAppReadsThem) {
    const auto api = client();
    const auto current = only(resttest::await(api->getPostalAddresses(false)));
    ASSERT_EQ(current.addresses.size(), 1u);
    EXPECT_EQ(current.addresses[0].city, "Oberhofen am Thunersee");
    EXPECT_EQ(current.addresses[0].name, "Regula Brunner-Zwahlen");
    // No address is announced at the start, which the later tests count on when they expect
    // exactly one after their first change.
    EXPECT_TRUE(only(resttest::await(api->getPostalAddresses(true))).addresses.empty());
    EXPECT_EQ(only(resttest::await(api->getDigitalAddresses())).addresses.size(), 2u);

    const auto countries = only(resttest::await(api->getDomicileCountries())).countries;
    std::vector<std::string> codes;
    for (const auto& country : countries)
        codes.push_back(country.isoCode);
    // Vectors are compared entry by entry, so the order of the countries is checked as well as the
    // set.
    EXPECT_EQ(codes, (std::vector<std::string>{"CH", "LI", "DE", "AT", "FR", "IT", "NL", "GB", "US"}));

    struct Search {
        const char* query;
        const char* isoCode;
        std::vector<std::string> zipCodes;
    };
    // Digits match the start of a postcode, so "80" finds 8001 to 8005 but not 3000. A postcode
    // and the start of a town may be combined, in small letters too, as in "8001 zür". "0" finds
    // 01067 because postcodes are kept as text with their leading 0, and a country without a match
    // gives an empty list, not an error.
    for (const auto& s :
         {Search{"80", "CH", {"8001", "8002", "8004", "8005"}}, Search{"8001 zür", "CH", {"8001"}},
          Search{"Bern", "CH", {"3000", "3011"}}, Search{"94", "LI", {"9490", "9494", "9495", "9496"}},
          Search{"0", "DE", {"01067"}}, Search{"80", "US", {}}}) {
        const auto cities = only(resttest::await(api->searchCities(s.query, s.isoCode))).cities;
        std::vector<std::string> zips;
        for (const auto& city : cities)
            zips.push_back(city.zipCode);
        EXPECT_EQ(zips, s.zipCodes) << s.query << " " << s.isoCode;
    }
    // The small "bahn" matches the capitalised names, and Bahnhofstrasse comes before
    // Bahnhofplatz, so the list is not in alphabetical order.
    EXPECT_EQ(only(resttest::await(api->searchStreets("bahn", "8001"))).streets,
              (std::vector<std::string>{"Bahnhofstrasse", "Bahnhofplatz"}));
    // Without a postcode the street search still finds something.
    EXPECT_FALSE(only(resttest::await(api->searchStreets("Bahnhofplatz", ""))).streets.empty());
    const auto labels = only(resttest::await(api->getPostOfficeBoxLabels())).postOfficeBoxLabels;
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0], (PostOfficeBoxLabels{1, "Postfach"}));
}

/// The app's language for a scope: a client asks in the language of its start.
struct LocaleScope {
    explicit LocaleScope(const char* identifier) { Locale::setCurrent(Locale(identifier)); }
    // Clears the setting instead of bringing back an earlier one, so these scopes must not be
    // nested: the inner one would end the outer one's language too.
    ~LocaleScope() { Locale::setCurrent(std::nullopt); }
};

TEST_F(DemoAddressesTest, TheStoredAddressesNameTheirCountryInTheLanguageAsked) {
    {
        // Announced while German was asked for. A client asks in the language of its start.
        const LocaleScope german("de_CH");
        // domicileChange sends the bare code "CH" as the country's description, so a name such as
        // "Schweiz" in the answers below cannot come from the form. Announcing it in German and
        // reading it in English shows that the name follows the reader's language, not the
        // writer's.
        only(resttest::await(
            client()->createAddressChange(domicileChange("CH", 3011, "Bern", inDays(30)), true)));
    }
    struct Case {
        const char* locale;
        const char* country;
    };
    for (const auto& c :
         {Case{"en_CH", "Switzerland"}, Case{"de_CH", "Schweiz"}, Case{"en_US", "Switzerland"}}) {
        const LocaleScope language(c.locale);
        // Made after the scope has set the language; a client made before the loop would go on
        // asking in its own.
        const auto api = client();
        // false reads the current address, true the announced ones; there is one of either here.
        for (const bool future : {false, true}) {
            const auto addresses = only(resttest::await(api->getPostalAddresses(future))).addresses;
            ASSERT_EQ(addresses.size(), 1u) << c.locale;
            ASSERT_TRUE(addresses[0].country) << c.locale;
            EXPECT_EQ(addresses[0].country->isoCode, "CH") << c.locale;
            EXPECT_EQ(addresses[0].country->description, c.country)
                << c.locale << (future ? " announced" : " current");
        }
    }
}

TEST_F(DemoAddressesTest, ChangesBecomeTheCurrentOrAnAnnouncedAddressAndCorrectionsReplaceThem) {
    const auto api = client();
    const auto created =
        only(resttest::await(api->createAddressChange(domicileChange("CH", 3011, "Bern", inDays(30)), true)));
    // A domicile in Switzerland needs no signature, so the change is processed in the same call
    // and its address comes back with it.
    EXPECT_EQ(created.processingState, ProcessingState::processed);
    ASSERT_TRUE(created.address);
    const auto future = only(resttest::await(api->getPostalAddresses(true))).addresses;
    ASSERT_EQ(future.size(), 1u);
    EXPECT_EQ(future[0].city, "Bern");
    EXPECT_EQ(future[0].zipCode, "3011");
    EXPECT_EQ(future[0].id, created.address->id);
    // The announced move leaves the current address alone until its day.
    EXPECT_EQ(only(resttest::await(api->getPostalAddresses(false))).addresses.at(0).city,
              "Oberhofen am Thunersee");

    const auto correction = correctionToMarktgasse(inDays(40), future[0]);
    const auto updated =
        only(resttest::await(api->updateAddressChange(correction, {future[0].id, true, inDays(-100)})));
    ASSERT_TRUE(updated.address);
    EXPECT_EQ(updated.address->street, "Marktgasse");
    // The corrected address comes back with the two digital addresses, although the correction
    // sent none.
    EXPECT_EQ(updated.address->digitalAddresses.size(), 2u);
    const auto corrected = only(resttest::await(api->getPostalAddresses(true))).addresses;
    // Still one entry, so the correction took the place of the announced address and was not added
    // beside it.
    ASSERT_EQ(corrected.size(), 1u);
    EXPECT_EQ(corrected[0].street, "Marktgasse");

    // The day before now is already reached, so this change skips the announced list.
    // Liechtenstein goes through without a signature here, as Switzerland does; only() would
    // report the error otherwise.
    only(resttest::await(api->createAddressChange(domicileChange("LI", 9490, "Vaduz", inDays(-1)), false)));
    EXPECT_EQ(only(resttest::await(api->getPostalAddresses(false))).addresses.at(0).city, "Vaduz")
        << "a change valid today is the current address at once";

    restartBackend();
    const auto again = client();
    EXPECT_EQ(only(resttest::await(again->getPostalAddresses(false))).addresses.at(0).city, "Vaduz");
    // The one left is the announced address: Vaduz replaced the current address and did not touch
    // it.
    EXPECT_EQ(only(resttest::await(again->getPostalAddresses(true))).addresses.size(), 1u)
        << "the address book outlives a restart";
}

TEST_F(DemoAddressesTest, ADomicileAbroadCountsOnceItsSigningSessionIsApproved) {
    // Generating an RSA key is slow; as a static it is made once, even when the test is repeated
    // in one process.
    static const PrivateKey key = PrivateKey::generate(KeyType::rsa, 2048);
    const auto enrolled = enrolDevice(key);
    const auto api = client();
    // Asks the back-end anew at each call, so the same expression can be checked before, during
    // and after the signing.
    const auto announced = [&] { return only(resttest::await(api->getPostalAddresses(true))).addresses; };

    // The client reports the need for a signature as an error, so the outcome is kept whole here
    // instead of going through only().
    const auto asked =
        resttest::await(api->createAddressChange(domicileChange("DE", 10115, "Berlin", inDays(20)), true));
    ASSERT_TRUE(asked.error);
    EXPECT_TRUE(isSignatureRequired(*asked.error));
    EXPECT_TRUE(announced().empty()) << "nothing counts before the signing has even started";

    // The app starts the signature: its session shows the change and is what the change waits on.
    const auto session = backend->startPendingChangeSigning(enrolled.userId);
    ASSERT_TRUE(session && session->extraInfo);
    // A reference into the session, which therefore has to stay in scope as long as the rows are
    // used.
    const auto& rows = *session->extraInfo;
    EXPECT_NE(
        std::find(rows.begin(), rows.end(), std::pair<std::string, std::string>{"Town", "10115 Berlin"}),
        rows.end());
    // The day in words, as the other rows are, not the wire's ISO text.
    const auto validFrom =
        std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.first == "Valid from"; });
    ASSERT_NE(validFrom, rows.end());
    // inDays(20) in the form that en_US gets in the table of the next test; no language is set in
    // this one.
    EXPECT_EQ(validFrom->second, "Feb 04, 2027");
    // The first call has tied the waiting change to its session, so a second call finds nothing
    // left to start.
    EXPECT_FALSE(backend->startPendingChangeSigning(enrolled.userId)) << "one session per change";
    EXPECT_TRUE(announced().empty()) << "not while the session waits";
    ASSERT_TRUE(
        done([&](auto cb) { sdk->approveAuthentication(enrolled.userId, session->sessionId, {}, cb); }).ok());
    // The approval alone brings the change into effect: the app does not send it again.
    const auto future = announced();
    ASSERT_EQ(future.size(), 1u);
    EXPECT_EQ(future[0].city, "Berlin");
    EXPECT_EQ(future[0].country->isoCode, "DE");

    // A refused signature drops its change, and sending it again asks for a new signature.
    const auto second =
        resttest::await(api->createAddressChange(domicileChange("AT", 1010, "Wien", inDays(25)), true));
    ASSERT_TRUE(second.error && isSignatureRequired(*second.error));
    const auto refused = backend->startPendingChangeSigning(enrolled.userId);
    ASSERT_TRUE(refused);
    ASSERT_TRUE(done([&](auto cb) {
                    sdk->rejectAuthentication(enrolled.userId, refused->sessionId, false, {}, cb);
                }).ok());
    // The one entry is still Berlin, approved above.
    EXPECT_EQ(announced().size(), 1u) << "the refused change is not announced";
    // The same form as before the refusal: it is neither blocked as a repeat nor let through on
    // the earlier session.
    const auto again =
        resttest::await(api->createAddressChange(domicileChange("AT", 1010, "Wien", inDays(25)), true));
    EXPECT_TRUE(again.error && isSignatureRequired(*again.error));
}

// The signing screen shows the rows of the change in the language the change was sent in, and its
// day as the app's summary before it writes the day: a German app showed "New address", "Town" and
// "4 Feb 2027" beside the country's German name, and under "04. Feb. 2027" the day read "4. Feb. 2027".
TEST_F(DemoAddressesTest, TheSigningRowsOfAChangeReadInTheLanguageItWasSentIn) {
    static const PrivateKey key = PrivateKey::generate(KeyType::rsa, 2048);
    const auto enrolled = enrolDevice(key);
    struct Case {
        const char* locale;
        std::vector<std::pair<std::string, std::string>> rows;
    };
    // The request carries just the code "DE", so "Germany" and "Deutschland" are names the
    // back-end looks up. The two English cases differ only in how the day is written.
    for (const auto& c : {
             Case{"en_CH",
                  {{"New address", "Bahnhofstrasse 1"},
                   {"Town", "10115 Berlin"},
                   {"Country", "Germany"},
                   {"Valid from", "04 Feb 2027"}}},
             Case{"en_US",
                  {{"New address", "Bahnhofstrasse 1"},
                   {"Town", "10115 Berlin"},
                   {"Country", "Germany"},
                   {"Valid from", "Feb 04, 2027"}}},
             Case{"de_CH",
                  {{"Neue Adresse", "Bahnhofstrasse 1"},
                   {"PLZ und Ort", "10115 Berlin"},
                   {"Land", "Deutschland"},
                   {"G\u00FCltig ab", "04. Feb. 2027"}}},
         }) {
        // Set before the client is made, since that is when the client takes its language.
        const LocaleScope language(c.locale);
        const auto asked = resttest::await(
            client()->createAddressChange(domicileChange("DE", 10115, "Berlin", inDays(20)), true));
        ASSERT_TRUE(asked.error && isSignatureRequired(*asked.error)) << c.locale;
        const auto session = backend->startPendingChangeSigning(enrolled.userId);
        ASSERT_TRUE(session && session->extraInfo) << c.locale;
        // Compares the whole list, so a missing, additional or moved row fails as well as a wrong
        // text.
        EXPECT_EQ(*session->extraInfo, c.rows) << c.locale;
        // Rejecting drops the change, so the next language starts with nothing waiting and can
        // send the same form again.
        ASSERT_TRUE(done([&](auto cb) {
                        sdk->rejectAuthentication(enrolled.userId, session->sessionId, false, {}, cb);
                    }).ok());
    }
}

// Abroad a postcode is text: a leading 0 or letters reach the signature as typed.
TEST_F(DemoAddressesTest, AForeignPostcodeIsTakenAsText) {
    static const PrivateKey key = PrivateKey::generate(KeyType::rsa, 2048);
    const auto enrolled = enrolDevice(key);
    const auto api = client();
    struct Case {
        const char* isoCode;
        const char* zip;
        const char* town;
    };
    for (const auto& c : {Case{"DE", "01067", "Dresden"}, Case{"GB", "SW1A 1AA", "London"},
                          Case{"NL", "1012 AB", "Amsterdam"}}) {
        SCOPED_TRACE(c.zip);
        // The explicit std::string picks the text form of the postcode. As a number, 01067 would
        // lose its 0 and arrive as 1067, and "SW1A 1AA" could not be sent at all.
        const auto asked = resttest::await(api->createAddressChange(
            domicileChange(c.isoCode, std::string(c.zip), c.town, inDays(20)), true));
        ASSERT_TRUE(asked.error);
        EXPECT_TRUE(isSignatureRequired(*asked.error)) << asked.error->description();
        const auto session = backend->startPendingChangeSigning(enrolled.userId);
        ASSERT_TRUE(session && session->extraInfo);
        const auto& rows = *session->extraInfo;
        // The row joins postcode and town with one space, as in "SW1A 1AA London", and the space
        // inside the postcode stays.
        const std::pair<std::string, std::string> town{"Town", std::string(c.zip) + " " + c.town};
        EXPECT_NE(std::find(rows.begin(), rows.end(), town), rows.end());
        // Ends this country's session so that the next pass starts the signing of its own change.
        ASSERT_TRUE(done([&](auto cb) {
                        sdk->rejectAuthentication(enrolled.userId, session->sessionId, false, {}, cb);
                    }).ok());
    }
}

TEST_F(DemoAddressesTest, FormsTheBankWouldRefuseAnswerWithMessages) {
    const auto api = client();
    struct Case {
        const char* what;
        CreateAddressChangeRequest request;
        std::int64_t status;
    };
    // Starts from a form with a valid postcode and takes away only the street, so the refusal can
    // have no other cause.
    auto noStreet = domicileChange("CH", 8001, "Zürich", inDays(3));
    noStreet.street = "";
    // Each form has one fault. "0800" is sent as text because the number would be 800 and so test
    // the three-digit case again.
    for (const auto& c :
         {Case{"three-digit Swiss postcode", domicileChange("CH", 801, "Zürich", inDays(3)), 400},
          Case{"Swiss postcode with a leading 0",
               domicileChange("CH", std::string("0800"), "Zürich", inDays(3)), 400},
          Case{"empty foreign postcode", domicileChange("DE", std::string(""), "Berlin", inDays(3)), 400},
          Case{"no street", noStreet, 400},
          Case{"country outside the list", domicileChange("XX", 1234, "Atlantis", inDays(3)), 400}}) {
        const auto refused = resttest::await(api->createAddressChange(c.request, false));
        ASSERT_TRUE(refused.error) << c.what;
        EXPECT_EQ(apiStatus(refused.error), c.status) << c.what;
        const auto* apiError = refused.error->as<APIError>();
        // The messages are optional in the error, so their presence is checked before they are
        // read.
        ASSERT_TRUE(apiError && apiError->userMessages) << c.what;
        EXPECT_FALSE(apiError->userMessages->empty()) << c.what;
    }
    UpdateAddressChangeRequest correction{.addressType = "DOMICILE",
                                          .street = "S",
                                          .zipCode = 3000,
                                          .city = "Bern",
                                          .countryIsoCode = "CH",
                                          .countryDescription = "Schweiz",
                                          .fingerprint = ""};
    // The form is filled in, but no address has this id, so the answer is 404 and not the 400 of a
    // faulty form.
    EXPECT_EQ(
        apiStatus(resttest::await(api->updateAddressChange(correction, {"NO-SUCH", false, inDays(0)})).error),
        404);
    // From here on raw requests are sent, for input the typed client does not produce. A known
    // path with the wrong method gives 405, an unknown path 404.
    EXPECT_EQ(send({"PUT", "/ebanking/v1/addresses/postal/ADR-1?streetVerified=true", "{}"}).status, 400)
        << "a correction without its old date";
    EXPECT_EQ(send({"POST", "/ebanking/v1/addresses/postal?streetVerified=maybe", "{}"}).status, 400);
    EXPECT_EQ(send({"DELETE", "/ebanking/v1/addresses/countries"}).status, 405);
    EXPECT_EQ(send({"GET", "/ebanking/v1/addresses/elsewhere"}).status, 404);
    EXPECT_EQ(send({"GET", "/ebanking/v1/addresses/postal"}).headers["Cache-Control"], "no-store")
        << "personal data is kept by no cache";
}

TEST_F(DemoAddressesTest, ASecondAddressAnnouncedFromTheDayOfAnotherIsRefused) {
    const auto api = client();
    // Hours of one Swiss day a month ahead, and the next day.
    const Calendar swiss(*TimeZone::named("Europe/Zurich"), Locale("de_CH"));
    // Starting from midnight in Zurich keeps the hours below on known days: at(8) and at(20) share
    // one day and at(32) is 8 o'clock on the next. Counted from the clock's own time of day, 20
    // hours more could cross midnight.
    const Date day = swiss.startOfDay(inDays(30));
    const auto at = [&](double hours) { return day.addingTimeInterval(hours * 3600); };
    const auto bern =
        only(resttest::await(api->createAddressChange(domicileChange("CH", 3011, "Bern", at(8)), true)));
    ASSERT_TRUE(bern.address);
    // The same hour and a later one are both refused, so the comparison is by Swiss day and not by
    // moment. Berlin would need a signature, yet the answer is 400: the day is checked before a
    // signature is asked for.
    for (const double hours : {8.0, 20.0}) {
        const auto berlin = resttest::await(
            api->createAddressChange(domicileChange("DE", 10115, "Berlin", at(hours)), false));
        ASSERT_TRUE(berlin.error) << hours;
        EXPECT_EQ(apiStatus(berlin.error), 400) << hours;
        const auto* apiError = berlin.error->as<APIError>();
        ASSERT_TRUE(apiError && apiError->userMessages && !apiError->userMessages->empty()) << hours;
    }
    const auto future = only(resttest::await(api->getPostalAddresses(true))).addresses;
    ASSERT_EQ(future.size(), 1u) << "only the first announced address is listed";
    EXPECT_EQ(future[0].city, "Bern");

    // Another day is another address; the announced one corrected on its own day stays one.
    only(resttest::await(api->createAddressChange(domicileChange("CH", 3600, "Thun", at(32)), true)));
    // Moved from 8 to 10 o'clock on its own day, the address must not collide with itself. The two
    // entries afterwards are this one and Thun.
    auto correction = correctionToMarktgasse(at(10), future[0]);
    only(resttest::await(api->updateAddressChange(correction, {future[0].id, true, at(8)})));
    EXPECT_EQ(only(resttest::await(api->getPostalAddresses(true))).addresses.size(), 2u);
    // Now the correction falls on the day that Thun already holds.
    correction.validFrom = at(32);
    EXPECT_EQ(
        apiStatus(resttest::await(api->updateAddressChange(correction, {future[0].id, true, at(10)})).error),
        400)
        << "nor is a correction moved onto another's day";
}

// The contact details change of the personal details screen.
TEST_F(DemoAddressesTest, DigitalAddressesAreKeptAndAChangedPhoneNumberCountsOnceSigned) {
    static const PrivateKey key = PrivateKey::generate(KeyType::rsa, 2048);
    const auto enrolled = enrolDevice(key);
    const auto api = client();
    const auto digital = [&] { return only(resttest::await(api->getDigitalAddresses())).addresses; };
    // Gives the value of the first entry of the type, or nothing when there is none, so a missing
    // entry fails the comparison instead of reading past the end.
    const auto valueOf = [](const std::vector<DigitalAddress>& list, DigitalAddress::AddressType type) {
        const auto found = std::find_if(list.begin(), list.end(),
                                        [type](const DigitalAddress& entry) { return entry.type == type; });
        return found == list.end() ? std::optional<std::string>() : found->value;
    };
    // This copy is edited and sent again throughout the test, so it carries the earlier edits
    // along. When the phone number changes, the e-mail address in it is already the stored one and
    // the number is the only difference.
    auto list = digital();
    ASSERT_EQ(list.size(), 2u);

    // A new e-mail address alone is taken at once and read back.
    for (auto& entry : list)
        if (entry.type == DigitalAddress::AddressType::mail)
            entry.value = "anna.new@example.ch";
    const auto taken = only(resttest::await(api->updateDigitalAddresses({list})));
    EXPECT_EQ(valueOf(taken.addresses, DigitalAddress::AddressType::mail), "anna.new@example.ch");
    EXPECT_EQ(valueOf(digital(), DigitalAddress::AddressType::mail), "anna.new@example.ch");

    // A changed phone number waits for its signature, then counts without being sent again.
    for (auto& entry : list)
        if (entry.type == DigitalAddress::AddressType::phone)
            entry.value = "+41 44 555 12 12";
    const auto asked = resttest::await(api->updateDigitalAddresses({list}));
    ASSERT_TRUE(asked.error);
    EXPECT_TRUE(isSignatureRequired(*asked.error));
    // The old number still holds after the request, and again below while the session is open;
    // only the approval replaces it.
    EXPECT_EQ(valueOf(digital(), DigitalAddress::AddressType::phone), "+41 79 123 45 67");
    const auto session = backend->startPendingChangeSigning(enrolled.userId);
    ASSERT_TRUE(session && session->extraInfo);
    const auto& rows = *session->extraInfo;
    EXPECT_NE(std::find(rows.begin(), rows.end(),
                        std::pair<std::string, std::string>{"Mobile", "+41 44 555 12 12"}),
              rows.end());
    EXPECT_EQ(valueOf(digital(), DigitalAddress::AddressType::phone), "+41 79 123 45 67")
        << "not while it waits";
    ASSERT_TRUE(
        done([&](auto cb) { sdk->approveAuthentication(enrolled.userId, session->sessionId, {}, cb); }).ok());
    EXPECT_EQ(valueOf(digital(), DigitalAddress::AddressType::phone), "+41 44 555 12 12");

    // A refused signature keeps the old number.
    for (auto& entry : list)
        if (entry.type == DigitalAddress::AddressType::phone)
            entry.value = "+41 31 000 00 00";
    // The copy holds the approved number until this edit, so the refusal has to leave that one in
    // place and not the number from the start.
    ASSERT_TRUE(isSignatureRequired(*resttest::await(api->updateDigitalAddresses({list})).error));
    const auto refused = backend->startPendingChangeSigning(enrolled.userId);
    ASSERT_TRUE(refused);
    ASSERT_TRUE(done([&](auto cb) {
                    sdk->rejectAuthentication(enrolled.userId, refused->sessionId, false, {}, cb);
                }).ok());
    EXPECT_EQ(valueOf(digital(), DigitalAddress::AddressType::phone), "+41 44 555 12 12");

    // Control characters and a body that is no list are refused; nothing changes.
    auto bad = digital();
    // The hex escape ends at the @, which is no hex digit; a letter from a to f right after it
    // would be read as part of the escape.
    bad.front().value = std::string("a\x07@example.ch");
    EXPECT_EQ(apiStatus(resttest::await(api->updateDigitalAddresses({bad})).error), 400);
    // Valid JSON, but an array with a number where the call expects its list of addresses.
    EXPECT_EQ(send({"PUT", "/ebanking/v1/addresses/digital", "[1]"}).status, 400);
    EXPECT_EQ(valueOf(digital(), DigitalAddress::AddressType::mail), "anna.new@example.ch");

    restartBackend();
    // Read by a new client after the restart. The number is the one that came in through the
    // signature, so an approved change is stored like one taken at once.
    EXPECT_EQ(valueOf(only(resttest::await(client()->getDigitalAddresses())).addresses,
                      DigitalAddress::AddressType::phone),
              "+41 44 555 12 12")
        << "the contact details outlive a restart";
}

} // namespace
} // namespace hvk::testing
