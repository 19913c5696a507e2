/*
 * Answers the calls under "addresses/" from the customer's address book in the back-end state and
 * from fixed tables of countries, towns, streets and post-box labels. answerAddressCall is the
 * entry: it routes by path and method, reads become wire records encoded as JSON, and writes go
 * through addrChange or addrDigitalUpdate. A domicile abroad or a changed phone number is parked
 * in the book's single pending slot and answered with status 428. demoPendingChangeRows gives the
 * rows to sign until a session id is attached, and addrSettlePending later applies or drops the
 * change by that session's outcome. Code that alters the book must also set calls.changed, which
 * addrApply leaves to its callers.
 */
#include "DemoBackend/DemoBackendAddresses.h"
#include "strongauth/StrongAuthService.h"

#include "DemoBackend/DemoMigrationPage.h"
#include "foundation/Calendar.h"
#include "foundation/DateFormatter.h"
#include "foundation/ISO8601DateFormatter.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

// The reference data of the demo.

struct AddrCountry {
    // Matched exactly and in upper case by addrCountryName and addrDomestic, so "ch" finds
    // nothing.
    const char* isoCode;
    const char* english;
    const char* german;
};
// This is also the list of accepted countries, since addrRefusals turns down a change whose code
// is not here. The order matters too: the "countries" answer numbers the entries by position, so
// CH is "1" and GB is "8", and inserting a row shifts the ids after it.
constexpr std::array addrCountries{
    AddrCountry{"CH", "Switzerland", "Schweiz"},
    AddrCountry{"LI", "Liechtenstein", "Liechtenstein"},
    AddrCountry{"DE", "Germany", "Deutschland"},
    AddrCountry{"AT", "Austria", "Österreich"},
    AddrCountry{"FR", "France", "Frankreich"},
    AddrCountry{"IT", "Italy", "Italien"},
    AddrCountry{"NL", "Netherlands", "Niederlande"},
    AddrCountry{"GB", "United Kingdom", "Vereinigtes Königreich"},
    AddrCountry{"US", "United States", "Vereinigte Staaten"},
};

// A town the search can suggest. One town may fill several rows, one for each postcode.
struct AddrTown {
    const char* isoCode;
    // Text and not a number, so that "01067" keeps its leading zero and a prefix search such as
    // "80" works.
    const char* zipCode;
    const char* name;
};
// Suggestions only: addrRefusals does not look here, so a change may name a town or postcode that
// is not listed.
constexpr std::array addrTowns{
    AddrTown{"CH", "8001", "Zürich"},     AddrTown{"CH", "8002", "Zürich"},
    AddrTown{"CH", "8004", "Zürich"},     AddrTown{"CH", "8005", "Zürich"},
    AddrTown{"CH", "8400", "Winterthur"}, AddrTown{"CH", "3000", "Bern"},
    AddrTown{"CH", "3011", "Bern"},       AddrTown{"CH", "4001", "Basel"},
    AddrTown{"CH", "1201", "Genève"},     AddrTown{"CH", "1003", "Lausanne"},
    AddrTown{"CH", "6003", "Luzern"},     AddrTown{"CH", "9000", "St. Gallen"},
    AddrTown{"CH", "6900", "Lugano"},     AddrTown{"CH", "2502", "Biel/Bienne"},
    AddrTown{"CH", "7000", "Chur"},       AddrTown{"CH", "1700", "Fribourg"},
    AddrTown{"LI", "9490", "Vaduz"},      AddrTown{"LI", "9494", "Schaan"},
    AddrTown{"LI", "9495", "Triesen"},    AddrTown{"LI", "9496", "Balzers"},
    AddrTown{"DE", "10115", "Berlin"},    AddrTown{"DE", "01067", "Dresden"},
    AddrTown{"DE", "80331", "München"},   AddrTown{"DE", "20095", "Hamburg"},
    AddrTown{"DE", "50667", "Köln"},
};

struct AddrStreets {
    // Looked up without a country, so two countries sharing a postcode would share its streets.
    const char* zipCode;
    // Each row must give all five names. A shorter list would leave null pointers at the end, and
    // addrStreetSearch builds a string_view from every element.
    std::array<const char*, 5> names;
};
// A postcode without a row here, such as "8400", simply gets an empty list of suggestions.
constexpr std::array addrStreets{
    AddrStreets{"8001", {"Bahnhofstrasse", "Bahnhofplatz", "Limmatquai", "Rennweg", "Niederdorfstrasse"}},
    AddrStreets{"8002",
                {"Bederstrasse", "Bleicherweg", "General-Wille-Strasse", "Seestrasse", "Tödistrasse"}},
    AddrStreets{"8004",
                {"Badenerstrasse", "Langstrasse", "Stauffacherstrasse", "Bäckerstrasse", "Hohlstrasse"}},
    AddrStreets{"8005",
                {"Hardstrasse", "Limmatstrasse", "Josefstrasse", "Heinrichstrasse", "Pfingstweidstrasse"}},
    AddrStreets{"3000", {"Bundesplatz", "Bahnhofplatz", "Schanzenstrasse", "Laupenstrasse", "Bollwerk"}},
    AddrStreets{"3011", {"Marktgasse", "Kramgasse", "Spitalgasse", "Gerechtigkeitsgasse", "Bundesgasse"}},
    AddrStreets{"4001", {"Freie Strasse", "Marktplatz", "Gerbergasse", "Steinenvorstadt", "Aeschenvorstadt"}},
    AddrStreets{"9490", {"Städtle", "Äulestrasse", "Landstrasse", "Kirchstrasse", "Herrengasse"}},
};

