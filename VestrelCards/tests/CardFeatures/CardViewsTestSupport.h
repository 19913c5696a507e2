#pragma once
// What the card view tests share: the design system's fonts and a locale for one test.
#include "VestrelCore/Design/FontProvider.h"
#include "di/Container.h"
#include "foundation/Locale.h"

#include <optional>

namespace hvk::cardstest {

inline void useDesignFonts() {
    if (!Container::shared().optional<FontProvider>())
        registerFontProvider(Container::shared());
}

struct LocaleOverride {
    explicit LocaleOverride(const char* identifier) { Locale::setCurrent(Locale(identifier)); }
    ~LocaleOverride() { Locale::setCurrent(std::nullopt); }
    LocaleOverride(const LocaleOverride&) = delete;
    LocaleOverride& operator=(const LocaleOverride&) = delete;
};

} // namespace hvk::cardstest
