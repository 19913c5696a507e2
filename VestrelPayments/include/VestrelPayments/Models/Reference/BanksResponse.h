#pragma once
// `BanksResponse`: the bank directory in the back-end's order, each entry a `Bank`.
#include "VestrelPayments/Models/Orders/FieldOrderDecoding.h"
#include "json/Coding.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hvk {

struct Bank {
    std::string id; // opaque; the entry's identity in lists
    std::string bankName;
    std::string address;
    std::string zipCode;
    std::string city;
    std::int64_t clearingNumber = 0; // a JSON number; a text fails the answer

    friend bool operator==(const Bank&, const Bank&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("id", &Bank::id), json::key("bankName", &Bank::bankName),
                   json::key("address", &Bank::address), json::key("zipCode", &Bank::zipCode),
                   json::key("city", &Bank::city), json::key("clearingNumber", &Bank::clearingNumber));
};

struct BanksResponse {
    std::vector<Bank> banks; // may be empty, never missing

    friend bool operator==(const BanksResponse&, const BanksResponse&) = default;

    static constexpr auto codingKeys = json::keys(json::key("banks", &BanksResponse::banks));
};

} // namespace hvk

template <> struct hvk::json::Coding<hvk::Bank> : hvk::payments_coding::FieldOrderCoding<hvk::Bank> {};
template <>
struct hvk::json::Coding<hvk::BanksResponse> : hvk::payments_coding::FieldOrderCoding<hvk::BanksResponse> {};