// Key and text of each label as "postal/labels" sends them; the texts are not translated by the
// language of the request.
constexpr std::array<std::pair<int, const char*>, 4> addrLabels{
    std::pair{1, "Postfach"}, std::pair{2, "Case postale"}, std::pair{3, "Casella postale"},
    std::pair{4, "PO Box"}};

// The wire records of the answers and bodies.

struct AddrCountryRecord {
    // The position in addrCountries counted from 1, written as text.
    std::string id;
    std::string description;
    std::string isoCode;
    // The quoted names are the JSON members on the wire and the pointers are the fields behind
    // them. Renaming a field is harmless, while changing a quoted name changes what the app has to
    // read.
    static constexpr auto codingKeys = json::keys(json::key("id", &AddrCountryRecord::id),
                                                  json::key("description", &AddrCountryRecord::description),
                                                  json::key("isoCode", &AddrCountryRecord::isoCode));
};
struct AddrCountriesAnswer {
    std::vector<AddrCountryRecord> countries;
    static constexpr auto codingKeys = json::keys(json::key("countries", &AddrCountriesAnswer::countries));
};
struct AddrCityRecord {
    std::string name;
    std::string zipCode;
    static constexpr auto codingKeys =
        json::keys(json::key("name", &AddrCityRecord::name), json::key("zipCode", &AddrCityRecord::zipCode));
};
struct AddrCitiesAnswer {
    std::vector<AddrCityRecord> cities;
    static constexpr auto codingKeys = json::keys(json::key("cities", &AddrCitiesAnswer::cities));
};
struct AddrStreetsAnswer {
    std::vector<std::string> streets;
    static constexpr auto codingKeys = json::keys(json::key("streets", &AddrStreetsAnswer::streets));
};
struct AddrLabelRecord {
    std::int64_t key = 0;
    std::string value;
    static constexpr auto codingKeys =
        json::keys(json::key("key", &AddrLabelRecord::key), json::key("value", &AddrLabelRecord::value));
};
struct AddrLabelsAnswer {
    std::vector<AddrLabelRecord> postOfficeBoxLabels;
    static constexpr auto codingKeys =
        json::keys(json::key("postOfficeBoxLabels", &AddrLabelsAnswer::postOfficeBoxLabels));
};
struct AddrPostalAnswer {
    // A list even for the current address, which is sent as its only element, so both postal reads
    // have the same shape.
    std::vector<DemoPostalAddress> addresses;
    static constexpr auto codingKeys = json::keys(json::key("addresses", &AddrPostalAnswer::addresses));
};
struct AddrDigitalList {
    // Serves in both directions: the answer to the read, the body of the replacement, and the
    // source of the "digitalAddresses" member in addrChange.
    std::vector<DemoDigitalAddress> addresses;
    static constexpr auto codingKeys = json::keys(json::key("addresses", &AddrDigitalList::addresses));
};
struct AddrDigitalUpdateAnswer {
    std::vector<DemoDigitalAddress> addresses;
    // Sent only once the list is stored; a list that still waits for its signature is answered as
    // a 428 problem instead.
    std::string processingState = "PROCESSED";
    static constexpr auto codingKeys =
        json::keys(json::key("addresses", &AddrDigitalUpdateAnswer::addresses),
                   json::key("processingState", &AddrDigitalUpdateAnswer::processingState));
};
struct AddrCreatedAnswer {
    std::string processingState = "PROCESSED";
    DemoPostalAddress address;
    static constexpr auto codingKeys =
        json::keys(json::key("processingState", &AddrCreatedAnswer::processingState),
                   json::key("address", &AddrCreatedAnswer::address));
};

/// The body of a new change or a correction, as the app writes it.
struct AddrChangeBody {
    std::optional<std::string> id;
    std::string addressType;
    std::optional<std::string> validFrom;
    std::optional<std::string> validTill;
    // An empty street or city passes the decoding and is refused afterwards by addrRefusals, which
    // can then tell the user which one is missing.
    std::string street;
    std::optional<std::string> streetNumber;
    std::optional<std::string> postOfficeBox;
    std::optional<std::int64_t> postOfficeBoxLabelKey;
    /// A number (every Swiss postcode), or text for a foreign one that is no plain number ("01067").
    JSONValue zipCode;
    std::string city;
    std::string countryIsoCode;
    std::string countryDescription;
    std::optional<std::string> addressSupplement;
    std::optional<std::string> fingerprint;

