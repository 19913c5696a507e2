/*
 * Small value types that describe their JSON form at compile time: codingKeys ties key names to
 * members, RawValues ties enum cases to strings. A Booking nests Money and Tag, so one encode or
 * decode passes through objects, an array, an optional and an enum. The RawValues specialisations
 * must be visible before code that encodes or decodes these enums.
 */
#pragma once
// Models shared by the json tests.
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk::fixtures {

enum class Currency { chf, eur };
enum class State { open, closed, unknown };

struct Tag {
    std::string name;
    static constexpr auto codingKeys = json::keys(json::key("name", &Tag::name));
    friend bool operator==(const Tag&, const Tag&) = default;
};

struct Money {
    Decimal value;
    Currency currency = Currency::chf;
    static constexpr auto codingKeys =
        json::keys(json::key("value", &Money::value), json::key("currency", &Money::currency));
};

struct Booking {
    std::string id;
    Money amount;
    std::optional<Date> valueDate;
    std::vector<Tag> tags;
    bool isFavorite = false;
    // Keys are encoded in this order, so moving one changes the text. The defaultValue does not
    // keep false from being written.
    static constexpr auto codingKeys =
        json::keys(json::key("id", &Booking::id), json::key("amount", &Booking::amount),
                   json::key("valueDate", &Booking::valueDate), json::key("tags", &Booking::tags),
                   json::key("isFavorite", &Booking::isFavorite).defaultValue(false));
};

struct Outer {
    std::vector<Money> items;
    static constexpr auto codingKeys = json::keys(json::key("items", &Outer::items));
};

} // namespace hvk::fixtures

// Stands outside the fixtures namespace, since a specialisation has to be declared in a scope that
// encloses its template.
template <> struct hvk::json::RawValues<hvk::fixtures::Currency> {
    static constexpr std::array cases{std::pair{hvk::fixtures::Currency::chf, std::string_view("CHF")},
                                      std::pair{hvk::fixtures::Currency::eur, std::string_view("EUR")}};
};

template <> struct hvk::json::RawValues<hvk::fixtures::State> {
    static constexpr std::array cases{std::pair{hvk::fixtures::State::open, std::string_view("OPEN")},
                                      std::pair{hvk::fixtures::State::closed, std::string_view("CLOSED")}};
    // This case has no string in the table above.
    static constexpr hvk::fixtures::State unknownCase = hvk::fixtures::State::unknown;
};
