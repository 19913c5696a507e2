#pragma once
// The beneficiary addresses of payments: `Address`, the structured postal address of domestic
// and orange-slip beneficiaries, and `BeneficiaryAddress`, the looser four-line address of an
// international one, with their display texts.
#include "json/Coding.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct Address {
    std::string name;
    std::optional<std::string> street;
    std::optional<std::string> streetNumber;
    std::string zipCode;
    std::string city;
    std::string country;
    bool needsValidation = false;

    Address() = default;
    Address(std::string name, std::optional<std::string> street, std::optional<std::string> streetNumber,
            std::string zipCode, std::string city, std::string country, bool needsValidation);
    /// Every text empty (street and number too, not absent), not to be validated.
    explicit Address(std::string country);

    static const Address empty;
    static const Address emptySwiss;

    /// Name, postcode, town and country all empty; street, number and the flag do not count.
    bool isEmpty() const;
    /// Name, street, street number, postcode, town, country: one line each, absent and empty
    /// ones dropped.
    std::string fieldLinesText() const;
    /// Name; street and number; postcode and town; country. The two joined lines always hold
    /// their blank, so only the name and the country lines can drop out.
    std::string postalLinesText() const;
    /// This address's non-empty texts, the gaps filled from `other`; to be validated when
    /// either is.
    Address filled(const Address& other) const;

    static constexpr auto codingKeys =
        json::keys(json::key("name", &Address::name), json::key("street", &Address::street),
                   json::key("streetNumber", &Address::streetNumber), json::key("zipCode", &Address::zipCode),
                   json::key("city", &Address::city), json::key("country", &Address::country),
                   json::key("needsValidation", &Address::needsValidation));
};

struct BeneficiaryAddress {
    std::optional<std::string> name;
    std::optional<std::string> street;
    std::optional<std::string> supplement;
    std::optional<std::string> location;

    BeneficiaryAddress() = default;
    BeneficiaryAddress(std::optional<std::string> name, std::optional<std::string> street,
                       std::optional<std::string> supplement, std::optional<std::string> location);
    /// From address lines: name; name, street; name, street, location; or all four (further
    /// lines ignored). Texts are taken as they are.
    explicit BeneficiaryAddress(const std::vector<std::string>& lines);

    static const BeneficiaryAddress empty;

    /// Name, street, supplement, location: absent and empty ones dropped, one per line.
    std::string linesText() const;
    bool isEmpty() const;

    static constexpr auto codingKeys = json::keys(json::key("name", &BeneficiaryAddress::name),
                                                  json::key("street", &BeneficiaryAddress::street),
                                                  json::key("supplement", &BeneficiaryAddress::supplement),
                                                  json::key("location", &BeneficiaryAddress::location));
};

/// The present, non-empty lines joined with a line feed.
std::string joinedLines(const std::vector<std::optional<std::string>>& lines);

} // namespace hvk
