#pragma once
// The customer's digital addresses (e-mail addresses and phone numbers) as "addresses/digital"
// reads and replaces them. Within a list `addressTypeId` is the key of an entry; the optional `id`
// is the record's identity, the same empty one for every entry without it.
#include "VestrelMdm/Models/MasterDataReferenceModels.h"
#include "VestrelMdm/Models/ProcessingState.h"
#include "json/CodingKeys.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

struct DigitalAddress {
    enum class AddressType { mail, phone };

    std::string addressTypeId;
    std::optional<std::string> id;
    std::string description;
    AddressType type = AddressType::mail;
    std::optional<std::string> fingerprint;
    /// The e-mail address or phone number itself: the only field the customer changes.
    std::optional<std::string> value;
    std::optional<std::string> name;
    AddressSanityValue sanityValue = AddressSanityValue::dataComplete;

    /// The record's identity: its `id`, or the empty text.
    std::string identity() const { return id.value_or(""); }

    static constexpr auto codingKeys = json::keys(
        json::key("addressTypeId", &DigitalAddress::addressTypeId), json::key("id", &DigitalAddress::id),
        json::key("description", &DigitalAddress::description), json::key("type", &DigitalAddress::type),
        json::key("fingerprint", &DigitalAddress::fingerprint), json::key("value", &DigitalAddress::value),
        json::key("name", &DigitalAddress::name), json::key("sanityValue", &DigitalAddress::sanityValue));
};

template <> struct json::RawValues<DigitalAddress::AddressType> {
    static constexpr std::array cases{
        std::pair{DigitalAddress::AddressType::mail, std::string_view("MAIL")},
        std::pair{DigitalAddress::AddressType::phone, std::string_view("PHONE")}};
};

struct DigitalAddressesResponse {
    std::vector<DigitalAddress> addresses;
    static constexpr auto codingKeys =
        json::keys(json::key("addresses", &DigitalAddressesResponse::addresses));
};

/// The complete list as it is to be stored.
struct DigitalAddressesRequestBody {
    std::vector<DigitalAddress> addresses;
    static constexpr auto codingKeys =
        json::keys(json::key("addresses", &DigitalAddressesRequestBody::addresses));
};

struct DigitalAddressesUpdateResponse {
    std::vector<DigitalAddress> addresses;
    ProcessingState processingState = ProcessingState::processed;
    static constexpr auto codingKeys =
        json::keys(json::key("addresses", &DigitalAddressesUpdateResponse::addresses),
                   json::key("processingState", &DigitalAddressesUpdateResponse::processingState));
};

} // namespace hvk
