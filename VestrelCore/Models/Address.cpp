/*
 * Builds, merges and prints the two kinds of payment address. Absent and empty texts count as the
 * same thing here: `hasText` decides it for optional texts, and both the merge and the line output
 * rest on it. Every display text ends in `joinedLines`, which drops lines without text, so callers
 * pass their fields in display order without checking them first.
 */
#include "VestrelCore/Models/Address.h"

#include <utility>

namespace hvk {

namespace {

bool hasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

std::string filledText(const std::string& mine, const std::string& theirs) {
    return mine.empty() ? theirs : mine;
}

// When neither side has text, `theirs` is returned as it is, so an empty `mine` with an absent
// `theirs` gives an absent result.
std::optional<std::string> filledText(const std::optional<std::string>& mine,
                                      const std::optional<std::string>& theirs) {
    return hasText(mine) ? mine : theirs;
}

} // namespace

// These constants are built at run time during static initialization, so initializers of statics
// in other source files can't rely on them. `emptySwiss` is not `isEmpty()`, because its country
// counts.
const Address Address::empty{std::string()};
const Address Address::emptySwiss{std::string("CH")};
const BeneficiaryAddress BeneficiaryAddress::empty{};

Address::Address(std::string name, std::optional<std::string> street, std::optional<std::string> streetNumber,
                 std::string zipCode, std::string city, std::string country, bool needsValidation)
    : name(std::move(name))
    , street(std::move(street))
    , streetNumber(std::move(streetNumber))
    , zipCode(std::move(zipCode))
    , city(std::move(city))
    , country(std::move(country))
    , needsValidation(needsValidation) {}

Address::Address(std::string country)
    : street(std::string())
    , streetNumber(std::string())
    , country(std::move(country)) {}

bool Address::isEmpty() const {
    return name.empty() && zipCode.empty() && city.empty() && country.empty();
}

std::string Address::fieldLinesText() const {
    return joinedLines({name, street, streetNumber, zipCode, city, country});
}

std::string Address::postalLinesText() const {
    // A blank alone counts as text for `joinedLines`: with only the country "CH" set, the result
    // is two lines holding one blank each, then "CH".
    return joinedLines(
        {name, street.value_or("") + " " + streetNumber.value_or(""), zipCode + " " + city, country});
}

// Each field is chosen on its own, so the result can mix both addresses: postcode 8000 without a
// town, filled from 3000 Bern, gives 8000 Bern.
Address Address::filled(const Address& other) const {
    return Address(filledText(name, other.name), filledText(street, other.street),
                   filledText(streetNumber, other.streetNumber), filledText(zipCode, other.zipCode),
                   filledText(city, other.city), filledText(country, other.country),
                   needsValidation || other.needsValidation);
}

BeneficiaryAddress::BeneficiaryAddress(std::optional<std::string> name, std::optional<std::string> street,
                                       std::optional<std::string> supplement,
                                       std::optional<std::string> location)
    : name(std::move(name))
    , street(std::move(street))
    , supplement(std::move(supplement))
    , location(std::move(location)) {}

BeneficiaryAddress::BeneficiaryAddress(const std::vector<std::string>& lines) {
    switch (lines.size()) {
    case 0:
        break;
    case 1:
        name = lines[0];
        break;
    case 2:
        name = lines[0];
        street = lines[1];
        break;
    // With three lines the last one is the location, and `supplement` stays absent; only a fourth
    // line moves the location back by one.
    case 3:
        name = lines[0];
        street = lines[1];
        location = lines[2];
        break;
    default:
        name = lines[0];
        street = lines[1];
        supplement = lines[2];
        location = lines[3];
        break;
    }
}

std::string BeneficiaryAddress::linesText() const {
    return joinedLines({name, street, supplement, location});
}

bool BeneficiaryAddress::isEmpty() const {
    return !hasText(name) && !hasText(street) && !hasText(supplement) && !hasText(location);
}

std::string joinedLines(const std::vector<std::optional<std::string>>& lines) {
    std::string text;
    for (const auto& line : lines) {
        if (!hasText(line))
            continue;
        // The line feed goes in only once something has been written, so skipped lines leave no
        // gaps: absent, "A", "", "B" gives "A", line feed, "B".
        if (!text.empty())
            text += '\n';
        text += *line;
    }
    return text;
}

} // namespace hvk
