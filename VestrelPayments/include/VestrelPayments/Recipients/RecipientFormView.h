#pragma once
// `RecipientFormView`: the screen on which the recipient of a payment is entered or checked
// (account and reference, the beneficiary's bank, name and address) before the wizard of its
// kind takes it over. Its parts read the form's view models from the environment:
// `RecipientFormBeneficiaryAccountView`, `RecipientFormBankView`, `RecipientFormAddressView`
// and the country row `RecipientAddressCountryItem`.
#include "VestrelPayments/CountryPicker/CountryPicker.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <memory>
#include <optional>

namespace hvk {

class RecipientFormViewModel;

struct RecipientFormView {
    std::shared_ptr<RecipientFormViewModel> viewModel;

    AnyView body(ViewContext& cx) const;
};

struct RecipientFormBeneficiaryAccountView {
    AnyView body(ViewContext& cx) const;
};

struct RecipientFormBankView {
    AnyView body(ViewContext& cx) const;
};

struct RecipientFormAddressView {
    AnyView body(ViewContext& cx) const;
};

struct RecipientAddressCountryItem {
    Binding<std::optional<SepaCountry>> selected;
    std::shared_ptr<CountryPickerProvider> countryPickerProvider;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
