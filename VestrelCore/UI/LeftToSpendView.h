#pragma once
// `LeftToSpendView`: the finance manager's left-to-spend card of the account slider: the title
// with the period's end date, the amount left this month, the total income and a progress bar.
// A tap on the amount opens the left-to-spend detail as a sheet; leaving it reloads the card.
// The slider owns the provider; the card only reads it and asks it to reload.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/LeftToSpend.h"
#include "reactive/Sources.h"
#include "ui/View.h"

#include <memory>
#include <optional>

namespace hvk {

struct LeftToSpendView {
    using LeftToSpendProvider = Provider<Void, LeftToSpend>;

    static constexpr const char* detailRoute = "//finance-manager/leftToSpendDetail?opensInModal=true";

    std::shared_ptr<LeftToSpendProvider> leftToSpendProvider;

    /// The provider's output, else `LeftToSpend::placeholder()`.
    static const LeftToSpend& displayedLeftToSpend(const LeftToSpendProvider& provider);
    /// The value (of 100) of the ordinary bar; none when the bar takes its negative look.
    static std::optional<double> progressBarValue(const LeftToSpend& model);
    /// Starts a load unless one is running.
    static void reloadUnlessLoading(LeftToSpendProvider& provider);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
