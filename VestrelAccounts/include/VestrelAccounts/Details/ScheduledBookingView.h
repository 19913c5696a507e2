#pragma once
// `ScheduledBookingView`: the scheduled amounts of one account, one section per month, with the
// booking's text, its value date and its amount. It owns its view model, made on first display.
#include "VestrelAccounts/Details/ScheduledBookingViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include "ui/StateObjectFactory.h"

namespace hvk {

struct ScheduledBookingView {
    StateObjectFactory<ScheduledBookingViewModel> makeViewModel;

    explicit ScheduledBookingView(std::function<std::shared_ptr<ScheduledBookingViewModel>()> makeViewModel)
        : makeViewModel(std::move(makeViewModel)) {}

    bool operator==(const ScheduledBookingView&) const = default;
    AnyView body(ViewContext& cx) const;
};

/// One booking: its text and value date at the leading edge, its amount at the trailing edge.
struct ScheduledBookingRow {
    ScheduledBooking booking;
    AnyView body() const;
};

} // namespace hvk
