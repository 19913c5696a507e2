/*
 * Shows the e-bill row of a menu with a counter of bills and opens the e-bill screen from it. The
 * row's model runs a chain of its own: appearing loads the e-bill id, the id loads the
 * registration status, and a completed registration loads the counters. The view turns the model's
 * count and flags into a badge, a plain number or nothing. It also shares EBillViewModel with the
 * flow, whose loading state it shows and whose account and route fields it resets.
 */
#include "VestrelEBill/MenuItem/EBillMenuItem.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/HttpStatusCode.h"
#include "VestrelEBill/Api/VeslApiEBillProtocol.h"
#include "VestrelEBill/EBillModule.h"
#include "VestrelEBill/Flow/EBillViewModel.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <functional>
#include <utility>

namespace hvk {

namespace {

// None stands for no failure as well as for one that is no APIError, so the comparisons below
// match real server answers only.
std::optional<std::int64_t> ebillRowStatus(const std::optional<Error>& error) {
    if (!error)
        return std::nullopt;
    if (const auto* apiError = error->as<APIError>())
        return apiError->status;
    return std::nullopt;
}

/// Resolved on the first load of any row and kept for the process.
std::shared_ptr<const VeslApiEBillProtocol> ebillRowClient() {
    // The static is initialised on the first call, so the container has to be set up before the
    // first load but not before the first row is built.
    static const std::shared_ptr<const VeslApiEBillProtocol> client =
        Container::shared().resolve<VeslApiEBillProtocol>();
    return client;
}

template <class P> typename P::Configuration ebillRowConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

} // namespace

// An api passed in is used for the three loaders; without it the shared client is looked up when a
// load runs, not here. The loaders capture api and not this, so they do not depend on the life of
// the row.
EBillMenuItemModel::EBillMenuItemModel(std::optional<std::string> id,
                                       std::shared_ptr<const VeslApiEBillProtocol> api,
                                       SchedulerPtr scheduler)
    : ebillId(std::move(id))
    , ebillIdProvider(std::make_shared<EBillIdProvider>(
          ebillRowConfiguration<EBillIdProvider>(scheduler ? scheduler : MainQueue::scheduler()),
          [api](const bool& reload) {
              return (api ? api : ebillRowClient())
                  ->getEBillId(reload)
                  .map([](const EBillIdResponse& answer) { return answer.ebillId; });
          }))
    , counterProvider(std::make_shared<CounterProvider>(
          ebillRowConfiguration<CounterProvider>(scheduler ? scheduler : MainQueue::scheduler()),
          [api](const std::string& ebillId) {
              return (api ? api : ebillRowClient())->getEBillCounters(ebillId);
          }))
    , registrationStatusProvider(std::make_shared<RegistrationStatusProvider>(
          ebillRowConfiguration<RegistrationStatusProvider>(scheduler ? scheduler : MainQueue::scheduler()),
          [api](const std::string& ebillId) {
              return (api ? api : ebillRowClient())
                  ->getRegistrationStatus(ebillId)
                  .map([](const RegistrationStatusResponse& answer) {
                      return answer.isRegistrationCompleted;
                  });
          })) {
    // Comes last because the reactions subscribe to the providers made above.
    bindReactions();
}

// The reactions hold a raw this; they are dropped before the providers and published fields they
// use go away.
EBillMenuItemModel::~EBillMenuItemModel() {
    cancellables_.clear();
}

// Starts the chain. The value false is the reload argument and at the same time marks the first
// attempt, which the handling of a 500 in bindReactions checks before it tries again.
void EBillMenuItemModel::appeared() {
    ebillIdProvider->input = false;
}

// Runs on each render, so an unchanged id has to end here without a new load.
void EBillMenuItemModel::setRequesterId(std::optional<std::string> id) {
    if (id == ebillId)
        return;
    // Late means that the row had no id before and has one now. If the registration was already
    // confirmed, the counter load was given no id at that time, so it is started here. A change
    // from one id to another is only stored for the next load.
    const bool late = !ebillId && id;
    ebillId = std::move(id);
    if (late && registrationStatusProvider->output.value() == std::optional<bool>(true))
        counterProvider->input = ebillId;
}

// Connects the chain. Errors have handlers of their own, as a failed load may mean a hidden
// counter, a second attempt or a counter without a number.
void EBillMenuItemModel::bindReactions() {
    ebillIdProvider->output.publisher()
        .sink([this](const std::optional<std::string>& id) {
            if (!id)
                showCounter = false;
            else
                registrationStatusProvider->input = *id;
        })
        .store(cancellables_);
    registrationStatusProvider->output.publisher()
        .sink([this](const std::optional<bool>& registered) {
            if (!registered)
                return;
            // The counter is asked with the id given to the row, not with the one ebillIdProvider
            // found. It may still be missing here, and setRequesterId then catches up.
            if (*registered)
                counterProvider->input = ebillId;
            else
                showCounter = false;
        })
        .store(cancellables_);
    counterProvider->output.publisher()
        .sink([this](const std::optional<EBillCounterResponse>& counters) {
            if (!counters)
                return;
            // Three read and two unread bills give 5 as a badge; five read and none unread give 5
            // as plain text. showCounter is set last, so the number and its style are ready when
            // the counter appears.
            count = counters->numberOfReadEBills + counters->numberOfUnreadEBills;
            showAsBadge = counters->numberOfUnreadEBills > 0;
            showCounter = true;
        })
        .store(cancellables_);
    registrationStatusProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            // A 500 on the status is answered with one new attempt that reloads the id. The input
            // is true from then on, so a second 500 fails this test and the two loads cannot chase
            // each other. The next appearance sets it back to false.
            if (ebillRowStatus(error) == std::optional<std::int64_t>(500) &&
                ebillIdProvider->input.value() == std::optional<bool>(false)) {
                showCounter = false;
                ebillIdProvider->input = true;
            }
        })
        .store(cancellables_);
    ebillIdProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            // Without an e-bill id there is nothing to count. Other failures of this load leave
            // the counter as it was.
            if (const auto status = ebillRowStatus(error); status && HttpStatusCode::isNotFound(*status))
                showCounter = false;
        })
        .store(cancellables_);
    counterProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            // A 412 leaves the row unchanged. Any other failure shows the counter with the last
            // count, or with a question mark if there has been none.
            if (!error || ebillRowStatus(error) == std::optional<std::int64_t>(412))
                return;
            showCounter = true;
        })
        .store(cancellables_);
}