    using B = AddrChangeBody;
    static constexpr auto codingKeys = json::keys(
        json::key("id", &B::id), json::key("addressType", &B::addressType),
        json::key("validFrom", &B::validFrom), json::key("validTill", &B::validTill),
        json::key("street", &B::street), json::key("streetNumber", &B::streetNumber),
        json::key("postOfficeBox", &B::postOfficeBox),
        json::key("postOfficeBoxLabelKey", &B::postOfficeBoxLabelKey), json::key("zipCode", &B::zipCode),
        json::key("city", &B::city), json::key("countryIsoCode", &B::countryIsoCode),
        json::key("countryDescription", &B::countryDescription),
        json::key("addressSupplement", &B::addressSupplement), json::key("fingerprint", &B::fingerprint));
};

// Helpers.

/// The postcode of a change as text: a number's digits, or the text itself.
std::string addrPostcodeText(const JSONValue& zipCode) {
    // The number 8001 and the text "8001" both give "8001". A value of another kind gives an empty
    // text, which addrRefusals treats as no postcode.
    if (const auto* number = zipCode.numberText())
        return *number;
    if (const auto* text = zipCode.stringValue())
        return *text;
    return std::string();
}

/// Personal data: no cache keeps it.
DemoHTTPResponse addrJson(int status, std::string body) {
    return DemoHTTPResponse{
        status, std::move(body), {{"Content-Type", "application/json"}, {"Cache-Control", "no-store"}}};
}

// Encodes through the record's codingKeys, so T needs to be one of the wire records or another
// type the encoder knows.
template <class T> DemoHTTPResponse addrOk(const T& value) {
    return addrJson(200, JSONEncoder().encode(value));
}

DemoHTTPResponse addrProblem(int status, std::string_view title,
                             std::optional<std::string_view> code = std::nullopt,
                             std::vector<std::string> messages = {}) {
    // The optional members are appended only when there is something to say, so an answer without
    // a code or messages holds just "status" and "title".
    JSONValue::Object members{{"status", JSONValue::number(std::to_string(status))},
                              {"title", JSONValue::string(std::string(title))}};
    if (code)
        members.push_back({"code", JSONValue::string(std::string(*code))});
    if (!messages.empty()) {
        JSONValue::Array list;
        // Iterates by non-const reference because each text is moved out; the vector was passed by
        // value, so the caller's copy is not affected.
        for (auto& text : messages)
            list.push_back(JSONValue::object(
                {{"text", JSONValue::string(std::move(text))}, {"level", JSONValue::string("CORRECTION")}}));
        members.push_back({"userMessages", JSONValue::array(std::move(list))});
    }
    return addrJson(status, JSONEncoder().encode(JSONValue::object(std::move(members))));
}

