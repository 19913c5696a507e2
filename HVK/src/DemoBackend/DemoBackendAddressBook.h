#pragma once
// What the demonstration back-end keeps of the customer's master data: the current postal address,
// the announced ones, the digital addresses and a change that waits for its signature. Kept in
// the back-end's state file; dates as the ISO 8601 texts the app sends.
#include "json/Coding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct DemoAddressCountry {
    std::string isoCode;
    std::string description;
    static constexpr auto codingKeys = json::keys(json::key("isoCode", &DemoAddressCountry::isoCode),
                                                  json::key("description", &DemoAddressCountry::description));
};

struct DemoPostalAddress {
    std::string id;
    std::string addressType;
    std::optional<std::string> validFrom;
    std::optional<std::string> validTill;
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    std::optional<std::string> name;
    std::optional<std::string> street;
    std::optional<std::string> streetNumber;
    std::optional<std::string> postOfficeBox;
    std::optional<std::string> zipCode;
    std::optional<std::string> city;
    std::optional<std::string> fingerprint;
    std::optional<DemoAddressCountry> country;
    std::optional<std::string> addressSupplement;
    std::optional<std::string> sanityValue;

    using A = DemoPostalAddress;
    static constexpr auto codingKeys = json::keys(
        json::key("id", &A::id), json::key("addressType", &A::addressType),
        json::key("validFrom", &A::validFrom), json::key("validTill", &A::validTill),
        json::key("firstName", &A::firstName), json::key("lastName", &A::lastName),
        json::key("name", &A::name), json::key("street", &A::street),
        json::key("streetNumber", &A::streetNumber), json::key("postOfficeBox", &A::postOfficeBox),
        json::key("zipCode", &A::zipCode), json::key("city", &A::city),
        json::key("fingerprint", &A::fingerprint), json::key("country", &A::country),
        json::key("addressSupplement", &A::addressSupplement), json::key("sanityValue", &A::sanityValue));
};

struct DemoDigitalAddress {
    std::string addressTypeId;
    std::optional<std::string> id;
    std::string description;
    std::string type;
    std::optional<std::string> fingerprint;
    std::optional<std::string> value;
    std::optional<std::string> name;
    std::string sanityValue;

    using D = DemoDigitalAddress;
    static constexpr auto codingKeys =
        json::keys(json::key("addressTypeId", &D::addressTypeId), json::key("id", &D::id),
                   json::key("description", &D::description), json::key("type", &D::type),
                   json::key("fingerprint", &D::fingerprint), json::key("value", &D::value),
                   json::key("name", &D::name), json::key("sanityValue", &D::sanityValue));
};

/// A change the back-end answered with a signature request: it takes effect once the signing
/// session started for it has been approved at the strong-authentication service; a rejected or
/// ended session drops it. A change of the digital addresses holds the whole new list in
/// `digital` (and no address).
struct DemoPendingAddressChange {
    /// The announced address a correction replaces; none for a new change.
    std::optional<std::string> correctedId;
    DemoPostalAddress address;
    /// The signing session that shows this change; none until the app starts the signature.
    std::optional<std::string> sessionId;
    std::optional<std::vector<DemoDigitalAddress>> digital;
    /// The change was sent in German: its signing rows are written in German.
    std::optional<bool> german;
    static constexpr auto codingKeys =
        json::keys(json::key("correctedId", &DemoPendingAddressChange::correctedId),
                   json::key("address", &DemoPendingAddressChange::address),
                   json::key("sessionId", &DemoPendingAddressChange::sessionId),
                   json::key("digital", &DemoPendingAddressChange::digital),
                   json::key("german", &DemoPendingAddressChange::german));
};

struct DemoAddressBook {
    DemoPostalAddress current;
    std::vector<DemoPostalAddress> future;
    std::vector<DemoDigitalAddress> digital;
    std::optional<DemoPendingAddressChange> pending;
    /// Numbers the ids and fingerprints of new records.
    std::int64_t revision = 1;

    static constexpr auto codingKeys = json::keys(
        json::key("current", &DemoAddressBook::current), json::key("future", &DemoAddressBook::future),
        json::key("digital", &DemoAddressBook::digital), json::key("pending", &DemoAddressBook::pending),
        json::key("revision", &DemoAddressBook::revision));
};

} // namespace hvk
