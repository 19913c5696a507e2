/*
 * Supplies the e-bill to-do entries: an invitation to register, or the number of unpaid bills. The
 * loads form a chain through published fields: the contract tells whether e-bill is available,
 * which asks for the e-bill id, the id asks for the registration status, and a completed
 * registration asks for the counters. A new contract output therefore sets off the rest. Two
 * builder methods turn the registration state and the count into search results, and a list of
 * hidden ids stored per contract keeps a dismissed invitation away.
 */
#include "VestrelEBill/Todo/EBillTodoItemsProvider.h"

#include "VestrelCore/App/ToDoItem.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/HttpStatusCode.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/Storage/UnsecureLocalStore.h"
#include "VestrelEBill/Api/VeslApiEBillProtocol.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "foundation/Date.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace {

// Gives the status of an APIError. The result is empty both without an error and for an error of
// another type, so callers cannot tell these two apart.
std::optional<std::int64_t> ebillTodoStatus(const std::optional<Error>& error) {
    if (!error)
        return std::nullopt;
    if (const auto* apiError = error->as<APIError>())
        return apiError->status;
    return std::nullopt;
}

template <class P> typename P::Configuration ebillTodoConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

// Fills in the services the caller left out and keeps the given ones. An absent eBillApi stays
// absent on purpose: ebillTodoClient looks it up at each load.
EBillTodoItemsProvider::Services completedEBillTodoServices(EBillTodoItemsProvider::Services services) {
    if (!services.contract)
        services.contract = [] {
            // Resolved inside the lambda, so the container needs the client when the contract is
            // loaded, not when the provider is built.
            return Container::shared().resolve<VeslApiProfileProtocol>()->getContract();
        };
    if (!services.readHiddenToDoIds)
        services.readHiddenToDoIds = [](const std::string& contractKey) {
            UnsecureLocalStore<std::vector<std::string>> store(
                std::string(EBillTodoItemsProvider::hiddenToDosKey), userDefaults(contractKey));
            return store.value().value_or(std::vector<std::string>{});
        };
    if (!services.writeHiddenToDoIds)
        services.writeHiddenToDoIds = [](const std::string& contractKey, std::vector<std::string> ids) {
            UnsecureLocalStore<std::vector<std::string>> store(
                std::string(EBillTodoItemsProvider::hiddenToDosKey), userDefaults(contractKey));
            // An empty list is stored as no value at all; the reader above turns that back into an
            // empty list.
            store.setValue(ids.empty() ? std::nullopt
                                       : std::optional<std::vector<std::string>>(std::move(ids)));
        };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    if (!services.now)
        services.now = [] { return Date::now().timeIntervalSince1970(); };
    return services;
}

/// The e-bill client: the given one, else the container's at every load.
std::shared_ptr<const VeslApiEBillProtocol>
ebillTodoClient(const std::shared_ptr<const VeslApiEBillProtocol>& given) {
    return given ? given : Container::shared().resolve<VeslApiEBillProtocol>();
}

} // namespace

// Members are initialised in the order of their declaration, whatever the order written here.
// contractProvider must stay declared before the other providers, since its initialiser completes
// the services they read. services_ must come after all of them, because it moves the services
// away, and before now_, which reads from it.
EBillTodoItemsProvider::EBillTodoItemsProvider(Services services)
    // The first loader completes the services that the later ones read.
    : contractProvider([&] {
        services = completedEBillTodoServices(std::move(services));
        return std::make_shared<ContractProvider>(
            ebillTodoConfiguration<ContractProvider>(services.scheduler),
            [contract = services.contract](const Void&) { return contract(); });
    }())
    , eBillIdProvider(std::make_shared<EBillIdProvider>(
          ebillTodoConfiguration<EBillIdProvider>(services.scheduler),
          [api = services.eBillApi](const bool& reload) {
              return ebillTodoClient(api)->getEBillId(reload).map(
                  [](const EBillIdResponse& answer) { return answer.ebillId; });
          }))
    , registrationStatusProvider(std::make_shared<RegistrationStatusProvider>(
          ebillTodoConfiguration<RegistrationStatusProvider>(services.scheduler),
          [api = services.eBillApi](const std::string& id) {
              return ebillTodoClient(api)->getRegistrationStatus(id).map(
                  [](const RegistrationStatusResponse& answer) { return answer.isRegistrationCompleted; });
          }))
    , eBillCountersProvider(std::make_shared<EBillCountersProvider>(
          ebillTodoConfiguration<EBillCountersProvider>(services.scheduler),
          [api = services.eBillApi](const std::string& id) {
              return ebillTodoClient(api)->getEBillCounters(id);
          }))
    , services_(std::move(services))
    , now_(services_.now) {
    bindProviders();
}

EBillTodoItemsProvider::~EBillTodoItemsProvider() {
    // The sinks capture a bare this with no lifetime check, so they have to end before the fields
    // they write to are destroyed.
    cancellables_.clear();
}

EBillTodoItemsProvider& EBillTodoItemsProvider::shared() {
    static EBillTodoItemsProvider provider;
    return provider;
}

