/*
 * Feeds the terms screen from one provider. loadTerms asks the provider for the terms, and three
 * subscriptions made in the constructor copy its output, loading flag and error into the model's
 * own fields. Each subscription also holds a lifetime token and does nothing once that token has
 * expired.
 */
#include "VestrelEBill/Registration/EBillRegistrationViewModel.h"

#include "VestrelCore/Profile/VeslApiProfileProtocol.h"

namespace hvk {

EBillRegistrationViewModel::EBillRegistrationViewModel(EBillScreenLoaders loaders)
    : getTermsProvider(loaders.profileProvider<Void, ContractTermsResponse>(
          [](const VeslApiProfileProtocol& api, const Void&) { return api.getContractTerms(ContractTermsCode::eBill); })) {
    observeTerms();
    observeLoading();
    observeError();
}

EBillRegistrationViewModel::~EBillRegistrationViewModel() {
    // Ends the subscriptions before the members are destroyed, so no sink can write into a field
    // that is already gone.
    cancellables.clear();
}

void EBillRegistrationViewModel::loadTerms() {
    getTermsProvider->reload(false);
}

void EBillRegistrationViewModel::observeTerms() {
    const auto alive = lifetime();
    getTermsProvider->output.publisher()
        .sink([this, alive](const std::optional<ContractTermsResponse>& terms) {
            // An empty output is skipped, so it neither presents the terms nor wipes content that
            // is already shown.
            if (!alive.lock() || !terms)
                return;
            termsContent = terms->content;
            termsPresented = true;
        })
        .store(cancellables);
}

void EBillRegistrationViewModel::observeLoading() {
    const auto alive = lifetime();
    getTermsProvider->isLoading.publisher()
        .receiveOn(getTermsProvider->configuration().scheduler)
        .sink([this, alive](const bool& loading) {
            if (alive.lock())
                isLoading = loading;
        })
        .store(cancellables);
}

// Left open by the screen's design: a failed terms load shows in the screen's second banner,
// so a tap that opens nothing is explained; the next load clears it.
void EBillRegistrationViewModel::observeError() {
    const auto alive = lifetime();
    getTermsProvider->error.publisher()
        .sink([this, alive](const std::optional<Error>& failure) {
            if (!alive.lock())
                return;
            if (!failure) {
                error = std::nullopt;
                return;
            }
            // The field holds only an APIError, so a failure of another type is shown as a
            // timeout.
            if (const auto* apiError = failure->as<APIError>())
                error = *apiError;
            else
                error = APIError::timeout();
        })
        .store(cancellables);
}

} // namespace hvk
