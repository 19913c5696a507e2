#pragma once
// The answers of the e-bill calls that belong to this module: the customer's e-bill id, whether
// the registration is complete, what the portal's single sign-on needs and the e-bill counters.
// Every field is required: an answer that lacks one fails to decode.
#include "json/CodingKeys.h"

#include <cstdint>
#include <string>

namespace hvk {

struct EBillIdResponse {
    std::string ebillId;

    static constexpr auto codingKeys = json::keys(json::key("ebillId", &EBillIdResponse::ebillId));
    friend bool operator==(const EBillIdResponse&, const EBillIdResponse&) = default;
};

struct RegistrationStatusResponse {
    bool isRegistrationCompleted = false;

    static constexpr auto codingKeys = json::keys(
        json::key("isRegistrationCompleted", &RegistrationStatusResponse::isRegistrationCompleted));
    friend bool operator==(const RegistrationStatusResponse&, const RegistrationStatusResponse&) = default;
};

/// The portal's address, a one-time SAML artifact and the address that validates it. The
/// artifact is a secret: it is never logged and never kept beyond the sign-on.
struct PortalUrlParametersResponse {
    std::string ebillPortalUrl;
    std::string samlArtifact;
    std::string samlArtifactValidationUrl;

    static constexpr auto codingKeys = json::keys(
        json::key("ebillPortalUrl", &PortalUrlParametersResponse::ebillPortalUrl),
        json::key("samlArtifact", &PortalUrlParametersResponse::samlArtifact),
        json::key("samlArtifactValidationUrl", &PortalUrlParametersResponse::samlArtifactValidationUrl));
    friend bool operator==(const PortalUrlParametersResponse&, const PortalUrlParametersResponse&) = default;
};

struct EBillCounterResponse {
    std::int64_t numberOfOverdueEBills = 0;
    std::int64_t numberOfReadEBills = 0;
    std::int64_t numberOfUnreadEBills = 0;

    static constexpr auto codingKeys =
        json::keys(json::key("numberOfOverdueEBills", &EBillCounterResponse::numberOfOverdueEBills),
                   json::key("numberOfReadEBills", &EBillCounterResponse::numberOfReadEBills),
                   json::key("numberOfUnreadEBills", &EBillCounterResponse::numberOfUnreadEBills));
    friend bool operator==(const EBillCounterResponse&, const EBillCounterResponse&) = default;
};

} // namespace hvk
