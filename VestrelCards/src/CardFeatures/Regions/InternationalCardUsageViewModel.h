#pragma once
// `InternationalCardUsageViewModel`: the regions of one card, loaded while none are shown; a
// changed region replaces its row without a new load. `InternationalCardUsageItemViewModel`
// words one region's state.
#include "CardFeatures/Settings/CardSettingsLoaders.h"
#include "VestrelCards/Models/Card.h"
#include "VestrelCards/Models/Region.h"
#include "VestrelCore/Loading/Provider.h"
#include "foundation/Calendar.h"
#include "foundation/Error.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

class InternationalCardUsageViewModel final : public ObservableObject {
public:
    using Input = std::pair<std::string, Card::Issuer>;

    explicit InternationalCardUsageViewModel(Card card, CardSettingsLoaders loaders = {});
    ~InternationalCardUsageViewModel() override;

    Published<std::optional<Error>> error{this, std::nullopt};
    Published<std::vector<Region>> regions{this, {}};
    Published<bool> isLoading{this, false};
    const Card card;
    CancellableSet cancellables;
    std::shared_ptr<Provider<Input, CardRegionsResponse>> regionsProvider;

    void loadRegions();
    bool hasGeneralError() const;
    void replaceRegion(const Region& region);

    /// What the region screens below this one take their calls and time from.
    const CardSettingsLoaders& loaders() const { return loaders_; }

private:
    CardSettingsLoaders loaders_;
};

struct InternationalCardUsageItemViewModel {
    Region region;
    Calendar calendar = Calendar::current();

    std::string stateText() const;
    std::string stateVoiceOverText() const;

    friend bool operator==(const InternationalCardUsageItemViewModel& a,
                           const InternationalCardUsageItemViewModel& b) {
        return a.region == b.region;
    }
};

} // namespace hvk
