#include "VestrelCore/UI/AppUpdateView.h"

#include "VestrelCore/App/SystemURLOpener.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/BlockingPreconditionBaseView.h"
#include "ui/Views.h"

namespace hvk {

AppUpdateView::AppUpdateView(AppUpdateCheckData updateData,
                             std::function<void(const std::optional<std::string>&)> action)
    : appStoreUrl(DefaultConfig::shared().appStoreUrl())
    , data(std::move(updateData))
    , optionalAppUpdateAction(std::move(action)) {}

AnyView AppUpdateView::body() const {
    const bool isOptional = data.optionalUpdate.value_or(false);
    auto openStore = [url = appStoreUrl] {
        if (SystemURLOpener::canOpen(url))
            SystemURLOpener::open(url);
    };
    std::optional<ButtonConfiguration> skip;
    if (isOptional)
        skip = ButtonConfiguration{L10n::startup_app_update_optional_skip_button_text(),
                                   [action = optionalAppUpdateAction, next = data.nextAuthStep] {
                                       if (action)
                                           action(next);
                                   }};
    return AnyView(BlockingPreconditionBaseView{
                       .image = Image::asset(std::string(Asset::Illustrations::Auth::Update::size120x120)),
                       .title = isOptional ? L10n::startup_app_update_optional_title()
                                           : L10n::startup_app_update_mandatory_title(),
                       .text = isOptional ? L10n::startup_optional_app_update_body()
                                          : L10n::startup_mandatory_app_update_body(),
                       .extraContent = nullptr,
                       .additionalText = std::nullopt,
                       .primaryButton =
                           ButtonConfiguration{L10n::startup_app_update_mandatory_button_text(), openStore},
                       .secondaryButton = skip,
                       .headerBottomPadding = 16,
                   })
        .accessibilityIdentifier(isOptional ? "app_update_optional" : "app_update_mandatory");
}

} // namespace hvk
