// The orders list from the back-end's answer: the whole input is the JSON of the order list. An
// answer that decodes is grouped into the list's month sections, and every row's values are
// derived as the list and the details show them (indicative amount, quantity text, month title).
// Whatever the numbers and dates hold, this ends normally: every order is in exactly one section,
// and the rows of a section are newest first.
#include "FuzzRequire.h"
#include "VestrelCore/Models/StockExchangeOrder.h"
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrderDetailsViewModel.h"
#include "VestrelTrading/StockExchangeOrders/StockExchangeOrdersListViewModel.h"
#include "json/JSONDecoder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

void requireOrderRows(bool condition, const char* what) {
    hvk::fuzzing::require(condition, "stock_exchange_orders_rows", what);
}

std::optional<hvk::StockExchangeOrdersResponse> decodedOrders(std::string_view text) {
    try {
        return hvk::JSONDecoder::shared().decode<hvk::StockExchangeOrdersResponse>(text);
    } catch (const hvk::DecodingError&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto answer = decodedOrders(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!answer)
        return 0;
    using ListModel = hvk::StockExchangeOrdersListViewModel;
    using OrderModel = hvk::StockExchangeOrderDetailsViewModel;
    const auto sections =
        ListModel::makeSections(answer->orders, hvk::Date::fromTimeIntervalSince1970(1.8e9));
    std::size_t rows = 0;
    for (const auto& section : sections) {
        requireOrderRows(!section.rows.empty(), "an empty section");
        for (std::size_t i = 0; i < section.rows.size(); ++i) {
            const auto& order = *section.rows[i];
            (void)OrderModel::indicativeOrderAmount(order);
            (void)order.quantityText();
            if (i > 0 && order.creationDate && section.rows[i - 1]->creationDate)
                requireOrderRows(*section.rows[i - 1]->creationDate >= *order.creationDate,
                                 "a section's rows are not newest first");
        }
        rows += section.rows.size();
    }
    requireOrderRows(rows == answer->orders.size(), "an order is missing or listed twice");
    return 0;
}