std::string addrLower(std::string_view text) {
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which the UTF-8 bytes of "ü" would be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool addrStartsWith(std::string_view text, std::string_view prefix) {
    // Compares bytes after lowering both sides, so "bahn" finds "Bahnhofstrasse". An empty prefix
    // matches everything, which lets an empty search list all entries.
    return addrLower(text).starts_with(addrLower(prefix));
}

bool addrGerman(const DemoHTTPRequest& request) {
    const auto language = request.header("Accept-Language");
    // Looks only at the start of the header: "de-CH,en" is German, "en,de" is not, and a request
    // without the header is answered in English.
    return language && addrLower(*language).starts_with("de");
}

std::optional<std::string> addrCountryName(std::string_view isoCode, bool german) {
    // The empty result has a second use: addrRefusals takes it to mean that the country is not
    // accepted.
    for (const auto& country : addrCountries)
        if (isoCode == country.isoCode)
            return german ? country.german : country.english;
    return std::nullopt;
}

/// The addresses with each country named in the language asked for, whatever language the
/// change that stored them was sent in.
std::vector<DemoPostalAddress> addrNamedIn(std::vector<DemoPostalAddress> addresses, bool german) {
    // Works on a by-value copy, so translating the names for one answer leaves the stored book as
    // it is. A code missing from the table keeps its stored description.
    for (auto& address : addresses)
        if (address.country)
            if (auto name = addrCountryName(address.country->isoCode, german))
                address.country->description = std::move(*name);
    return addresses;
}

bool addrDomestic(std::string_view isoCode) {
    // Liechtenstein counts as domestic: its addresses need a four-digit postcode and take effect
    // without a signature.
    return isoCode == "CH" || isoCode == "LI";
}

std::optional<Date> addrDate(const std::string& text) {
    // Two attempts, because one formatter reads "2027-02-04T00:00:00Z" and the other the form with
    // fractions, "2027-02-04T00:00:00.000Z". Empty when neither can read the text.
    if (auto plain = ISO8601DateFormatter::internetDateTime().date(text))
        return plain;
    return ISO8601DateFormatter::withFractionalSeconds().date(text);
}

std::string addrQuery(const DemoHTTPRequest& request) {
    // A target without a question mark gives an empty query, so the later lookups by name find no
    // value.
    const auto question = request.target.find('?');
    return question == std::string::npos ? std::string() : request.target.substr(question + 1);
}

DemoAddressBook& addrBook(DemoBackendCalls& calls) {
    // The book is created on first use. That already counts as a change of the state, so even a
    // plain read can set calls.changed. The reference points into calls.state and holds only while
    // the optional there is not reassigned.
    if (!calls.state.addresses) {
        calls.state.addresses = demoInitialAddressBook();
        calls.changed = true;
    }
    return *calls.state.addresses;
}

/// The new address a change body describes, as the back-end stores it.
DemoPostalAddress addrFromBody(const AddrChangeBody& body, const DemoPostalAddress& owner, std::string id,
                               std::int64_t revision, bool german) {
    DemoPostalAddress address;
    address.id = std::move(id);
    address.addressType = body.addressType;
    address.validFrom = body.validFrom;
    address.validTill = body.validTill;
    // The holder's names come from the current address, not from the body, so a change of address
    // cannot rename the customer.
    address.firstName = owner.firstName;
    address.lastName = owner.lastName;
    address.name = owner.name;
    address.street = body.street;
    address.streetNumber = body.streetNumber;
    address.postOfficeBox = body.postOfficeBox;
    address.zipCode = addrPostcodeText(body.zipCode);
    address.city = body.city;
    // Takes the new revision even for a correction, which keeps its id: with revision 5, a
    // corrected "ADR-3" carries the fingerprint "FP-5".
    address.fingerprint = "FP-" + std::to_string(revision);
    // The name is stored in the language of the change, because demoPendingChangeRows shows it to
    // the signer unchanged. addrNamedIn replaces it when the address is read later.
    address.country = DemoAddressCountry{
        body.countryIsoCode, addrCountryName(body.countryIsoCode, german).value_or(body.countryDescription)};
    address.addressSupplement = body.addressSupplement;
    address.sanityValue = "DATA_COMPLETE";
    return address;
}

/// What the back-end refuses in a change, as user messages; empty when it takes it.
std::vector<std::string> addrRefusals(const AddrChangeBody& body, bool german) {
    // Every check runs, so a body with several mistakes gets all its messages in one answer. The
    // order of the checks is the order of the messages.
    std::vector<std::string> messages;
    if (body.street.empty())
        messages.push_back(german ? "Bitte geben Sie die Strasse an." : "Please enter the street.");
    if (body.city.empty())
        messages.push_back(german ? "Bitte geben Sie den Ort an." : "Please enter the town.");
    if (!addrCountryName(body.countryIsoCode, german))
        messages.push_back(german ? "In diesem Land kann kein Wohnsitz gemeldet werden."
                                  : "A domicile cannot be registered in this country.");
    // Null when the postcode came as text. A domestic postcode must be a number of four digits not
    // starting with 0: 8001 passes, while 801, 80011 and the text "8001" do not.
    const auto* number = body.zipCode.numberText();
    const bool fourDigits =
        number && number->size() == 4 &&
        std::all_of(number->begin(), number->end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        number->front() != '0';
    const bool domestic = addrDomestic(body.countryIsoCode);
    const auto postcode = addrPostcodeText(body.zipCode);
    // The looser rule for other countries: not empty, not zero and not a negative number. The text
    // "01067" passes, 0 and -5 are refused.
    const bool given = !postcode.empty() && postcode != "0" && (number ? number->front() != '-' : true);
    if (domestic ? !fourDigits : !given)
        messages.push_back(german ? "Diese Postleitzahl gibt es nicht." : "This postcode does not exist.");
    // A missing date is accepted and makes the address take effect at once in addrApply; only a
    // date that is present but unreadable is refused.
    if (body.validFrom && !addrDate(*body.validFrom))
        messages.push_back(german ? "Das Gültigkeitsdatum ist ungültig."
                                  : "The date of validity is not valid.");
    return messages;
}

/// The pending change once its signing session has an outcome: applied when approved, dropped
/// when rejected or ended; kept while the session is open or not started yet.
void addrSettlePending(DemoBackendCalls& calls, DemoAddressBook& book);

/// Stores `address`: the current one when it is valid now, else an announced one (replacing the
/// announced address `correctedId`).
void addrApply(DemoAddressBook& book, const std::optional<std::string>& correctedId,
               DemoPostalAddress address, Date now) {
    // The old version goes first, whatever the new date is. An announced address corrected to a
    // day already past thus leaves the announced list and becomes the current one.
    if (correctedId)
        std::erase_if(book.future,
                      [&](const DemoPostalAddress& future) { return future.id == *correctedId; });
    // No date counts as now. With now at 1 March, 15 February or no date replaces the current
    // address, while 1 April is added to the announced ones.
    const auto from = address.validFrom ? addrDate(*address.validFrom) : std::optional<Date>(now);
    if (!from || *from <= now) {
        book.current = std::move(address);
        return;
    }
    book.future.push_back(std::move(address));
}

bool addrSameChange(const DemoPostalAddress& a, const DemoPostalAddress& b) {
    // Compares only what the customer entered. The id and fingerprint are left out because each
    // attempt gets a new revision and they would differ. Both countries must be present, so the
    // empty address of a pending digital change never matches.
    return a.street == b.street && a.streetNumber == b.streetNumber && a.zipCode == b.zipCode &&
           a.city == b.city && a.validFrom == b.validFrom && a.country && b.country &&
           a.country->isoCode == b.country->isoCode && a.postOfficeBox == b.postOfficeBox &&
           a.addressSupplement == b.addressSupplement;
}

/// A new change (POST) or a correction of `correctedId` (PUT).
DemoHTTPResponse addrChange(DemoBackendCalls& calls, const DemoHTTPRequest& request,
                            const std::optional<std::string>& correctedId) {
    // All checks of query and body come before the book is altered, so a refused request uses up
    // no revision and leaves a waiting change in place.
    const bool german = addrGerman(request);
    const auto query = addrQuery(request);
    const auto verified = formValue(query, "streetVerified");
    // A missing parameter is an empty optional, which equals neither text and is refused as well.
    if (verified != std::optional<std::string>("true") && verified != std::optional<std::string>("false"))
        return addrProblem(400, "streetVerified must be true or false");
    // Required for a correction only; a new change replaces no earlier date and passes without it.
    const auto validFromOld = formValue(query, "validFromOld");
    if (correctedId && !(validFromOld && addrDate(*validFromOld)))
        return addrProblem(400, "validFromOld must be a date-time");
    AddrChangeBody body;
    try {
        body = JSONDecoder::shared().decode<AddrChangeBody>(request.body);
    } catch (const std::exception&) {
        return addrProblem(400, "the body is no address change");
    }
    if (auto refusals = addrRefusals(body, german); !refusals.empty())
        return addrProblem(400, "the address change was refused", std::nullopt, std::move(refusals));

    auto& book = addrBook(calls);
    const DemoPostalAddress* corrected = nullptr;
    if (correctedId) {
        // Only announced addresses can be corrected. The id of the current address is not in this
        // list and gives 404.
        const auto found =
            std::find_if(book.future.begin(), book.future.end(),
                         [&](const DemoPostalAddress& future) { return future.id == *correctedId; });
        if (found == book.future.end())
            return addrProblem(404, "no such announced address");
        corrected = &*found;
    }
    // One domicile from one day on: a second announced address from the day of another is
    // refused, as the bank would, instead of standing beside it.
    if (const auto from = body.validFrom ? addrDate(*body.validFrom) : std::nullopt) {
        // Built once and kept. Days are compared in Swiss time, not by their UTC text:
        // 2027-02-03T23:00:00Z and 2027-02-04T10:00:00Z both fall on 4 February in Zurich, so the
        // second is refused.
        static const Calendar swiss(TimeZone::named("Europe/Zurich").value_or(TimeZone::gmt()),
                                    Locale("de_CH"));
        const bool taken =
            std::any_of(book.future.begin(), book.future.end(), [&](const DemoPostalAddress& other) {
                const auto otherFrom = other.validFrom ? addrDate(*other.validFrom) : std::nullopt;
                // The id is compared with an optional: for a correction this skips the address
                // being corrected, which may keep its own day. For a new change the optional is
                // empty, differs from every id, and all announced addresses are checked.
                return other.id != correctedId && otherFrom && swiss.isDate(*from, *otherFrom);
            });
        if (taken)
            return addrProblem(400,
                               german ? "Ab diesem Tag ist bereits eine neue Adresse gemeldet."
                                      : "A new address is already announced from this day.",
                               std::nullopt,
                               {german ? "Ändern Sie die gemeldete Adresse oder wählen Sie einen anderen Tag."
                                       : "Change the announced address or choose another day."});
    }
    // Raised before use: a fresh book stands at 1, so the first new change becomes "ADR-2" with
    // the fingerprint "FP-2".
    const auto revision = ++book.revision;
    // Copies the id while the pointer is still valid. The calls to addrSettlePending and addrApply
    // below may erase from or add to book.future, after which `corrected` must not be used.
    const auto id = corrected ? corrected->id : "ADR-" + std::to_string(revision);
    auto address = addrFromBody(body, book.current, id, revision, german);
    // Set before the signature branch, because the raised revision has to be kept even when the
    // answer is 428.
    calls.changed = true;

    // A domicile abroad is signed first: the change waits for the signing session the app starts
    // next, and takes effect once that session is approved.
    addrSettlePending(calls, book);
    if (!addrDomestic(body.countryIsoCode)) {
        const bool signedBefore =
            book.pending && book.pending->correctedId == correctedId &&
            addrSameChange(book.pending->address, address) && book.pending->sessionId &&
            calls.options.service &&
            calls.options.service->sessionOutcome(*book.pending->sessionId) == StrongAuthOutcome::approved;
        if (!signedBefore) {
            // Overwrites whatever was waiting, as the book holds one pending change. The empty
            // session id marks it as not started, the state in which demoPendingChangeRows offers
            // its rows.
            book.pending = DemoPendingAddressChange{correctedId, address, std::nullopt, std::nullopt, german};
            return addrProblem(428, "the change must be signed", "SIGNATURE_REQUIRED");
        }
        address = book.pending->address;
        book.pending.reset();
    }
    // Passes a copy, because the stored address is still needed below to build the answer.
    addrApply(book, correctedId, address, calls.options.clock->now());
    if (!correctedId)
        return addrOk(AddrCreatedAnswer{"PROCESSED", address});
    // The correction answers the address with the customer's digital addresses.
    auto stored = JSONDecoder::shared().decode<JSONValue>(JSONEncoder().encode(address));
    // The address is turned into a generic JSON object so that one more member can be appended to
    // it without a separate record type.
    auto members = *stored.objectValue();
    const auto digital =
        JSONDecoder::shared().decode<JSONValue>(JSONEncoder().encode(AddrDigitalList{book.digital}));
    members.push_back({"digitalAddresses", *digital["addresses"]});
    return addrJson(
        200, JSONEncoder().encode(JSONValue::object({{"processingState", JSONValue::string("PROCESSED")},
                                                     {"address", JSONValue::object(std::move(members))}})));
}

bool addrHasControlCharacters(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Without the cast, a signed char would make every byte of "ü" negative and so smaller
        // than 0x20, and ordinary accented text would be refused.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

bool addrSameDigital(const std::vector<DemoDigitalAddress>& a, const std::vector<DemoDigitalAddress>& b) {
    // The form with both end iterators also handles lists of different length. Order counts: the
    // same entries in another sequence are not the same list.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const DemoDigitalAddress& x, const DemoDigitalAddress& y) {
                          return x.addressTypeId == y.addressTypeId && x.value == y.value && x.type == y.type;
                      });
}

/// Whether `list` changes a phone number of `stored` (or adds one): such a change is signed.
bool addrChangesPhone(const std::vector<DemoDigitalAddress>& stored,
                      const std::vector<DemoDigitalAddress>& list) {
    for (const auto& entry : list) {
        if (entry.type != "PHONE")
            continue;
        // Entries are paired by addressTypeId, not by id. Values are compared as text, so the same
        // phone number written with other spacing counts as changed.
        const auto before = std::find_if(stored.begin(), stored.end(), [&](const DemoDigitalAddress& old) {
            return old.addressTypeId == entry.addressTypeId;
        });
        if (before == stored.end() || before->value != entry.value)
            return true;
    }
    return false;
}

/// The replacement of the digital addresses (PUT "addresses/digital"). A changed phone number is
/// signed first: the list waits for the signing session the app starts next and takes effect once
/// that session is approved (the app does not send it again). A value with control characters is
/// refused.
DemoHTTPResponse addrDigitalUpdate(DemoBackendCalls& calls, const DemoHTTPRequest& request) {
    AddrDigitalList list;
    try {
        list = JSONDecoder::shared().decode<AddrDigitalList>(request.body);
    } catch (const std::exception&) {
        return addrProblem(400, "the body is no list of digital addresses");
    }
    // One bad value refuses the whole list, before the book is touched; entries without a value
    // are passed over.
    for (const auto& entry : list.addresses)
        if (entry.value && addrHasControlCharacters(*entry.value))
            return addrProblem(400, "a contact detail holds control characters");
    auto& book = addrBook(calls);
    // Comes before the comparison, so that an approved list is already in book.digital. Sending
    // that same list again then shows no changed phone number and needs no second signature.
    addrSettlePending(calls, book);
    if (addrChangesPhone(book.digital, list.addresses)) {
        const bool signedBefore =
            book.pending && book.pending->digital &&
            addrSameDigital(*book.pending->digital, list.addresses) && book.pending->sessionId &&
            calls.options.service &&
            calls.options.service->sessionOutcome(*book.pending->sessionId) == StrongAuthOutcome::approved;
        if (!signedBefore) {
            // The address stays empty. The presence of `digital` is what tells addrSettlePending
            // and demoPendingChangeRows which kind of change this is.
            book.pending =
                DemoPendingAddressChange{std::nullopt, {}, std::nullopt, list.addresses, addrGerman(request)};
            calls.changed = true;
            return addrProblem(428, "the change must be signed", "SIGNATURE_REQUIRED");
        }
        book.pending.reset();
    }
    book.digital = list.addresses;
    calls.changed = true;
    return addrOk(AddrDigitalUpdateAnswer{book.digital, "PROCESSED"});
}

AddrCitiesAnswer addrCities(std::string_view query, std::string_view isoCode) {
    // "8001 Zür": the leading digits search the postcode, the rest the town's name.
    std::size_t digits = 0;
    // For CH, "80" gives the towns 8001, 8002, 8004 and 8005; "Bern" has no leading digits, so
    // every postcode fits and only the name decides. An empty query lists all towns of the
    // country.
    while (digits < query.size() && std::isdigit(static_cast<unsigned char>(query[digits])))
        ++digits;
    const auto zipPrefix = query.substr(0, digits);
    auto namePrefix = query.substr(digits);
    while (!namePrefix.empty() && namePrefix.front() == ' ')
        namePrefix.remove_prefix(1);
    AddrCitiesAnswer answer;
    for (const auto& town : addrTowns)
        if (isoCode == town.isoCode && std::string_view(town.zipCode).starts_with(zipPrefix) &&
            addrStartsWith(town.name, namePrefix))
            answer.cities.push_back({town.name, town.zipCode});
    return answer;
}

AddrStreetsAnswer addrStreetSearch(std::string_view query, std::string_view zipCode) {
    AddrStreetsAnswer answer;
    for (const auto& streets : addrStreets) {
        // Without a postcode the streets of all rows are searched.
        if (!zipCode.empty() && zipCode != streets.zipCode)
            continue;
        // The search in the answer drops repeats: "Bahnhofplatz" stands under both 8001 and 3000
        // and is listed once when no postcode is given. std::find compares the text here, since
        // the answer holds std::string elements.
        for (const char* name : streets.names)
            if (addrStartsWith(name, query) &&
                std::find(answer.streets.begin(), answer.streets.end(), name) == answer.streets.end())
                answer.streets.emplace_back(name);
    }
    return answer;
}

void addrSettlePending(DemoBackendCalls& calls, DemoAddressBook& book) {
    // Without a started session or a signing service there is no outcome to ask for, so the change
    // keeps waiting.
    if (!book.pending || !book.pending->sessionId || !calls.options.service)
        return;
    switch (calls.options.service->sessionOutcome(*book.pending->sessionId)) {
    case StrongAuthOutcome::pending:
        return;
    case StrongAuthOutcome::approved:
        // An approved address goes through addrApply with the present time, so whether it becomes
        // current or announced depends on the moment of settling, not of signing.
        if (book.pending->digital)
            book.digital = *book.pending->digital;
        else
            addrApply(book, book.pending->correctedId, book.pending->address, calls.options.clock->now());
        break;
    case StrongAuthOutcome::rejected:
    case StrongAuthOutcome::expired:
    // A session the service does not know ends the change like a rejection, so it cannot block the
    // pending slot for good.
    case StrongAuthOutcome::unknown:
        break;
    }
    // Reached for every outcome except pending. Clearing the slot ensures that an approved change
    // is applied only once.
    book.pending.reset();
    calls.changed = true;
}

} // namespace

