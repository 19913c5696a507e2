#pragma once
// `InternationalCardUsageDetailsViewModel`: the use of one card in one region: allowed, allowed
// for a period or blocked. The save sends the chosen blocking state with one call; the answer's
// region goes to `onSuccess` and the screen closes.
#include "CardFeatures/Settings/CardSettingsLoaders.h"
#include "VestrelCards/Models/Card.h"
#include "VestrelCards/Models/Region.h"
#include "VestrelCore/Loading/Provider.h"
#include "foundation/Date.h"
#include "foundation/Error.h"
#include "reactive/Published.h"
#include "reactive/Subjects.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace hvk {

class InternationalCardUsageDetailsViewModel final : public ObservableObject {
public:
    using Input = std::tuple<std::string, Card::Issuer, std::string, UpdateRegionBlockingStateRequestBody>;

    InternationalCardUsageDetailsViewModel(Region region, Card card,
                                           std::function<void(const Region&)> onSuccess,
                                           CardSettingsLoaders loaders = {});
    ~InternationalCardUsageDetailsViewModel() override;

    Published<std::optional<Error>> error{this, std::nullopt};
    Published<bool> isLoading{this, false};
    PassthroughSubject<Void> dismissView;
    Published<bool> allowUse{this, false};
    Published<bool> timeRestriction{this, false};
    /// A later start than the end moves the end two weeks after the start.
    Published<Date> startDate{this, Date()};
    Published<Date> endDate{this, Date()};
    const Region region;
    const Card card;
    Date initialStartDate;
    std::function<void(const Region&)> onSuccess;
    CancellableSet cancellables;
    std::shared_ptr<Provider<Input, Region>> updateRegionProvider;

    /// The current moment of the screen's clock.
    Date now() const;
    Region::BlockingState selectedBlockingState() const;
    bool hasAllowUseChanged() const;
    bool hasTimeRestrictionChanged() const;
    bool hasTimeRangeChanged() const;
    /// A period to send ends after it starts; the other states carry none.
    bool hasValidPeriod() const;
    /// Something differs from the region and what would be sent is a sound period.
    bool canSave() const;
    bool showsStartDateOutOfRange() const;
    bool hasGeneralError() const;
    /// Reads the start; a write earlier than now stores now.
    Binding<Date> startBinding(const std::shared_ptr<InternationalCardUsageDetailsViewModel>& self) const;

    void saveChanges();

private:
    /// The end two weeks after `start`; none when the calendar has no such date.
    std::optional<Date> twoWeeksAfter(Date start) const;

    CardSettingsLoaders loaders_;
};

} // namespace hvk
