#pragma once
// `CountriesResponse`: the countries offered for payments in the back-end's order, each a
// `SepaCountry`.
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "json/Coding.h"

#include <string>
#include <vector>

namespace hvk {

struct SepaCountry {
    std::string id; // opaque, independent of `isoCode`; the entry's identity in lists
    std::string isoCode;
    std::string description;
    bool sepaParticipant = false;

    friend bool operator==(const SepaCountry&, const SepaCountry&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("id", &SepaCountry::id), json::key("isoCode", &SepaCountry::isoCode),
                   json::key("description", &SepaCountry::description),
                   json::key("sepaParticipant", &SepaCountry::sepaParticipant));
};

struct CountriesResponse {
    std::vector<SepaCountry> countries; // may be empty, never missing

    friend bool operator==(const CountriesResponse&, const CountriesResponse&) = default;

    static constexpr auto codingKeys = json::keys(json::key("countries", &CountriesResponse::countries));
};

} // namespace hvk

template <>
struct hvk::json::Coding<hvk::SepaCountry> : hvk::payments_coding::FieldOrderCoding<hvk::SepaCountry> {};
template <>
struct hvk::json::Coding<hvk::CountriesResponse>
    : hvk::payments_coding::FieldOrderCoding<hvk::CountriesResponse> {};
