#pragma once
// `EBillMenuItem`: the e-bill row of the payments hub. It loads the customer's e-bill id, the
// registration status and, for a registered customer, the counters, and shows read plus unread
// e-bills (as a badge while some are unread); tapping it pushes the e-bill screen. The row's
// loads and what they decide live in `EBillMenuItemModel`, kept for the row's identity.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelEBill/Api/EBillAnswers.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

struct VeslApiEBillProtocol;

class EBillMenuItemModel : public ObservableObject {
public:
    /// Input: the cache-bypass flag of the e-bill id call.
    using EBillIdProvider = Provider<bool, std::string>;
    using CounterProvider = Provider<std::string, EBillCounterResponse>;
    using RegistrationStatusProvider = Provider<std::string, bool>;

    /// `ebillId`: the requester's id, the input of the counters call. None: the container's
    /// client and the main queue.
    EBillMenuItemModel(std::optional<std::string> ebillId,
                       std::shared_ptr<const VeslApiEBillProtocol> api = nullptr,
                       SchedulerPtr scheduler = nullptr);
    ~EBillMenuItemModel() override;

    /// The requester's id as the row was last built with it (the hub may load it after the row
    /// came); the counters call takes it.
    std::optional<std::string> ebillId;
    const std::shared_ptr<EBillIdProvider> ebillIdProvider;
    const std::shared_ptr<CounterProvider> counterProvider;
    const std::shared_ptr<RegistrationStatusProvider> registrationStatusProvider;

    /// Read plus unread e-bills; none: "?".
    Published<std::optional<std::int64_t>> count{this, std::nullopt};
    Published<bool> showAsBadge{this, false};
    Published<bool> showCounter{this, false};

    /// The row came on screen: the chain starts again with the e-bill id (normal cache use).
    void appeared();
    /// The row was built with the requester's id; an id that comes after a registered status
    /// still starts the counters.
    void setRequesterId(std::optional<std::string> id);

private:
    void bindReactions();
    CancellableSet cancellables_;
};

struct EBillMenuItem {
    std::optional<std::string> ebillId;

    static constexpr std::string_view identifier = "ebill_menu_item";

    bool operator==(const EBillMenuItem&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
