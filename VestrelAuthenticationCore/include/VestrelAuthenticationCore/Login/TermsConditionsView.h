#pragma once
// The terms screen of a login that the back-end stopped for its terms: the notice, the document
// when its address is known, and the agreement, which the login's accept handler carries out.
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

struct TermsConditionsApiProviderClient {
    /// One empty value once the terms are accepted, or the failure.
    std::function<AnyPublisher<Void, Error>()> accept;
};

class TermsConditionsViewModel : public ObservableObject, public std::enable_shared_from_this<TermsConditionsViewModel> {
public:
    TermsConditionsViewModel(TermsConditionsApiProviderClient apiProvider, std::optional<std::string> termsUrl);

    const TermsConditionsApiProviderClient apiProvider;
    const std::optional<std::string> termsUrl;
    Published<bool> isLoading{this, false};

    /// Sends the agreement once at a time; the login decides what follows either outcome.
    void accept();

private:
    AnyCancellable acceptance_;
};

struct TermsConditionsView {
    std::shared_ptr<TermsConditionsViewModel> viewModel;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
