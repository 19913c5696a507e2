#pragma once
// The customer's postal addresses as "addresses/postal" lists them (the current one, or with the
// filter "FUTURE_ADDRESSES" the announced ones), the same address with the digital addresses as
// the update of a change answers it, and the answer of the street search.
#include "VestrelCore/Models/Country.h"
#include "VestrelMdm/Models/DigitalAddress.h"
#include "VestrelMdm/Models/MasterDataReferenceModels.h"
#include "foundation/Date.h"
#include "json/CodingKeys.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct PostalAddressWithDigitalAddresses;

struct PostalAddress {
    std::string id;
    /// The back-end's kind of address, carried and sent back unchanged.
    std::string addressType;
    std::optional<Date> validFrom;
    std::optional<Date> validTill;
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    std::optional<std::string> name;
    std::optional<std::string> street;
    std::optional<std::string> streetNumber;
    std::optional<std::string> postOfficeBox;
    /// Text: a JSON number fails.
    std::optional<std::string> zipCode;
    std::optional<std::string> city;
    /// The back-end's version mark, sent back with a change.
    std::optional<std::string> fingerprint;
    std::optional<Country> country;
    std::optional<std::string> addressSupplement;
    std::optional<AddressSanityValue> sanityValue;

    /// `id`, `addressType`, `street`, `streetNumber` and `fingerprint` (absent ones as empty text),
    /// each written with its length: how the list of future addresses tells its rows apart.
    std::string combinedId() const;

    /// Every field but the digital addresses; none for none.
    static std::optional<PostalAddress>
    fromAddressWithDigitalAddresses(const std::optional<PostalAddressWithDigitalAddresses>& address);

    friend bool operator==(const PostalAddress&, const PostalAddress&) = default;

    using P = PostalAddress;
    static constexpr auto codingKeys = json::keys(
        json::key("id", &P::id), json::key("addressType", &P::addressType),
        json::key("validFrom", &P::validFrom), json::key("validTill", &P::validTill),
        json::key("firstName", &P::firstName), json::key("lastName", &P::lastName),
        json::key("name", &P::name), json::key("street", &P::street),
        json::key("streetNumber", &P::streetNumber), json::key("postOfficeBox", &P::postOfficeBox),
        json::key("zipCode", &P::zipCode), json::key("city", &P::city),
        json::key("fingerprint", &P::fingerprint), json::key("country", &P::country),
        json::key("addressSupplement", &P::addressSupplement), json::key("sanityValue", &P::sanityValue));
};

/// A postal address as the update of a change answers it: `sanityValue` and the (possibly null)
/// entries of `digitalAddresses` are required.
struct PostalAddressWithDigitalAddresses {
    std::string id;
    std::string addressType;
    std::optional<Date> validFrom;
    std::optional<Date> validTill;
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    std::optional<std::string> name;
    std::optional<std::string> street;
    std::optional<std::string> streetNumber;
    std::optional<std::string> postOfficeBox;
    std::optional<std::string> zipCode;
    std::optional<std::string> city;
    std::optional<std::string> fingerprint;
    std::optional<Country> country;
    std::optional<std::string> addressSupplement;
    AddressSanityValue sanityValue = AddressSanityValue::dataComplete;
    /// A null element stays as an absent entry, so the list keeps its length.
    std::vector<std::optional<DigitalAddress>> digitalAddresses;

    using P = PostalAddressWithDigitalAddresses;
    static constexpr auto codingKeys = json::keys(
        json::key("id", &P::id), json::key("addressType", &P::addressType),
        json::key("validFrom", &P::validFrom), json::key("validTill", &P::validTill),
        json::key("firstName", &P::firstName), json::key("lastName", &P::lastName),
        json::key("name", &P::name), json::key("street", &P::street),
        json::key("streetNumber", &P::streetNumber), json::key("postOfficeBox", &P::postOfficeBox),
        json::key("zipCode", &P::zipCode), json::key("city", &P::city),
        json::key("fingerprint", &P::fingerprint), json::key("country", &P::country),
        json::key("addressSupplement", &P::addressSupplement), json::key("sanityValue", &P::sanityValue),
        json::key("digitalAddresses", &P::digitalAddresses));
};

struct PostalAddressesResponse {
    std::vector<PostalAddress> addresses;
    static constexpr auto codingKeys =
        json::keys(json::key("addresses", &PostalAddressesResponse::addresses));
};

struct StreetsResponse {
    std::vector<std::string> streets;
    friend bool operator==(const StreetsResponse&, const StreetsResponse&) = default;
    static constexpr auto codingKeys = json::keys(json::key("streets", &StreetsResponse::streets));
};

} // namespace hvk
