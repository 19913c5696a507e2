#include "Pillar3aGallery.h"

#include "VestrelAccounts/Api/VeslOfflineMocksAccounts.h"
#include "VestrelAccounts/FinancialOverview/AssetsViewModel.h"
#include "VestrelAccounts/FinancialOverview/Pillar3aSection.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Networking/APIError.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"
#include "ui/Views.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk::gallery {

namespace {

enum class Pillar3aLimitsState { partlyPaid, reached, overpaid, failed };

RetirementLimitsResponse pillar3aGalleryLimits(const char* paid, const char* maximum, const char* remaining) {
    RetirementLimitsResponse answer;
    answer.alreadyPaid = Amount(*Decimal::parse(paid), "CHF");
    answer.maximumAmount = Amount(*Decimal::parse(maximum), "CHF");
    answer.remainingAmount = Amount(*Decimal::parse(remaining), "CHF");
    answer.isAutomaticCalculationActive = true;
    return answer;
}

/// The offline demo bank, with the pillar 3a limits of the chosen state.
class Pillar3aGalleryApi final : public VeslOfflineMocksAccounts {
public:
    explicit Pillar3aGalleryApi(Pillar3aLimitsState state)
        : VeslOfflineMocks(std::shared_ptr<ServerConfig>())
        , VeslOfflineMocksAccounts(std::shared_ptr<ServerConfig>())
        , state_(state) {}

    AnyPublisher<RetirementLimitsResponse, Error> getRetirementLimits(std::string) const override {
        switch (state_) {
        case Pillar3aLimitsState::partlyPaid:
            return Just(pillar3aGalleryLimits("5000.00", "7258.00", "2258.00")).setFailureType<Error>();
        case Pillar3aLimitsState::reached:
            return Just(pillar3aGalleryLimits("7258.00", "7258.00", "0.00")).setFailureType<Error>();
        case Pillar3aLimitsState::overpaid:
            return Just(pillar3aGalleryLimits("8000.00", "7258.00", "-742.00")).setFailureType<Error>();
        case Pillar3aLimitsState::failed:
            break;
        }
        return Fail<RetirementLimitsResponse>(Error(APIError::timeout()));
    }

private:
    Pillar3aLimitsState state_;
};

/// The section over a view model of its own, made anew for each state.
struct Pillar3aGalleryList {
    Pillar3aLimitsState state;

    bool operator==(const Pillar3aGalleryList&) const = default;

    AnyView body(ViewContext& cx) const {
        auto model = cx.stateObject([state = state] {
            auto api = std::make_shared<Pillar3aGalleryApi>(state);
            AssetsViewModel::Dependencies dependencies;
            dependencies.accountsService = api;
            dependencies.combinedAssetsService = [api] { return api; };
            dependencies.scheduler = MainQueue::scheduler();
            dependencies.cards = [](bool) { return Just(AssetsViewModel::Cards{}).setFailureType<Error>(); };
            dependencies.configuration = [] {
                return Just(ContovistaConfigurationResponse{}).setFailureType<Error>();
            };
            auto created = std::make_shared<AssetsViewModel>(std::move(dependencies));
            // Loaders drop their input once they hear of the logged-out state (one main-queue
            // turn after they are made): the load starts after it.
            std::weak_ptr<AssetsViewModel> weak = created;
            MainQueue::scheduler()->schedule([weak] {
                if (auto shown = weak.lock())
                    shown->reloadData();
            });
            return created;
        });
        return List({AnyView(Pillar3aSection{.paddingSectionTop = 0})})
            .environmentObject(model)
            .accessibilityIdentifier("pillar3a_gallery_list");
    }
};

} // namespace

AnyView Pillar3aGalleryPage::body(ViewContext& cx) const {
    auto& state = cx.state<int>(static_cast<int>(Pillar3aLimitsState::partlyPaid));
    auto picker = Picker<int>("Limits", state.binding(),
                              {{static_cast<int>(Pillar3aLimitsState::partlyPaid), "Partly paid"},
                               {static_cast<int>(Pillar3aLimitsState::reached), "Reached"},
                               {static_cast<int>(Pillar3aLimitsState::overpaid), "Overpaid"},
                               {static_cast<int>(Pillar3aLimitsState::failed), "Failed"}})
                      .pickerStyle(PickerStyle::segmented)
                      .padding(Edges::horizontal, 16)
                      .accessibilityIdentifier("pillar3a_gallery_state");
    const auto chosen = static_cast<Pillar3aLimitsState>(state.get());
    return NavigationStack(
               VStack({.spacing = 0}, {picker, AnyView(Pillar3aGalleryList{chosen})
                                                   .id("pillar3a_gallery_" + std::to_string(state.get()))}))
        .accessibilityIdentifier("pillar3a_gallery");
}

} // namespace hvk::gallery