DemoAddressBook demoInitialAddressBook() {
    DemoAddressBook book;
    // The 1 in this id and in the fingerprint below matches the initial revision, so the numbers
    // handed out later start at 2 and do not collide.
    book.current.id = "ADR-1";
    book.current.addressType = "DOMICILE";
    book.current.validFrom = "2019-04-01T00:00:00Z";
    book.current.firstName = "Regula";
    book.current.lastName = "Brunner-Zwahlen";
    book.current.name = "Regula Brunner-Zwahlen";
    book.current.street = "Seestrasse";
    book.current.streetNumber = "118";
    book.current.zipCode = "3653";
    book.current.city = "Oberhofen am Thunersee";
    book.current.fingerprint = "FP-1";
    book.current.country = DemoAddressCountry{"CH", "Schweiz"};
    book.current.sanityValue = "DATA_COMPLETE";
    book.digital = {
        DemoDigitalAddress{"EMAIL_PRIVATE", "DIG-1", "E-Mail", "MAIL", "FP-DIG-1",
                           "regula.brunner@example.ch", std::nullopt, "DATA_COMPLETE"},
        DemoDigitalAddress{"PHONE_MOBILE", "DIG-2", "Mobile", "PHONE", "FP-DIG-2", "+41 79 123 45 67",
                           std::nullopt, "DATA_COMPLETE"},
    };
    return book;
}

