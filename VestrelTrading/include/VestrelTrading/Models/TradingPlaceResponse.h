#pragma once
// The places (exchanges) on which a security can be traded, each with its currency, current rate
// and validity rules. Two places are the same place when id, trading currency and name agree,
// whatever their flags, rates or dates say.
#include "VestrelCore/Models/Hasher.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "json/CodingKeys.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct TradingPlace {
    std::string id;
    std::string name;
    std::string tradingCurrency;
    std::string tradingPlaceCode;
    std::optional<std::int64_t> priority;
    bool defaultPlace = false;
    bool selectedPlace = false;
    bool validToDateEditable = false;
    std::optional<Decimal> denomination;
    std::optional<std::string> idmsId;
    std::optional<std::string> valorDataProviderUrl;
    Decimal rate;
    Date rateDateTime;
    std::optional<Date> validToDate;
    std::optional<std::int64_t> tradingPlaceNumber;

    friend bool operator==(const TradingPlace& a, const TradingPlace& b) {
        return a.id == b.id && a.tradingCurrency == b.tradingCurrency && a.name == b.name;
    }

    using P = TradingPlace;
    static constexpr auto codingKeys =
        json::keys(json::key("id", &P::id), json::key("name", &P::name),
                   json::key("tradingCurrency", &P::tradingCurrency),
                   json::key("tradingPlaceCode", &P::tradingPlaceCode), json::key("priority", &P::priority),
                   json::key("defaultPlace", &P::defaultPlace), json::key("selectedPlace", &P::selectedPlace),
                   json::key("validToDateEditable", &P::validToDateEditable),
                   json::key("denomination", &P::denomination), json::key("idmsId", &P::idmsId),
                   json::key("valorDataProviderUrl", &P::valorDataProviderUrl), json::key("rate", &P::rate),
                   json::key("rateDateTime", &P::rateDateTime), json::key("validToDate", &P::validToDate),
                   json::key("tradingPlaceNumber", &P::tradingPlaceNumber));
};

struct TradingPlaceResponse {
    std::vector<TradingPlace> tradingPlaces;

    static constexpr auto codingKeys =
        json::keys(json::key("tradingPlaces", &TradingPlaceResponse::tradingPlaces));
};

} // namespace hvk

template <> struct std::hash<hvk::TradingPlace> {
    std::size_t operator()(const hvk::TradingPlace& place) const noexcept {
        return hvk::Hasher().combine(place.id).combine(place.tradingCurrency).combine(place.name).finalize();
    }
};
