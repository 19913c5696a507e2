#pragma once
// What the wizard screen's pieces share: the bindings to the view model and the parts of the
// form that the screen places in its list.
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "reactive/Published.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>
#include <vector>

namespace hvk {

class NavigationModel;

namespace payment_wizard {

using Model = PaymentWizardViewModel;

/// A two-way binding to a published property of the view model.
template <class T> Binding<T> bind(const std::shared_ptr<Model>& model, Published<T> Model::*member) {
    return Binding<T>([model, member] { return ((*model).*member).get(); },
                      [model, member](T value) { (*model).*member = std::move(value); });
}

/// What the section builders read of the screen.
struct Screen {
    std::shared_ptr<Model> viewModel;
    std::shared_ptr<NavigationModel> navigationModel;
    Binding<bool> recipientNoteFieldFocused;
    double noteInputFieldsMinimumHeight = 30;
    double executionSectionPadding = 2;
    double executionPickerPadding = 5;
};

// The form sections, in the order the screen places them.
/// The debit and the credit account's sections in the contract's order, each by its role: the
/// contract's answer that comes after the wizard opened moves them, and a row tapped then still opens.
std::vector<std::pair<std::string, AnyView>> accountSections(const Screen& screen);
AnyView amountSection(const Screen& screen);
AnyView executionSection(const Screen& screen);
/// The pause of an existing standing order.
AnyView standingOrderPauseSection(const Screen& screen);
AnyView instantPaymentSection(const Screen& screen);
AnyView expressPaymentSection(const Screen& screen);
AnyView bankChargesSection(const Screen& screen);
AnyView noteSection(const Screen& screen);

// The two banner groups.
AnyView topBannerGroup(const Screen& screen, Binding<bool> isNonEditableBannerPresented,
                       Binding<bool> isTrevimaxBannerPresented);
AnyView bottomBannerGroup(const Screen& screen);

/// The accounts grouped by owner: one group per owner in the order of the owner's first
/// account, the accounts in their order.
std::vector<Model::Accounts> groupedByOwner(const Model::Accounts& accounts);

} // namespace payment_wizard
} // namespace hvk