void EBillTodoItemsProvider::bindProviders() {
    contractProvider->output.publisher()
        .sink([this](const std::optional<ContractResponse>& contract) {
            isEBillAvailable = contract && contract->profileParameters.paynetEnabled;
        })
        .store(cancellables_);
    isEBillAvailable.publisher()
        .sink([this](bool available) {
            // The input of this provider is the reload argument of getEBillId, so false starts an
            // ordinary load and does not switch anything off. When e-bill is not available the
            // input is left alone.
            if (available)
                eBillIdProvider->input = false;
        })
        .store(cancellables_);
    eBillIdProvider->output.publisher()
        .sink([this](const std::optional<std::string>& id) { eBillId = id; })
        .store(cancellables_);
    // An empty id is passed on as well, which clears the input of the status provider.
    eBillId.publisher()
        .sink([this](const std::optional<std::string>& id) { registrationStatusProvider->input = id; })
        .store(cancellables_);
    registrationStatusProvider->output.publisher()
        .sink([this](const std::optional<bool>& completed) { isRegistrationCompleted = completed; })
        .store(cancellables_);
    isRegistrationCompleted.publisher()
        .sink([this](const std::optional<bool>& completed) {
            // Only a definite true asks for the counters; false and unknown do not. The id is read
            // here from the field that led to this status.
            if (completed == std::optional<bool>(true))
                eBillCountersProvider->input = eBillId.value();
        })
        .store(cancellables_);
    eBillCountersProvider->output.publisher()
        .sink([this](const std::optional<EBillCounterResponse>& counters) {
            // Read and unread bills both count: 2 read and 3 unread give 5. Missing counters give
            // 0, which removes the entry.
            countOfUnpaidEBills =
                counters ? counters->numberOfReadEBills + counters->numberOfUnreadEBills : 0;
        })
        .store(cancellables_);
    eBillIdProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            const auto status = ebillTodoStatus(error);
            // A not-found answer for the id is taken as "not registered" and yields false, the one
            // value that lets the invitation appear. Other failures, and an empty error, leave the
            // state unknown, so nobody is invited to register because of a network fault.
            isRegistrationCompleted =
                status && HttpStatusCode::isNotFound(*status) ? std::optional<bool>(false) : std::nullopt;
        })
        .store(cancellables_);
    registrationStatusProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            if (ebillTodoStatus(error) != std::optional<std::int64_t>(500))
                return;
            // A 500 for the status makes the id load once more, this time with reload set. The
            // input is then true, so a second 500 fails this test and the two providers cannot
            // keep triggering each other.
            if (eBillIdProvider->input.value() == std::optional<bool>(false))
                eBillIdProvider->input = true;
        })
        .store(cancellables_);
}

// The key under which hidden ids are stored. It is empty while no contract is loaded or its
// identification is blank, and callers then leave the store untouched.
std::optional<std::string> EBillTodoItemsProvider::contractKey() const {
    const auto& contract = contractProvider->output.value();
    if (!contract || contract->contractIdentification.empty())
        return std::nullopt;
    return contract->contractIdentification;
}

std::string EBillTodoItemsProvider::registrationToDoId() {
    // The title's key, not its text: a change of language must not bring a dismissed to-do back.
    return "EBill//ebillebill_module_todos_not_registered_title";
}

ToDoItem EBillTodoItemsProvider::registrationToDo(double timestamp) {
    return ToDoItem{.icon = "Icons/TransactionType/eBill/Outlined-30",
                    .title = L10n::ebill_module_todos_not_registered_title(),
                    .description = L10n::ebill_module_todos_not_registered_text(),
                    .rank = ToDoItem::Rank::high,
                    .timestamp = timestamp,
                    .action = urlFromStaticString("//ebill"),
                    .numUpdates = std::nullopt,
                    .flagged = false,
                    .provider = "EBill",
                    .dismissible = true};
}

// Also tidies the stored list while deciding. With a stored {"x", registration id}, kept is
// {registration id}; it differs, is written back, and nothing is shown. With {"x"} alone, kept is
// empty, the list is cleared, and the registration state decides.
SearchResults EBillTodoItemsProvider::registrationToDoItems(std::optional<bool> completed) const {
    const auto key = contractKey();
    if (key) {
        auto hidden = services_.readHiddenToDoIds(*key);
        const bool isHidden = std::ranges::find(hidden, registrationToDoId()) != hidden.end();
        // A dismissal is for good, also after a registration and a later deregistration; only
        // ids that are not the registration to-do's go.
        std::vector<std::string> kept;
        if (isHidden)
            kept.push_back(registrationToDoId());
        // Writes only on a difference, so repeated calls with a tidy list do not touch the store.
        if (kept != hidden)
            services_.writeHiddenToDoIds(*key, kept);
        if (!kept.empty())
            return {};
    }
    // An unknown state is not the same as false: as long as the status is empty, no invitation is
    // shown.
    if (completed != std::optional<bool>(false))
        return {};
    return {registrationToDo(now_()).searchResult()};
}

SearchResults EBillTodoItemsProvider::unpaidToDoItems(std::int64_t count) const {
    if (count < 1)
        return {};
    // Starts from the invitation to share its icon, rank, link and provider name, then overwrites
    // what differs.
    auto item = registrationToDo(now_());
    item.title = count == 1 ? L10n::ebill_module_todos_unpaid_single_ebill(1)
                            : L10n::ebill_module_todos_unpaid_ebill(count);
    item.description = std::nullopt;
    item.numUpdates = count;
    // The user cannot dismiss this entry; it goes when the count falls below 1.
    item.dismissible = false;
    return {item.searchResult()};
}

void EBillTodoItemsProvider::hideRegistrationToDo() {
    // Replaces the whole list with this one id, the same list registrationToDoItems would keep.
    // Without a contract key nothing is stored.
    if (const auto key = contractKey())
        services_.writeHiddenToDoIds(*key, {registrationToDoId()});
}

} // namespace hvk
