#pragma once
// `CustomPicker`: the platform picker over every value of an option type, with no label of its
// own. It sets no picker style: the view that embeds it decides (a wheel, a menu).
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/UI/Pickable.h"
#include "ui/Binding.h"
#include "ui/Views.h"

#include <optional>
#include <type_traits>
#include <vector>

namespace hvk {

template <Pickable Option> struct CustomPicker {
    Binding<Option> selection;
    std::optional<std::type_identity<Option>> options;

    AnyView body() const {
        // Tagged by the option value: the entry equal to the binding's value is the chosen one.
        std::vector<PickerItem<Option>> items;
        for (const auto& option : allOptions(options))
            items.push_back({option, std::string(localizedTitle(option))});
        return Picker(std::string(), selection, std::move(items)).tint(ColorAssets::typographyTextSecondary());
    }
};

} // namespace hvk
