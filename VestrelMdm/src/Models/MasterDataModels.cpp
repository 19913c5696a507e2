#include "VestrelMdm/Models/AddressChange.h"
#include "VestrelMdm/Models/MasterDataReferenceModels.h"
#include "VestrelMdm/Models/PostalAddress.h"

#include <functional>

namespace hvk {

std::string PostalAddress::combinedId() const {
    // Each part carries its length, so different parts never give the same key ("A" + "BC" and
    // "AB" + "C" differ).
    std::string key;
    for (const std::string& part :
         {id, addressType, street.value_or(""), streetNumber.value_or(""), fingerprint.value_or("")})
        key += std::to_string(part.size()) + ":" + part + ";";
    return key;
}

std::optional<PostalAddress> PostalAddress::fromAddressWithDigitalAddresses(
    const std::optional<PostalAddressWithDigitalAddresses>& address) {
    if (!address)
        return std::nullopt;
    const auto& a = *address;
    return PostalAddress{a.id,         a.addressType, a.validFrom,   a.validTill,    a.firstName,
                         a.lastName,   a.name,        a.street,      a.streetNumber, a.postOfficeBox,
                         a.zipCode,    a.city,        a.fingerprint, a.country,      a.addressSupplement,
                         a.sanityValue};
}

} // namespace hvk

std::size_t std::hash<hvk::City>::operator()(const hvk::City& city) const noexcept {
    std::size_t seed = std::hash<std::string>{}(city.name);
    const auto mix = [&seed](std::size_t value) {
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    mix(std::hash<std::string>{}(city.zipCode));
    mix(city.zipCodeAdditional ? std::hash<std::string>{}(*city.zipCodeAdditional) + 1 : 0);
    return seed;
}

std::size_t std::hash<hvk::AddressSanityValue>::operator()(hvk::AddressSanityValue value) const noexcept {
    return std::hash<std::string_view>{}(hvk::json::rawValue(value));
}
