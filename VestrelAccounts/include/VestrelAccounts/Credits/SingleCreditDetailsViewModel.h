#pragma once
// `SingleCreditDetailsViewModel`: the details of one credit position or mortgage tranche: its
// product data from what it is given, its interest conditions (loaded for private and
// current-account credits, from the tranche for a mortgage) and its amortisation conditions
// (loaded), each load with its own error. Loads run each time the screen's list appears.
#include "VestrelAccounts/Credits/CreditModels.h"
#include "VestrelAccounts/Credits/CreditsLoading.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelCore/Loading/Provider.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

/// A credit call left unsent because an id its path needs is missing.
struct MissingCreditIdError {
    std::string description() const { return "A credit id the request needs is missing"; }
};

class SingleCreditDetailsViewModel : public ObservableObject {
public:
    using CreditPositionDetailsProvider =
        Provider<CreditPositionDetailParameters, CreditPositionDetailResponse>;
    using CreditAmortisationConditionsProvider =
        Provider<CreditAmortisationConditionsParameters, CreditAmortisationConditionsResponse>;

    SingleCreditDetailsViewModel(
        BaseCredit baseCreditInfo, std::string accountOwnerId, std::optional<std::vector<Account>> accounts,
        std::optional<MortgagePositionsWithTranchesData> mortgagePositionsWithTranchesData,
        CreditsLoading loading = CreditsLoading::live());
    ~SingleCreditDetailsViewModel() override;

    Published<BaseCredit> baseCreditInfo;
    Published<std::string> accountOwnerId;
    Published<std::optional<std::vector<Account>>> accounts;
    Published<std::optional<Error>> creditPositionDetailsError{this, std::nullopt};
    Published<std::optional<Error>> creditAmortisationConditionsError{this, std::nullopt};
    Published<std::optional<std::string>> interestRatePeriodicity{this, std::nullopt};
    Published<std::optional<Date>> interestRateDueDate{this, std::nullopt};
    Published<std::optional<std::vector<InterestRate>>> interestRates{this, std::nullopt};
    Published<std::optional<MortgagePositionsWithTranchesData>> mortgagePositionsWithTranchesData;
    Published<std::optional<std::vector<CreditAmortisationCondition>>> amortisationConditions{this,
                                                                                              std::nullopt};
    /// True while either load runs.
    Published<bool> isLoading{this, false};

    CancellableSet cancellables;
    std::shared_ptr<CreditPositionDetailsProvider> creditPositionDetailsProvider;
    std::shared_ptr<CreditAmortisationConditionsProvider> creditAmortisationConditionsProvider;

    CreditPositionDetailParameters creditPositionDetailParameters() const;
    CreditAmortisationConditionsParameters amortisationConditionsParameters() const;
    bool isMortgage() const;
    bool isCurrentAccountCredit() const;
    bool isPrivateOrCurrentAccountCredit() const;
    /// Mortgage: the tranche's description; otherwise the product description.
    std::optional<std::string> productName() const;
    /// A mortgage tranche's amount as currency text.
    std::optional<std::string> trancheBalance() const;
    /// The IBAN of the account of `accountNumber()` among `accounts`.
    std::optional<std::string> iban() const;
    /// Mortgage: the position's number from the tranche data; otherwise the credit's.
    std::optional<std::string> accountNumber() const;
    bool hidesInterestConditions() const;
    bool hidesAmortisationConditions() const;
    /// None for a current-account credit; mortgage: the tranche condition's; otherwise the credit's.
    std::optional<std::string> termOfMaturity() const;
    std::optional<std::string> mortgageDueDate() const;
    std::optional<std::string> mortgageInterestPeriodicity() const;
    /// "+1.50 %" and the like.
    std::optional<std::string> mortgageAnnualInterestRate() const;

    /// Private and current-account credits load the position detail and the amortisation
    /// conditions, mortgages only the amortisation conditions, other credits nothing.
    void loadData();
    /// The IBAN of the first account whose number is exactly `accountNumber`.
    std::optional<std::string> iban(const std::optional<std::string>& accountNumber) const;

private:
    void observeCreditPositionDetails();
    void observeAmortisationConditions();
    void observeLoading();

    std::shared_ptr<SingleCreditDetailsViewModel*> lifetime_;
};

/// Every word with its first letter in upper case and the others in lower case.
std::string capitalized(const std::string& text);

} // namespace hvk
