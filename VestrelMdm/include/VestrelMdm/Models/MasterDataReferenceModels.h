#pragma once
// The reference data of an address change as the back-end lists it under "addresses/": the
// post-office-box labels, the towns of the city search and the countries of domicile, with the
// data-completeness code of the module's address records. Every array is required and read
// element by element, so one bad element fails the whole answer.
#include "json/CodingKeys.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

/// Kept apart from the shared `SanityValue`, which has a ninth value.
enum class AddressSanityValue {
    dataComplete,
    optionalDataMissing,
    custodyAccountIdMissing,
    accountIdMissing,
    incompleteOperation,
    incompleteData,
    orderIdentificationMissing,
    userMessageMissing,
};

template <> struct json::RawValues<AddressSanityValue> {
    static constexpr std::array cases{
        std::pair{AddressSanityValue::dataComplete, std::string_view("DATA_COMPLETE")},
        std::pair{AddressSanityValue::optionalDataMissing, std::string_view("OPTIONAL_DATA_MISSING")},
        std::pair{AddressSanityValue::custodyAccountIdMissing,
                  std::string_view("CUSTODY_ACCOUNT_ID_MISSING")},
        std::pair{AddressSanityValue::accountIdMissing, std::string_view("ACCOUNT_ID_MISSING")},
        std::pair{AddressSanityValue::incompleteOperation, std::string_view("INCOMPLETE_OPERATION")},
        std::pair{AddressSanityValue::incompleteData, std::string_view("INCOMPLETE_DATA")},
        std::pair{AddressSanityValue::orderIdentificationMissing,
                  std::string_view("ORDER_IDENTIFICATION_MISSING")},
        std::pair{AddressSanityValue::userMessageMissing, std::string_view("USER_MESSAGE_MISSING")},
    };
};

/// One selectable post-office-box label (a single entry despite the plural name). The change
/// request sends the chosen label's `key`; `value` is the text shown.
struct PostOfficeBoxLabels {
    std::optional<std::int64_t> key;
    std::optional<std::string> value;

    friend bool operator==(const PostOfficeBoxLabels&, const PostOfficeBoxLabels&) = default;
    static constexpr auto codingKeys = json::keys(json::key("key", &PostOfficeBoxLabels::key),
                                                  json::key("value", &PostOfficeBoxLabels::value));
};

struct AddressSettingsResponse {
    std::vector<PostOfficeBoxLabels> postOfficeBoxLabels;

    friend bool operator==(const AddressSettingsResponse&, const AddressSettingsResponse&) = default;
    static constexpr auto codingKeys =
        json::keys(json::key("postOfficeBoxLabels", &AddressSettingsResponse::postOfficeBoxLabels));
};

/// A town of the city search. Its postcode is text (a JSON number fails).
struct City {
    std::string name;
    std::string zipCode;
    std::optional<std::string> zipCodeAdditional;

    friend bool operator==(const City&, const City&) = default;
    static constexpr auto codingKeys =
        json::keys(json::key("name", &City::name), json::key("zipCode", &City::zipCode),
                   json::key("zipCodeAdditional", &City::zipCodeAdditional));
};

struct CitiesResponse {
    std::vector<City> cities;

    friend bool operator==(const CitiesResponse&, const CitiesResponse&) = default;
    static constexpr auto codingKeys = json::keys(json::key("cities", &CitiesResponse::cities));
};

/// A country in which the customer may have the domicile.
struct DomicileCountry {
    std::string id;
    std::optional<std::string> description;
    std::string isoCode;

    friend bool operator==(const DomicileCountry&, const DomicileCountry&) = default;
    static constexpr auto codingKeys = json::keys(json::key("id", &DomicileCountry::id),
                                                  json::key("description", &DomicileCountry::description),
                                                  json::key("isoCode", &DomicileCountry::isoCode));
};

struct DomicileCountriesResponse {
    std::vector<DomicileCountry> countries;

    friend bool operator==(const DomicileCountriesResponse&, const DomicileCountriesResponse&) = default;
    static constexpr auto codingKeys =
        json::keys(json::key("countries", &DomicileCountriesResponse::countries));
};

} // namespace hvk

template <> struct std::hash<hvk::City> { std::size_t operator()(const hvk::City& city) const noexcept; };
template <> struct std::hash<hvk::AddressSanityValue> {
    std::size_t operator()(hvk::AddressSanityValue value) const noexcept;
};
