#pragma once
// The bodies and answers of an address change: a new change ("addresses/postal", POST) and the
// correction of an announced one ("addresses/postal/" + id, PUT), the path and query of that
// correction, and the record with which the personal details open the form on an announced
// address. The postcode travels as a JSON number where it is one written exactly, else as text
// (`AddressChangeZipCode`); the towns of the search carry it as text.
#include "VestrelMdm/Models/AddressChangeZipCode.h"
#include "VestrelMdm/Models/DigitalAddress.h"
#include "VestrelMdm/Models/PostalAddress.h"
#include "VestrelMdm/Models/ProcessingState.h"
#include "foundation/Date.h"
#include "ui/Binding.h"
#include "json/CodingKeys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct CreateAddressChangeRequest {
    /// The current postal address's `id` and `addressType`.
    std::string id;
    std::string addressType;
    std::optional<Date> validFrom;
    std::optional<Date> validTill;
    std::string street;
    std::optional<std::string> streetNumber;
    std::optional<std::string> postOfficeBox;
    std::optional<std::int64_t> postOfficeBoxLabelKey;
    AddressChangeZipCode zipCode;
    std::string city;
    std::string countryIsoCode;
    std::string countryDescription;
    std::optional<std::string> addressSupplement;

    friend bool operator==(const CreateAddressChangeRequest&, const CreateAddressChangeRequest&) = default;

    using R = CreateAddressChangeRequest;
    static constexpr auto codingKeys = json::keys(
        json::key("id", &R::id), json::key("addressType", &R::addressType),
        json::key("validFrom", &R::validFrom), json::key("validTill", &R::validTill),
        json::key("street", &R::street), json::key("streetNumber", &R::streetNumber),
        json::key("postOfficeBox", &R::postOfficeBox),
        json::key("postOfficeBoxLabelKey", &R::postOfficeBoxLabelKey), json::key("zipCode", &R::zipCode),
        json::key("city", &R::city), json::key("countryIsoCode", &R::countryIsoCode),
        json::key("countryDescription", &R::countryDescription),
        json::key("addressSupplement", &R::addressSupplement));
};

struct CreateAddressChangeResponse {
    /// Required: an answer without it fails.
    ProcessingState processingState = ProcessingState::processed;
    std::optional<PostalAddress> address;

    using R = CreateAddressChangeResponse;
    static constexpr auto codingKeys =
        json::keys(json::key("processingState", &R::processingState), json::key("address", &R::address));
};

struct UpdateAddressChangeRequest {
    std::string addressType;
    std::optional<Date> validFrom;
    std::optional<Date> validTill;
    std::string street;
    std::optional<std::string> streetNumber;
    std::optional<std::string> postOfficeBox;
    std::optional<std::int64_t> postOfficeBoxLabelKey;
    AddressChangeZipCode zipCode;
    std::string city;
    std::string countryIsoCode;
    std::string countryDescription;
    std::optional<std::string> addressSupplement;
    std::optional<std::vector<DigitalAddress>> digitalAddresses;
    /// The version mark of the address being changed.
    std::string fingerprint;

    using R = UpdateAddressChangeRequest;
    static constexpr auto codingKeys = json::keys(
        json::key("addressType", &R::addressType), json::key("validFrom", &R::validFrom),
        json::key("validTill", &R::validTill), json::key("street", &R::street),
        json::key("streetNumber", &R::streetNumber), json::key("postOfficeBox", &R::postOfficeBox),
        json::key("postOfficeBoxLabelKey", &R::postOfficeBoxLabelKey), json::key("zipCode", &R::zipCode),
        json::key("city", &R::city), json::key("countryIsoCode", &R::countryIsoCode),
        json::key("countryDescription", &R::countryDescription),
        json::key("addressSupplement", &R::addressSupplement),
        json::key("digitalAddresses", &R::digitalAddresses), json::key("fingerprint", &R::fingerprint));
};

struct UpdateAddressChangeResponse {
    ProcessingState processingState = ProcessingState::processed;
    std::optional<PostalAddressWithDigitalAddresses> address;

    using R = UpdateAddressChangeResponse;
    static constexpr auto codingKeys =
        json::keys(json::key("processingState", &R::processingState), json::key("address", &R::address));
};

/// The path and query of a correction; never sent as JSON.
struct UpdatePostalAddressParameters {
    /// Appended to "addresses/postal/" as one path segment.
    std::string id;
    bool streetVerified = false;
    /// The start of validity the form was opened with (the current address's).
    Date validFromOld;

    friend bool operator==(const UpdatePostalAddressParameters&,
                           const UpdatePostalAddressParameters&) = default;
};

/// What the personal details hand to the form to correct an announced address.
struct UpdateAddressFormData {
    PostalAddress futureAddress;
    std::vector<DigitalAddress> digitalAddresses;
    std::optional<Date> validFrom;
    Binding<bool> activeUpdateAddressLink;
};

} // namespace hvk