std::optional<DemoHTTPResponse> answerAddressCall(DemoBackendCalls& calls, const DemoHTTPRequest& request,
                                                  std::string_view call) {
    // An empty result means the call does not belong here; every call with the prefix gets an
    // answer, if only a 404.
    if (!call.starts_with("addresses/"))
        return std::nullopt;
    call.remove_prefix(std::string_view("addresses/").size());
    const auto& method = request.method;
    const auto query = addrQuery(request);
    const bool german = addrGerman(request);
    auto& book = addrBook(calls);

    // Both postal writes are routed before the settling below, because addrChange settles the
    // pending change itself, after its own checks.
    if (call == "postal" && method == "POST")
        return addrChange(calls, request, std::nullopt);
    // What follows "postal/" is the id of the announced address. "labels" is excluded as it names
    // a read-only list, so a PUT on it ends in the 405 below.
    if (call.starts_with("postal/") && call != "postal/labels" && method == "PUT")
        return addrChange(calls, request, std::string(call.substr(std::string_view("postal/").size())));

    // Runs before the remaining calls are answered, so a read already shows a change whose session
    // was approved in the meantime.
    addrSettlePending(calls, book);
    if (call == "postal" && method == "GET") {
        // Announced addresses whose day has come are the current one now.
        const auto now = calls.options.clock->now();
        // The loop advances by hand, since erase invalidates the iterator and returns the next
        // one. The address must be copied to book.current before its entry is erased.
        for (auto it = book.future.begin(); it != book.future.end();) {
            const auto from = it->validFrom ? addrDate(*it->validFrom) : std::nullopt;
            if (from && *from <= now) {
                book.current = *it;
                it = book.future.erase(it);
                calls.changed = true;
            } else {
                ++it;
            }
        }
        if (formValue(query, "filter") == std::optional<std::string>("FUTURE_ADDRESSES"))
            return addrOk(AddrPostalAnswer{addrNamedIn(book.future, german)});
        return addrOk(AddrPostalAnswer{addrNamedIn({book.current}, german)});
    }
    if (call == "digital" && method == "GET")
        return addrOk(AddrDigitalList{book.digital});
    if (call == "digital" && method == "PUT")
        return addrDigitalUpdate(calls, request);
    // The writes have all been handled above, so the lookups from here on need not check the
    // method.
    if (method != "GET")
        return addrProblem(405, "this call is only read");
    if (call == "countries") {
        AddrCountriesAnswer answer;
        int id = 0;
        for (const auto& country : addrCountries)
            answer.countries.push_back(
                {std::to_string(++id), german ? country.german : country.english, country.isoCode});
        return addrOk(answer);
    }
    if (call == "cities/search")
        return addrOk(
            addrCities(formValue(query, "query").value_or(""), formValue(query, "isoCode").value_or("")));
    if (call == "streets/search")
        return addrOk(addrStreetSearch(formValue(query, "query").value_or(""),
                                       formValue(query, "zipCode").value_or("")));
    if (call == "postal/labels") {
        AddrLabelsAnswer answer;
        for (const auto& [key, value] : addrLabels)
            answer.postOfficeBoxLabels.push_back({key, value});
        return addrOk(answer);
    }
    return addrProblem(404, "no such call");
}

