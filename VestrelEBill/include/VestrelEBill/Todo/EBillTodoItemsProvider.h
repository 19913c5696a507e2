#pragma once
// `EBillTodoItemsProvider`: the e-bill to-dos of the home screen. For a contract with e-bills it
// loads the customer's e-bill id, the registration status and, when registered, the counters;
// from them it offers at most two to-dos: the invitation to register (dismissible for good, per
// contract) and the number of open e-bills. Everything goes back to empty at the end of a session.
#include "VestrelCore/App/Searchable.h"
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelEBill/Api/EBillAnswers.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct VeslApiEBillProtocol;
struct ToDoItem;

class EBillTodoItemsProvider final : public ObservableObject {
public:
    using ContractProvider = Provider<Void, ContractResponse>;
    /// Input: the cache-bypass flag of the e-bill id call.
    using EBillIdProvider = Provider<bool, std::string>;
    using RegistrationStatusProvider = Provider<std::string, bool>;
    using EBillCountersProvider = Provider<std::string, EBillCounterResponse>;

    /// Where the loads go and where the dismissals live: the container's profile and e-bill
    /// clients, the standard user defaults, the main queue and the clock unless given.
    struct Services {
        std::function<AnyPublisher<ContractResponse, Error>()> contract;
        std::shared_ptr<const VeslApiEBillProtocol> eBillApi;
        /// The hidden to-do ids of a contract; none: `hiddenToDosKey` in the contract's suite.
        std::function<std::vector<std::string>(const std::string& contractKey)> readHiddenToDoIds;
        std::function<void(const std::string& contractKey, std::vector<std::string>)> writeHiddenToDoIds;
        SchedulerPtr scheduler;
        std::function<double()> now;
    };

    explicit EBillTodoItemsProvider(Services services = {});
    ~EBillTodoItemsProvider() override;

    /// The one of the process, made on first use.
    static EBillTodoItemsProvider& shared();

    const std::shared_ptr<ContractProvider> contractProvider;
    const std::shared_ptr<EBillIdProvider> eBillIdProvider;
    const std::shared_ptr<RegistrationStatusProvider> registrationStatusProvider;
    const std::shared_ptr<EBillCountersProvider> eBillCountersProvider;

    Published<bool> isEBillAvailable{this, false};
    Published<std::optional<std::string>> eBillId{this, std::nullopt};
    /// None: unknown; false: not registered; true: registered.
    Published<std::optional<bool>> isRegistrationCompleted{this, std::nullopt};
    Published<std::int64_t> countOfUnpaidEBills{this, 0};

    static constexpr std::int64_t eBillIdNotFoundError = 404;
    /// The key of the hidden to-do ids, in the suite of each contract.
    static constexpr std::string_view hiddenToDosKey = "ebill.hiddenToDos";

    /// The registration to-do (empty or one), unless hidden for the loaded contract.
    SearchResults registrationToDoItems(std::optional<bool> isRegistrationCompleted) const;
    /// The unpaid to-do (empty or one) for a count of open e-bills.
    SearchResults unpaidToDoItems(std::int64_t count) const;
    /// The registration to-do, made at `timestamp` (seconds since 1970).
    static ToDoItem registrationToDo(double timestamp);
    /// The id a hidden registration to-do is kept under: the same in every language.
    static std::string registrationToDoId();
    /// Hides the registration to-do for the loaded contract; ids of other to-dos kept there
    /// before are dropped. Without a loaded contract nothing is hidden.
    void hideRegistrationToDo();

    /// The contract's key for the hidden ids; none before a contract is loaded.
    std::optional<std::string> contractKey() const;

private:
    void bindProviders();

    Services services_;
    std::function<double()> now_;
    CancellableSet cancellables_;
};

} // namespace hvk
