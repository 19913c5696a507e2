#pragma once
// The look-up of a bank in the SWIFT network: `SwiftSubscriberRequestBody` asks by IBAN (and BIC
// when known), `SwiftSubscriberResponse` answers with the bank found.
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "json/Coding.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct SwiftSubscriberRequestBody {
    std::string iban;
    std::optional<std::string> bic; // left out of the JSON when absent

    friend bool operator==(const SwiftSubscriberRequestBody&, const SwiftSubscriberRequestBody&) = default;

    static constexpr auto codingKeys = json::keys(json::key("iban", &SwiftSubscriberRequestBody::iban),
                                                  json::key("bic", &SwiftSubscriberRequestBody::bic));
};

struct SwiftSubscriberData {
    std::vector<std::string> address; // lines; may be empty, never missing
    std::string bic;
    bool sepa = false;

    friend bool operator==(const SwiftSubscriberData&, const SwiftSubscriberData&) = default;

    static constexpr auto codingKeys = json::keys(json::key("address", &SwiftSubscriberData::address),
                                                  json::key("bic", &SwiftSubscriberData::bic),
                                                  json::key("sepa", &SwiftSubscriberData::sepa));
};

struct SwiftSubscriberResponse {
    SwiftSubscriberData swiftSubscriber;

    friend bool operator==(const SwiftSubscriberResponse&, const SwiftSubscriberResponse&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("swiftSubscriber", &SwiftSubscriberResponse::swiftSubscriber));
};

} // namespace hvk

template <>
struct hvk::json::Coding<hvk::SwiftSubscriberRequestBody>
    : hvk::payments_coding::FieldOrderCoding<hvk::SwiftSubscriberRequestBody> {};
template <>
struct hvk::json::Coding<hvk::SwiftSubscriberData>
    : hvk::payments_coding::FieldOrderCoding<hvk::SwiftSubscriberData> {};
template <>
struct hvk::json::Coding<hvk::SwiftSubscriberResponse>
    : hvk::payments_coding::FieldOrderCoding<hvk::SwiftSubscriberResponse> {};
