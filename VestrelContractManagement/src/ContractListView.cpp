#include "VestrelContractManagement/ContractListView.h"

#include "VestrelAuthenticationCore/Contracts/ContractSwitcherView.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NavigationBarModifiers.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Binding.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace contract_list_view {

using Model = ContractListViewModel;

AnyView contractListChevron() {
    return Image::asset("Icons/Navigation/ChevronRight/Outlined-20")
        .foregroundColor(ColorAssets::graphicsIconNeutralSemi());
}

AnyView contractListHeader(const std::string& text) {
    return Text(text).foregroundColor(ColorAssets::typographyTextSecondary()).font(Font::footnote);
}

/// Closing the banner, or its own dismissal, removes it from the model.
Binding<bool> contractListBannerPresented(const std::weak_ptr<Model>& weak) {
    return Binding<bool>(
        [weak] {
            auto self = weak.lock();
            return self && self->removeContractBanner.value().has_value();
        },
        [weak](bool shown) {
            if (auto self = weak.lock(); self && !shown)
                self->removeContractBanner = std::nullopt;
        });
}

Binding<std::optional<Error>> contractListError(const std::weak_ptr<Model>& weak) {
    return Binding<std::optional<Error>>(
        [weak] {
            auto self = weak.lock();
            return self ? self->error.value() : std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto self = weak.lock())
                self->error = std::move(value);
        });
}

std::optional<AnyView> contractListBannerSection(const Model& model, const std::weak_ptr<Model>& weak) {
    const auto& banner = model.removeContractBanner.value();
    if (!banner)
        return std::nullopt;
    return Section({AnyView(StatusBanner{.kind = banner->kind,
                                         .title = banner->title,
                                         .description = std::nullopt,
                                         .bullets = {},
                                         .useSystemPadding = true,
                                         .horizontalPadding = 20,
                                         .verticalPadding = 5,
                                         .changeContentFont = true,
                                         .keepContentOnDismiss = false,
                                         .isPresented = contractListBannerPresented(weak),
                                         .onDismiss = nullptr,
                                         .content = nullptr})
                        .accessibilityIdentifier(ContractListView::bannerIdentifier)});
}

AnyView contractListAddSection(const std::weak_ptr<Model>& weak) {
    auto label =
        HStack(
            {.alignment = VAlign::center},
            {
                Image::asset("Icons/Actions/Add/Filled-30").foregroundColor(ColorAssets::standardMain500()),
                Text(L10n::contract_management_module_overview_add_new_contract_button_title())
                    .foregroundColor(ColorAssets::typographyText())
                    .font(Font::body.weighted(Font::Weight::medium)),
                Spacer(),
                contractListChevron(),
            })
            .padding(Edges::vertical, 10)
            .contentShape();
    return Section({Button(
                        [weak] {
                            if (auto self = weak.lock())
                                self->addContract();
                        },
                        std::move(label))
                        .buttonStyle(PlainButtonStyle::shared())
                        .accessibilityIdentifier(ContractListView::addContractRowIdentifier)});
}

AnyView contractListCurrentSection(const Contract& current) {
    return Section(
        {AnyView(ContractRow{current, nullptr, 10})
             .accessibilityIdentifier(ContractListView::currentContractRowIdentifier)},
        contractListHeader(L10n::contract_management_module_overview_current_contract_section_title()));
}

AnyView contractListOtherRow(const Contract& contract, bool editing, const std::weak_ptr<Model>& weak) {
    const auto rowIdentifier = ContractListView::otherContractRowIdentifierPrefix + contract.id;
    if (editing) {
        auto remove = [weak, contract] {
            if (auto self = weak.lock())
                self->removeContract(contract);
        };
        const auto name = contract.fullName.value_or(std::string());
        auto trailing = [name, remove, id = contract.id] {
            return AnyView(RemoveButton{name, remove})
                .accessibilityIdentifier(RemoveButton::identifierPrefix + id);
        };
        // In edit mode a tap on the row itself does nothing.
        return AnyView(ContractRow{contract, std::move(trailing), 10}).accessibilityIdentifier(rowIdentifier);
    }
    return Button(
               [weak, contract] {
                   if (auto self = weak.lock())
                       self->switchContract(contract);
               },
               AnyView(ContractRow{contract, contractListChevron, 10}))
        .buttonStyle(PlainButtonStyle::shared())
        .accessibilityIdentifier(rowIdentifier);
}

