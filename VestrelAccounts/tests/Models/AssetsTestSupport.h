#pragma once
// Helpers of the asset model tests: the app's shared decoder and encoder, a filled currency
// table, the current locale for a scope, and instants from ISO 8601 texts. Kept in a namespace
// of their own so that they sit beside the other fixtures of the module in one unity file.
#include "VestrelCore/Models/CurrenciesStore.h"
#include "dispatch/ImmediateScheduler.h"
#include "foundation/Decimal.h"
#include "foundation/ISO8601DateFormatter.h"
#include "foundation/Locale.h"
#include "reactive/Sources.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk::assets_fixtures {

template <class T> T decoded(std::string_view json) {
    return JSONDecoder::shared().template decode<T>(json);
}

template <class T> std::string encoded(const T& value) {
    return JSONEncoder::shared().encode(value);
}

inline Decimal dec(const char* text) {
    return Decimal::parse(text).value();
}

/// The instant a whole-second ISO 8601 text names.
inline Date at(const char* iso) {
    return ISO8601DateFormatter().date(iso).value();
}

/// Makes a store filled with `decimals` the shared currency table for the scope's lifetime.
class CurrencyTableScope {
public:
    explicit CurrencyTableScope(CurrenciesStore::CurrencyDecimals decimals)
        : store_(CurrenciesStore::make(ImmediateScheduler::shared())) {
        store_->load(Just(std::move(decimals)));
        override_.emplace(store_);
    }

private:
    std::shared_ptr<CurrenciesStore> store_;
    std::optional<CurrenciesStore::SharedOverride> override_;
};

class LocaleScope {
public:
    explicit LocaleScope(const std::string& identifier) { Locale::setCurrent(Locale(identifier)); }
    ~LocaleScope() { Locale::setCurrent(std::nullopt); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;
};

} // namespace hvk::assets_fixtures
