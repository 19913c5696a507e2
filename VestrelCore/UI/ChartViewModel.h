#pragma once
// `ChartViewModel`: the points of one chart, from a provider, with the period they stand for,
// whether they are percentages or amounts, the point under the finger and a link to the
// caller's value that always receives the latest plotted value.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/ChartPeriod.h"
#include "dispatch/Scheduler.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/Binding.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace hvk {

struct ChartPoint {
    Date date;
    Decimal value;
    std::optional<Decimal> value2 = std::nullopt;
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

class ChartViewModel : public ObservableObject {
public:
    using PointsProvider = Provider<Void, std::vector<ChartPoint>>;

    ChartViewModel(std::shared_ptr<PointsProvider> provider, bool isRelative, ChartPeriod selectedSegment,
                   Binding<std::optional<Decimal>> selection);
    /// A fixed list, loaded once through a provider on `scheduler` (the main queue in the app);
    /// the selection link ignores what is written to it.
    ChartViewModel(std::vector<ChartPoint> data, bool isRelative, ChartPeriod selectedSegment,
                   SchedulerPtr scheduler = nullptr);
    ~ChartViewModel() override;

    Published<std::shared_ptr<PointsProvider>> provider;
    Published<std::optional<std::size_t>> touchedIndex{this, std::nullopt};
    /// Every assignment after construction hands the last point's value to `selection`.
    Published<std::vector<ChartPoint>> data;
    Published<ChartPeriod> selectedSegment;
    Binding<std::optional<Decimal>> selection;
    const bool isRelative;
    CancellableSet cancellables;

    /// The dates reach into more than one calendar year (false below two points).
    virtual bool isMultiYear() const;
    /// The dates stay within one calendar year (false below two points).
    virtual bool isSingleYear() const;
    /// At least four dates lie outside the month of the first one.
    virtual bool spansSeveralMonths() const;
    /// The first point of the provider's output dated at or after `date`.
    virtual std::optional<std::size_t> index(Date date) const;

protected:
    virtual void subscribeToProvider();

private:
    std::shared_ptr<ChartViewModel*> lifetime_;
};

} // namespace hvk