// Renders the row from two models: its own for the counter and the shared one for the state of the
// flow.
AnyView EBillMenuItem::body(ViewContext& cx) const {
    auto& appCore = cx.environmentObject<AppCore>();
    auto& shared = cx.environmentObject<EBillViewModel>();
    const auto sharedModel = cx.environmentValues().object<EBillViewModel>();
    const auto model = cx.stateObject([id = ebillId] { return std::make_shared<EBillMenuItemModel>(id); });
    // A model kept from an earlier render still holds the id of that time, so the present one is
    // passed on before anything is read from it.
    model->setRequesterId(ebillId);
    cx.observedObject(model);
    // Observed separately because the loading state read below belongs to the provider and not to
    // the model.
    cx.observedObject(model->counterProvider);
    auto& linkActive = cx.state<bool>(false);

    AnyView counter;
    // Loading goes before the count, so an old number is not shown while a new one is on its way.
    if (model->counterProvider->isLoading.value()) {
        counter = ProgressView()
                      .accessibilityLabel(L10n::generic_loading_voice())
                      .accessibilityIdentifier("ebill_menu_item_counter_loading");
    } else if (model->showCounter.value()) {
        const auto& value = model->count.value();
        auto text = Text(value ? std::to_string(*value) : std::string("?"));
        if (model->showAsBadge.value())
            counter = text.font(Typography::bodyRegularS())
                          .foregroundColor(ColorAssets::backgroundSurface())
                          .padding(Edges::all, 8)
                          .background(Circle().fill(ColorAssets::standardAccent500()))
                          .accessibilityIdentifier("ebill_menu_item_badge");
        else
            counter = text.foregroundColor(ColorAssets::typographyTextSecondary())
                          .accessibilityIdentifier("ebill_menu_item_count");
    }
    // This indicator stands for the shared flow and is independent of the one in the counter's
    // place.
    AnyView icon = shared.isLoading.value() ? ProgressView() : AnyView();
    auto label =
        HStack({.alignment = VAlign::center}, {icon, Text(L10n::ebill_module_title()), Spacer(), counter})
            .foregroundColor(ColorAssets::typographyText());
    // The e-bill screen is prepared once per push: a render of the row while the screen is
    // shown builds it again without starting the flow again.
    const auto prepared = cx.state<std::shared_ptr<bool>>(std::make_shared<bool>(false)).get();
    const auto isActive = linkActive.binding();
    // Wraps the state of the link so that leaving the screen also clears the mark; the next push
    // then counts as a first one and starts the flow again.
    auto binding = Binding<bool>([isActive] { return isActive.get(); },
                                 [isActive, prepared](bool value) {
                                     if (!value)
                                         *prepared = false;
                                     isActive.set(value);
                                 });
    auto link = NavigationLink(
        binding,
        [prepared] {
            // The mark is read before it is set: the first build after a push passes empty data,
            // and later ones pass AlreadyShown.
            const std::any data = *prepared ? std::any(EBillModule::AlreadyShown{}) : std::any();
            *prepared = true;
            return drillDownContext(AppCore::shared()
                                        .view(DataURL::EBill::main(), data)
                                        .navigationTitle(L10n::ebill_module_title())
                                        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_),
                                    DrillDownContext::details);
        },
        label);

    // The handlers below outlive this call, so they hold the models weakly and do nothing once
    // these are gone.
    std::weak_ptr<EBillMenuItemModel> weakModel = model;
    std::weak_ptr<EBillViewModel> weakShared = sharedModel;
    (void)appCore;
    return link
        .onAppear([weakModel, weakShared] {
            // With the row back in view the account selection is over. The flags are cleared
            // because evaluateEBillStatus returns early while accountsLinkActive is set, and
            // openPortalOrAccountSelection while showAccountsMenuItem is.
            if (auto flow = weakShared.lock()) {
                flow->showAccountsMenuItem = false;
                flow->accountsLinkActive = false;
            }
            if (auto self = weakModel.lock())
                self->appeared();
        })
        .onReceive(AppCore::shared().authenticationState.publisher(),
                   std::function<void(const AuthState&)>([weakShared](const AuthState& state) {
                       // When the session ends, a registration or sign-on screen held in the
                       // shared route must not stay open.
                       if (state == AuthState(AuthState::notAuthenticated{}))
                           if (auto flow = weakShared.lock())
                               flow->route = std::nullopt;
                   }))
        .accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
