#pragma once
// The first screen of a new payment: the customer's earlier recipients, loaded once and searched
// in memory while the user types (nothing typed goes to the server), whether the text starts
// like a Swiss or a foreign IBAN, and the IBAN grouping of the search field.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/UI/CursorPositionCalculator.h"
#include "VestrelCore/UI/TextChange.h"
#include "VestrelPayments/Models/Bodies/Recipients.h"
#include "VestrelPayments/Recipients/RecipientLoaders.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class SearchRecipientViewModel : public ObservableObject, public CursorPositionCalculator {
public:
    using RecipientsProvider = Provider<RecipientsRequestBody, RecipientsResponse>;

    explicit SearchRecipientViewModel(RecipientLoaders loaders = {});
    ~SearchRecipientViewModel() override;

    /// The field's text as shown, grouping blanks included.
    Published<std::string> searchQuery{this, ""};
    Published<std::shared_ptr<RecipientsProvider>> recipientsProvider;
    /// The hits of the last query of at least 3 characters.
    Published<std::optional<std::vector<Recipient>>> searchedRecipients{this, std::nullopt};
    Published<std::optional<std::vector<Recipient>>> recipients{this, std::nullopt};
    Published<bool> showRecipientsError{this, false};
    CancellableSet cancellables;

    /// The domestic, orange-slip and international recipients, nothing else asked.
    static RecipientsRequestBody recentRecipientsRequest();
    /// Loads unless a non-empty list is held.
    void loadRecipientsIfNeeded(const RecipientsRequestBody& body);
    bool isDomesticIbanInput() const;
    bool isInternationalIbanInput() const;
    /// The search field's edit hook: the text to show and the caret (UTF-16 units).
    TextChangeResult formatSearchInput(const std::string& text, NSRange range, const std::string& replacement,
                                       bool isPaste) const;

    /// The recipients, in order, whose account, address name or beneficiary name contains the
    /// query, letter case ignored (accents count; composed and decomposed letters are equal).
    /// Accounts compare without their spaces: the field groups a typed IBAN in fours, the
    /// back-end keeps it in one piece (and a grouped stored one is found by the plain form).
    static std::vector<Recipient> filterRecipients(const std::vector<Recipient>& recipients, std::string_view query);

    /// The texts a recipient is found by, composed and upper-cased once per loaded list; the
    /// account without its spaces.
    struct SearchText {
        std::optional<std::string> accountNumber;
        std::optional<std::string> addressName;
        std::optional<std::string> beneficiaryName;
    };
    static SearchText searchText(const Recipient& recipient);
    static std::vector<Recipient> filterRecipients(const std::vector<Recipient>& recipients,
                                                   const std::vector<SearchText>& texts,
                                                   std::string_view query);

private:
    std::vector<SearchText> searchTexts_;
};

} // namespace hvk
