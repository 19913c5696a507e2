#pragma once
// `EBillRegistrationViewModel`: the registration screen's own part: it loads the e-bill terms
// document and hands its HTML text to the page it pushes. Registration, acceptance and the way to
// the portal belong to the shared `EBillViewModel`.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Profile/ContractTerms.h"
#include "VestrelEBill/Settings/EBillScreenLoaders.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Completion.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

class EBillRegistrationViewModel : public ObservableObject {
public:
    using TermsProvider = Provider<Void, ContractTermsResponse>;

    explicit EBillRegistrationViewModel(EBillScreenLoaders loaders = {});
    ~EBillRegistrationViewModel() override;

    std::shared_ptr<TermsProvider> getTermsProvider;
    Published<bool> isLoading{this, false};
    Published<std::string> termsContent{this, std::string()};
    Published<bool> termsPresented{this, false};
    /// A failed terms load, for the screen's second banner.
    Published<std::optional<APIError>> error{this, std::nullopt};
    CancellableSet cancellables;

    /// Loads the terms unless a load runs; the answer pushes the terms page.
    void loadTerms();

private:
    void observeTerms();
    void observeLoading();
    void observeError();
};

} // namespace hvk
