#include "CreditsGallery.h"

#include "VestrelAccounts/Api/VeslOfflineMocksAccounts.h"
#include "VestrelAccounts/Credits/CreditLinesSection.h"
#include "VestrelAccounts/Credits/SingleCreditsSection.h"
#include "VestrelAccounts/Models/CombinedAssets.h"
#include "dispatch/MainQueue.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Sources.h"
#include "ui/Views.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk::gallery {

namespace {

enum class CreditsState { answered, sectionsFail };

/// The demo bank's combined answer: the first owner's credits and the accounts.
class CreditsGalleryModel : public ObservableObject {
public:
    explicit CreditsGalleryModel(CreditsState state)
        : state(state)
        , api(std::make_shared<VeslOfflineMocksAccounts>(std::shared_ptr<ServerConfig>())) {
        std::weak_ptr<bool> alive = alive_;
        loading_ = api->getCombinedAssets({}, false)
                       .receiveOn(MainQueue::scheduler())
                       .sink([](const Completion<Error>&) {},
                             [this, alive](const CombinedAssetsResponse& answer) {
                                 if (!alive.lock() || !answer.accountsResponse)
                                     return;
                                 owner = answer.accountsResponse->mainAccountOwnerId();
                                 accounts = answer.accountsResponse->accountList();
                                 std::vector<SingleCreditsWrapper> single;
                                 if (answer.singleCreditsResponse)
                                     for (const auto& wrapper : answer.singleCreditsResponse->singleCredits)
                                         if (wrapper.customerId == owner)
                                             single.push_back(wrapper);
                                 singleCredits = std::move(single);
                                 std::vector<CreditLine> lines;
                                 if (answer.creditLinesResponse)
                                     for (const auto& wrapper : answer.creditLinesResponse->creditLines)
                                         if (wrapper.customerId == owner)
                                             lines = wrapper.creditLines;
                                 creditLines = std::move(lines);
                                 loaded = true;
                             });
    }

    const CreditsState state;
    const std::shared_ptr<VeslOfflineMocksAccounts> api;
    std::string owner;
    std::optional<std::vector<Account>> accounts;
    Published<std::vector<SingleCreditsWrapper>> singleCredits{this, {}};
    Published<std::vector<CreditLine>> creditLines{this, {}};
    Published<bool> loaded{this, false};

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    AnyCancellable loading_;
};

struct CreditsGalleryList {
    CreditsState state;

    bool operator==(const CreditsGalleryList&) const = default;

    AnyView body(ViewContext& cx) const {
        auto viewModel =
            cx.stateObject([state = state] { return std::make_shared<CreditsGalleryModel>(state); });
        const auto& model = cx.observedObject(viewModel);
        const bool sectionsFail = model.state == CreditsState::sectionsFail;
        const auto loading = CreditsLoading::with(model.api, MainQueue::scheduler());
        auto single = std::make_shared<SingleCreditsSectionViewModel>(
            model.singleCredits.value(), model.accounts, !model.loaded.value(), model.owner,
            !sectionsFail && !model.singleCredits.value().empty(), sectionsFail, loading);
        return List({AnyView(CreditLinesSection{.creditLines = model.creditLines.value(),
                                                .showCreditLinesError = sectionsFail,
                                                .accountOwnerId = model.owner,
                                                .accounts = model.accounts,
                                                .loading = loading}),
                     AnyView(SingleCreditsSection{single})})
            .accessibilityIdentifier("credits_gallery_list");
    }
};

} // namespace

AnyView CreditsGalleryPage::body(ViewContext& cx) const {
    auto& state = cx.state<int>(static_cast<int>(CreditsState::answered));
    auto picker = Picker<int>("Credits", state.binding(),
                              {{static_cast<int>(CreditsState::answered), "Answered"},
                               {static_cast<int>(CreditsState::sectionsFail), "Sections fail"}})
                      .pickerStyle(PickerStyle::segmented)
                      .padding(Edges::horizontal, 16)
                      .accessibilityIdentifier("credits_gallery_state");
    const auto chosen = static_cast<CreditsState>(state.get());
    return NavigationStack(
               VStack({.spacing = 0}, {picker, AnyView(CreditsGalleryList{chosen})
                                                   .id("credits_gallery_" + std::to_string(state.get()))}))
        .accessibilityIdentifier("credits_gallery");
}

} // namespace hvk::gallery
