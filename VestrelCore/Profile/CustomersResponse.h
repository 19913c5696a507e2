/*
 * Describes a three-level JSON answer: a list of customers, each holding one address by value,
 * which in turn holds a country. Each level names its own fields in codingKeys and compares member
 * by member, so two responses are equal only if their customers match in the same order down to
 * the address.
 */
#pragma once
// The customers of the logged-in contract with their domicile addresses.
#include "VestrelCore/Models/Country.h"
#include "json/Coding.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct CustomersResponse {
    // Declared before Customer, which holds it by value and needs the complete type. The id and
    // the country have to be there; the other parts may be absent, and an absent part is not equal
    // to an empty string.
    struct DomicileAddress {
        std::string id;
        std::optional<std::string> street;
        std::optional<std::string> streetNumber;
        std::optional<std::string> zipCode;
        std::optional<std::string> city;
        std::optional<std::string> recipientReference;
        std::optional<std::string> firstName;
        std::optional<std::string> lastName;
        Country country;

        using A = DomicileAddress;
        static constexpr auto codingKeys =
            json::keys(json::key("id", &A::id), json::key("street", &A::street),
                       json::key("streetNumber", &A::streetNumber), json::key("zipCode", &A::zipCode),
                       json::key("city", &A::city), json::key("recipientReference", &A::recipientReference),
                       json::key("firstName", &A::firstName), json::key("lastName", &A::lastName),
                       json::key("country", &A::country));
        friend bool operator==(const DomicileAddress&, const DomicileAddress&) = default;
    };

    struct Customer {
        std::string id;
        std::string customerNumber;
        // Two independent flags, both false until decoded, so a value built by hand does not start
        // with random content.
        bool isBusinessCustomer = false;
        bool isSelfEmployed = false;
        std::string fullName;
        DomicileAddress domicileAddress;

        using C = Customer;
        static constexpr auto codingKeys =
            json::keys(json::key("id", &C::id), json::key("customerNumber", &C::customerNumber),
                       json::key("isBusinessCustomer", &C::isBusinessCustomer),
                       json::key("isSelfEmployed", &C::isSelfEmployed), json::key("fullName", &C::fullName),
                       json::key("domicileAddress", &C::domicileAddress));
        friend bool operator==(const Customer&, const Customer&) = default;
    };

    std::vector<Customer> customers;

    static constexpr auto codingKeys = json::keys(json::key("customers", &CustomersResponse::customers));
    friend bool operator==(const CustomersResponse&, const CustomersResponse&) = default;
};

} // namespace hvk
