#pragma once
// What the picker and settings tests share: a logged-in app core (loaders drop their input
// otherwise), English texts in Zurich time, the design fonts and a filled currency table.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/ImmediateScheduler.h"
#include "dispatch/MainQueue.h"
#include "foundation/Locale.h"
#include "foundation/TimeZone.h"
#include "reactive/Sources.h"

#include <memory>
#include <optional>

namespace hvk::paymentstest {

class PickerTestEnvironment {
public:
    PickerTestEnvironment()
        : store_(CurrenciesStore::make(ImmediateScheduler::shared())) {
        loadingtest::ensureServerConfig();
        fixtures::useDesignFonts();
        Locale::setCurrent(Locale("en_US"));
        TimeZone::setCurrent(TimeZone::named("Europe/Zurich"));
        store_->load(Just(CurrenciesStore::CurrencyDecimals{{"CHF", 2}, {"EUR", 2}, {"USD", 2}, {"JPY", 0}}));
        override_.emplace(store_);
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        MainQueue::shared().runUntilIdle();
    }
    ~PickerTestEnvironment() {
        Locale::setCurrent(std::nullopt);
        TimeZone::setCurrent(std::nullopt);
    }
    PickerTestEnvironment(const PickerTestEnvironment&) = delete;
    PickerTestEnvironment& operator=(const PickerTestEnvironment&) = delete;

private:
    std::shared_ptr<CurrenciesStore> store_;
    std::optional<CurrenciesStore::SharedOverride> override_;
};

} // namespace hvk::paymentstest