AnyView contractListOthersSection(const std::vector<Contract>& others, bool editing,
                                  const std::weak_ptr<Model>& weak) {
    auto rows = ForEach(
        others, [](const Contract& contract) { return contract.id; },
        [editing, weak](const Contract& contract) { return contractListOtherRow(contract, editing, weak); });
    return Section({std::move(rows)},
                   contractListHeader(
                       editing ? L10n::contract_management_module_overview_contracts_section_title()
                               : L10n::contract_management_module_overview_other_contracts_section_title()));
}

} // namespace contract_list_view

using namespace contract_list_view;

AnyView ContractListView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject(makeViewModel);
    const auto& model = *viewModel;
    const std::weak_ptr<Model> weak = viewModel;
    const bool editing = model.isEditing.value();
    const auto& loaded = model.contracts.value();

    // Each section in a slot of its own: a banner that comes or goes above them, or the sections
    // that editing takes away, leave the identity of the others alone, so a row tapped at that
    // moment still takes the tap.
    std::vector<std::pair<std::string, AnyView>> sections;
    if (auto banner = contractListBannerSection(model, weak))
        sections.emplace_back("banner", std::move(*banner));
    if (!editing)
        sections.emplace_back("add", contractListAddSection(weak));
    if (!editing && loaded && loaded->first)
        sections.emplace_back("current", contractListCurrentSection(*loaded->first));
    const bool hasOthers = loaded && !loaded->second.empty();
    if (hasOthers)
        sections.emplace_back("others", contractListOthersSection(loaded->second, editing, weak));

    auto screen = themedListStyle(List({detail::forEach(std::move(sections))}))
                      .navigationTitle(L10n::contract_management_module_overview_title())
                      .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    screen = transparentNavigationBar(screen);
    std::vector<ToolbarItem> toolbar;
    if (hasOthers)
        toolbar.push_back(
            ToolbarItemAt(ToolbarPlacement::trailing,
                          Button(editing ? L10n::contract_management_module_overview_done_button_title()
                                         : L10n::contract_management_module_overview_edit_button_title(),
                                 [weak] {
                                     if (auto self = weak.lock())
                                         self->isEditing = !self->isEditing.value();
                                 })
                              .foregroundColor(ColorAssets::standardMain500())
                              .accessibilityIdentifier(editButtonIdentifier)));
    screen = screen.toolbar(std::move(toolbar));
    screen = dynamicLeadingCancelToolbarItem(screen, true);
    screen = networkFallback(screen, contractListError(weak), true, true, true, nullptr, nullptr);
    return screen.accessibilityIdentifier(identifier);
}

AnyView RemoveButton::body(ViewContext& cx) const {
    auto& isShowingConfirmation = cx.state<bool>(false);
    auto label =
        HStack({.alignment = VAlign::center},
               {
                   Text(L10n::contract_management_module_overview_remove_contract_button_title())
                       .font(Font::body),
                   Image::asset("Icons/Actions/Close/Outlined-20").resizable().frame(FrameSpec{.width = 20}),
               })
            .foregroundColor(ColorAssets::standardAccent500());
    return Button([isShowingConfirmation] { isShowingConfirmation.set(true); }, std::move(label))
        .buttonStyle(PlainButtonStyle::shared())
        .confirmationDialog(
            L10n::contract_management_module_overview_remove_action_sheet_title(contractName),
            isShowingConfirmation.binding(), TitleVisibility::visible,
            {AlertButton{L10n::contract_management_module_overview_remove_contract_button_title(),
                         ButtonRole::destructive, action},
             AlertButton{L10n::generic_cancel(), ButtonRole::cancel,
                         [isShowingConfirmation] { isShowingConfirmation.set(false); }}},
            L10n::contract_management_module_overview_remove_action_sheet_message());
}

} // namespace hvk
