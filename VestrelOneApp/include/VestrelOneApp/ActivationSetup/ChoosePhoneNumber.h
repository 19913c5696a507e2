/*
 * Keeps the offered numbers, the current choice and the loading, error and navigation states as
 * published fields of one view model. Rows are plain values that hold a copy of one option.
 */
#pragma once
// The choice of the mobile number that receives the SMS code, when the back-end knows several.
#include "VestrelAuthenticationCore/Interfaces/OneAppAuthenticationProtocol.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace hvk {

class ChoosePhoneNumberViewModel : public ObservableObject {
public:
    /// Resolves `OneAppAuthenticationProtocol` from the container.
    ChoosePhoneNumberViewModel();

    std::shared_ptr<OneAppAuthenticationProtocol> authClient;
    Published<std::optional<OneAppAuthError>> error{this, std::nullopt};
    Published<bool> nextView{this, false};
    Published<std::vector<PhoneNumberOption>> phoneNumbers{this, {}};
    // A copy of the option, not an index, so replacing `phoneNumbers` does not by itself change
    // the choice.
    Published<std::optional<PhoneNumberOption>> selectedPhoneNumber{this, std::nullopt};
    // Starts true, so a new model counts as loading before `loadPhoneNumbers` is called.
    Published<bool> isLoading{this, true};
    CancellableSet cancellables;
    std::function<void()> retryAction;

    void loadPhoneNumbers();
    void confirmSelection();
    // Only replaces the stored choice; it leaves `nextView` as it is.
    void select(const PhoneNumberOption& option) { selectedPhoneNumber = option; }
};

struct OptionRow {
    PhoneNumberOption option;
    // The row has no link to the view model, so its builder must pass the current selection.
    bool isSelected = false;

    AnyView body() const;
};

struct ChoosePhoneNumberView {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
