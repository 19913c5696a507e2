/*
 * Holds the state of one account's alert screen and makes its API calls. The account type decides
 * between two parallel sets of loaders, one for plain and one for custody accounts. Giving a
 * loader its input starts a call, and the subscriptions made in the constructor carry the outputs
 * into the published fields that the screen draws. Changed alerts go through two queues, which the
 * screen hands to its sections. The subscriptions point back to this object, so they are dropped
 * first when it is destroyed.
 */
#include "VestrelAppSettings/Alerts/AccountEventsViewModel.h"

#include "VestrelAppSettings/Api/VeslApiNotificationSettingsProtocol.h"
#include "VestrelCore/Extensions/IbanChecks.h"
#include "VestrelCore/Extensions/PaymentReferenceChecks.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "foundation/KillPoint.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace {

using ApiGetter = std::function<std::shared_ptr<VeslApiNotificationSettingsProtocol>()>;

// Resolved once, on the first load of any alert screen, and shared by all of them.
std::shared_ptr<VeslApiNotificationSettingsProtocol> accountEventsContainerApi() {
    static const auto api = Container::shared().resolve<VeslApiNotificationSettingsProtocol>();
    return api;
}

// Returns a function instead of the API itself, so the container is asked at the first call and
// not when a model is built. An API that was passed in is kept alive by the closure.
ApiGetter accountEventsApiGetter(std::shared_ptr<VeslApiNotificationSettingsProtocol> given) {
    if (given)
        return [given] { return given; };
    return [] { return accountEventsContainerApi(); };
}

// Loaders and queues of a model all get their scheduler from here, so a test or caller that passes
// one in controls them together.
SchedulerPtr accountEventsScheduler(const SchedulerPtr& given) {
    return given ? given : MainQueue::scheduler();
}

// The caller names P, because it cannot be deduced from P::Processor. That also lets a plain
// lambda be passed, which converts to the processor type.
template <class P>
std::shared_ptr<P> accountEventsProvider(const SchedulerPtr& scheduler, typename P::Processor processor) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return std::make_shared<P>(configuration, std::move(processor));
}

// Same pattern for the save queues, whose processors take the account id and the body to send as
// two arguments.
template <class Q>
std::shared_ptr<Q> accountEventsQueue(const SchedulerPtr& scheduler, typename Q::Processor processor) {
    typename Q::Configuration configuration;
    configuration.scheduler = scheduler;
    return std::make_shared<Q>(configuration, std::move(processor));
}

} // namespace

// Either form is enough to count as an account number. The result drives a warning to the user and
// does not hold back the save.
bool isAccountNumberAlias(const std::string& alias) {
    return isValidPostalAccount(alias) || isValidIban(alias);
}

// The processors capture an API getter and nothing of this object, so they do not depend on the
// order in which the fields are built. The dependencies are copied from and not moved, since each
// loader and queue needs them again.
AccountEventsViewModel::AccountEventsViewModel(std::string accountId, std::string screenTitle,
                                               std::optional<AccountType> accountType,
                                               Dependencies dependencies)
    : accountAliasProvider(accountEventsProvider<AliasProvider>(
          accountEventsScheduler(dependencies.scheduler),
          [api = accountEventsApiGetter(dependencies.api)](const std::string& id) {
              return api()->getAccountAlias(id);
          }))
    , custodyAccountAliasProvider(accountEventsProvider<AliasProvider>(
          accountEventsScheduler(dependencies.scheduler),
          [api = accountEventsApiGetter(dependencies.api)](const std::string& id) {
              return api()->getCustodyAccountAlias(id);
          }))
    , updateAccountAliasProvider(accountEventsProvider<UpdateAliasProvider>(
          accountEventsScheduler(dependencies.scheduler),
          [api = accountEventsApiGetter(dependencies.api)](const std::pair<std::string, std::string>& input) {
              // The pair is the account id first and the alias second, in the order saveAlias
              // builds it. Both are strings, so the compiler would not notice a swap.
              return api()->updateAccountAlias(input.first, input.second);
          }))
    , updateCustodyAccountAliasProvider(accountEventsProvider<UpdateAliasProvider>(
          accountEventsScheduler(dependencies.scheduler),
          [api = accountEventsApiGetter(dependencies.api)](const std::pair<std::string, std::string>& input) {
              return api()->updateCustodyAccountAlias(input.first, input.second);
          }))
    , accountSettingsProvider(accountEventsProvider<AccountSettingsProvider>(
          accountEventsScheduler(dependencies.scheduler),
          [api = accountEventsApiGetter(dependencies.api)](const std::string& id) {
              return api()->getAccountNotificationSettings(id);
          }))
    , custodyAccountSettingsProvider(accountEventsProvider<CustodyAccountSettingsProvider>(
          accountEventsScheduler(dependencies.scheduler),
          [api = accountEventsApiGetter(dependencies.api)](const std::string& id) {
              return api()->getCustodyAccountSettings(id);
          }))
    , updateAccountSettingsProvider(accountEventsQueue<UpdateAccountSettingsQueue>(
          accountEventsScheduler(dependencies.scheduler),
          [api = accountEventsApiGetter(dependencies.api)](const std::string& id,
                                                           const AccountNotificationSetting& setting) {
              killPoint("alert.saving");
              return api()->updateAccountNotificationSetting(id, setting);
          }))
    , updateCustodyAccountSettingsProvider(accountEventsQueue<UpdateCustodyAccountSettingsQueue>(
          accountEventsScheduler(dependencies.scheduler),
          [api = accountEventsApiGetter(dependencies.api)](const std::string& id,
                                                           const CustodyAccountSettingsRequestBody& body) {
              return api()->updateCustodyAccountSettings(id, body);
          }))
    , notificationChannelsProvider(accountEventsProvider<NotificationChannelsProvider>(
          accountEventsScheduler(dependencies.scheduler),
          [api = accountEventsApiGetter(dependencies.api)](const Void&) {
              return api()->getNotificationChannels();
          }))
    , id(std::move(accountId))
    , title(std::move(screenTitle))
    , type(accountType) {
    // Subscribing comes after all fields are built. The sinks write to those fields, so one that
    // is called during the subscription already finds them in place.
    observeAccountAlias();
    observeCustodyAccountAlias();
    observeAccountSettings();
    observeCustodyAccountSettings();
    observeNotificationChannels();
}

