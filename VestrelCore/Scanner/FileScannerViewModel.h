#pragma once
// Whether the logged-in contract offers the QR wizard for opened files: the contract profile is
// loaded once, at creation; the switch stays unknown until a contract arrives.
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>

namespace hvk {

class FileScannerViewModel : public ObservableObject {
public:
    using ContractProvider = Provider<Void, ContractResponse>;

    /// Loads through the profile client of the shared container, on the main queue.
    FileScannerViewModel();
    /// Loads with `processor`, delivering on `scheduler` (tests).
    FileScannerViewModel(ContractProvider::Processor processor, SchedulerPtr scheduler);
    ~FileScannerViewModel() override;

    /// None until a contract has arrived; then its flag "actQrPdfUpload" (absent counts as off).
    Published<std::optional<bool>> qrWizardFeatureEnabled{this, std::nullopt};
    Published<bool> isLoading{this, false};
    Published<std::shared_ptr<ContractProvider>> contractProvider{this, nullptr};
    CancellableSet cancellables;

    /// GET "contract" of the profile client in the shared container.
    static AnyPublisher<ContractResponse, Error> loadContract(const Void&);

private:
    std::shared_ptr<FileScannerViewModel*> lifetime_;
};

} // namespace hvk