namespace {

/// The day of a date-time text as the app writes a day beside it (the template "dd MMM yyyy" in the
/// language of the change and the device's region: "04 Feb 2027", "04. Feb. 2027"), the day as
/// sent; a text that does not start with a day stays as it is.
std::string addrShownDay(const std::string& text, bool german) {
    // Takes the day from the first ten characters and ignores the time: "2027-02-04T23:30:00Z"
    // gives 4 February. The length is tested first because substr would throw only past the end
    // and otherwise return a shorter text.
    const auto day = text.size() >= 10
                         ? ISO8601DateFormatter::fullDate().date(std::string_view(text).substr(0, 10))
                         : std::nullopt;
    if (!day)
        return text;
    DateFormatter formatter;
    // Joins the language of the change with the device's region, for example "de_" and "CH". CH
    // also stands in when the device reports no region.
    formatter.setLocale(
        Locale(std::string(german ? "de_" : "en_") + Locale::current().regionCode().value_or("CH")));
    // A fixed zone keeps the device's own time zone from moving the date to the day before or
    // after.
    formatter.setTimeZone(TimeZone::gmt());
    formatter.setLocalizedDateFormatFromTemplate("dd MMM yyyy");
    return formatter.string(*day);
}

} // namespace

std::optional<std::vector<std::pair<std::string, std::string>>>
demoPendingChangeRows(const DemoAddressBook& book) {
    // Once a session id is attached, the rows are no longer offered, so one change is not shown
    // for a second signature.
    if (!book.pending || book.pending->sessionId)
        return std::nullopt;
    if (const auto& digital = book.pending->digital) {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& entry : *digital)
            rows.emplace_back(entry.description, entry.value.value_or(""));
        return rows;
    }
    const auto& address = book.pending->address;
    std::string street = address.street.value_or("");
    // The house number is optional and may be empty; testing both avoids a trailing space after
    // the street.
    if (address.streetNumber && !address.streetNumber->empty())
        street += " " + *address.streetNumber;
    std::string town = address.zipCode.value_or("");
    // The space is added only after a postcode: "8001" and "Zürich" give "8001 Zürich", the town
    // alone stays "Zürich".
    if (address.city)
        town += (town.empty() ? "" : " ") + *address.city;
    // The rows read in the language the change was sent in, as its country's name does.
    const bool german = book.pending->german.value_or(false);
    std::vector<std::pair<std::string, std::string>> rows{{german ? "Neue Adresse" : "New address", street},
                                                          {german ? "PLZ und Ort" : "Town", town}};
    if (address.country)
        rows.emplace_back(german ? "Land" : "Country", address.country->description);
    if (address.validFrom)
        rows.emplace_back(german ? "G\u00FCltig ab" : "Valid from", addrShownDay(*address.validFrom, german));
    return rows;
}

bool demoTakeChangeSignedByMock(DemoBackendCalls& calls) {
    auto& book = addrBook(calls);
    // A change that already has a session is left to addrSettlePending, which goes by the outcome
    // of that session. The result tells the caller whether a waiting change was taken.
    if (!book.pending || book.pending->sessionId)
        return false;
    addrApply(book, book.pending->correctedId, book.pending->address, calls.options.clock->now());
    book.pending.reset();
    calls.changed = true;
    return true;
}

} // namespace hvk