AccountEventsViewModel::~AccountEventsViewModel() {
    // Nothing may reach this object once its fields start to go.
    cancellables.clear();
}

bool AccountEventsViewModel::isCustody() const {
    // Without a type the account is treated as a plain one. The hvk:: prefix is needed, because
    // this method's name hides the free function it calls.
    return type && hvk::isCustody(*type);
}

void AccountEventsViewModel::load() {
    // A route with an empty "id" names no account: nothing goes to "accounts//...".
    if (id.empty())
        return;
    if (isCustody()) {
        // The old answer is cleared before the new request, which takes the alert sections off the
        // screen. They send what is unsaved and are later built anew from the fresh answer; if
        // they stayed, they would keep their old state. The alias is not cleared, so its field
        // keeps its text until the answer comes.
        custodyAccountSettingsProvider->output = std::nullopt;
        custodyAccountAliasProvider->input = std::optional<std::string>(id);
        custodyAccountSettingsProvider->input = std::optional<std::string>(id);
    } else {
        // The same order as for custody accounts: clear the old settings first, then ask for alias
        // and settings.
        accountSettingsProvider->output = std::nullopt;
        accountAliasProvider->input = std::optional<std::string>(id);
        accountSettingsProvider->input = std::optional<std::string>(id);
    }
    // Channels do not depend on the account, so they are asked for in both cases.
    notificationChannelsProvider->reload(false);
}

void AccountEventsViewModel::saveAlias() {
    const std::string text = alias.value();
    // Both flags are set before the check of the id, so the banners follow the text even when
    // there is no account to save to. They inform the user and do not stop the call: an empty text
    // is sent as well.
    emptyAlias = text.empty();
    invalidAlias = isAccountNumberAlias(text);
    if (id.empty())
        return;
    // For the account "42" and the text "Rent" the input is {"42", "Rent"}. It goes to one of the
    // two loaders, which makes the call.
    auto input = std::optional<std::pair<std::string, std::string>>(std::pair{id, text});
    if (isCustody())
        updateCustodyAccountAliasProvider->input = std::move(input);
    else
        updateAccountAliasProvider->input = std::move(input);
}

// Shared by both alias loaders. The answer replaces what the field shows, and an account without
// an alias raises the banner that asks for one. The warning about account numbers is left as it
// was, since it concerns text the user entered.
void AccountEventsViewModel::applyAlias(const std::string& text) {
    alias = text;
    emptyAlias = text.empty();
}

// The sink holds a plain pointer to this object, which is why the destructor clears the
// subscriptions. An empty output is skipped so that it does not wipe the text in the field.
void AccountEventsViewModel::observeAccountAlias() {
    accountAliasProvider->output.publisher()
        .sink([this](const std::optional<AliasResponse>& response) {
            if (response)
                applyAlias(response->alias);
        })
        .store(cancellables);
}

// The custody counterpart; load gives input to one of the two alias loaders, so they do not
// compete for the field.
void AccountEventsViewModel::observeCustodyAccountAlias() {
    custodyAccountAliasProvider->output.publisher()
        .sink([this](const std::optional<AliasResponse>& response) {
            if (response)
                applyAlias(response->alias);
        })
        .store(cancellables);
}

void AccountEventsViewModel::observeNotificationChannels() {
    notificationChannelsProvider->output.publisher()
        .sink([this](const std::optional<NotificationsChannelResponse>& response) {
            // Until there is an answer the flag stays as it is, so no banner appears while
            // loading.
            if (!response)
                return;
            const auto& channels = response->channelSettings;
            // An answer without channels counts as all disabled, because none_of is true for an
            // empty list. Two disabled channels also give true, while one enabled among them gives
            // false.
            areAllChannelsDisabled = std::none_of(channels.begin(), channels.end(),
                                                  [](const ChannelSetting& c) { return c.enabled; });
        })
        .store(cancellables);
}

// Passes on empty outputs too, unlike the alias. This is how the clearing in load reaches the
// screen and removes the sections.
void AccountEventsViewModel::observeAccountSettings() {
    accountSettingsProvider->output.publisher()
        .sink([this](const std::optional<AccountNotificationSettings>& settings) {
            accountNotificationSettings = settings;
        })
        .store(cancellables);
}

// Empty outputs matter here for the same reason: a reload has to remove the buy and sell rows
// before new ones are built.
void AccountEventsViewModel::observeCustodyAccountSettings() {
    custodyAccountSettingsProvider->output.publisher()
        .sink([this](const std::optional<CustodyAccountSettingsResponse>& settings) {
            custodyAccountNotificationSettings = settings;
        })
        .store(cancellables);
}

} // namespace hvk
