#pragma once
// `ReplaceCardViewModel`: the order of a new card in place of one. It loads the replacement
// conditions (addresses, reasons with their fees, whether a new PIN may come along), keeps the
// chosen reason and PIN option, and sends the order; the answer, the updated card, goes to the
// success closure before the screen closes. Every reason gets one picker row, in the order of
// the conditions, so the row chosen is the reason sent. Without reasons nothing can be sent:
// the button is disabled and a banner says why. A press while the order is on its way sends
// nothing more.
#include "CardFeatures/CardActions/CardActionFrame.h"
#include "VestrelCards/Models/Card.h"
#include "VestrelCards/Models/CardProcessingOption.h"
#include "VestrelCards/Models/CardRequestBodies.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/UI/ListRows.h"
#include "dispatch/MainQueue.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "reactive/Subjects.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class ReplaceCardViewModel : public ObservableObject {
public:
    struct InfoInput {
        std::string id;
        Card::Issuer issuer = Card::Issuer::unknown;
    };
    struct OrderInput {
        std::string id;
        Card::Issuer issuer = Card::Issuer::unknown;
        ReplaceRequestBody body;
    };
    using ReplaceCardInfoProvider = Provider<InfoInput, CardReplacementInfoResponse>;
    using ReplaceCardProvider = Provider<OrderInput, Card>;

    ReplaceCardViewModel(Card card, std::function<void(const Card&)> onSuccess,
                         SchedulerPtr scheduler = MainQueue::scheduler());
    ~ReplaceCardViewModel() override;

    Published<std::optional<CardReplacementInfoResponse>> replaceCardInfo{this, std::nullopt};
    Published<int> reasonSelection{this, 0};
    /// 0 keeps the current PIN, 1 orders a new one.
    Published<int> newPinSelection{this, 0};
    PassthroughSubject<Void> dismissView;
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<std::optional<CardActionErrorBanner>> errorBanner{this, std::nullopt};
    Published<bool> isLoading{this, false};
    const Card card;
    std::function<void(const Card&)> onSuccess;
    Published<std::shared_ptr<ReplaceCardInfoProvider>> replaceCardInfoProvider{this, nullptr};
    Published<std::shared_ptr<ReplaceCardProvider>> replaceCardProvider{this, nullptr};
    CancellableSet cancellables;

    /// Once per screen: nothing when the conditions are loaded already.
    void loadReplacementInfo();
    void orderReplacement();

    /// One per reason, in order: the text of a known reason code, else the description itself.
    std::vector<std::string> reasonTitles() const;
    std::optional<Amount> selectedCharge() const;
    std::vector<MultilineContent::Item> contentItems() const;
    std::string actionButtonTitle() const;
    /// None without conditions or with a choice outside the reasons.
    std::optional<ReplaceRequestBody> replaceRequestBody() const;
    /// The card owner's lines, else the account owner's.
    std::vector<std::string> deliveryAddressLines() const;
    /// Disabled until the conditions are loaded, and for good when they offer no reason.
    bool isOrderButtonDisabled() const;
    /// "generic_processing" while the order is sent, else empty (the spinner alone).
    std::string loadingText() const;

private:
    const CardProcessingOption* selectedOption() const;

    /// From a press until its answer: the provider would cancel the running call for a new one,
    /// after the back-end may already have taken the order.
    bool sending_ = false;
    std::shared_ptr<ReplaceCardViewModel*> lifetime_;
};

} // namespace hvk
