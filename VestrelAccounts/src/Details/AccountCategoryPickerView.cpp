/*
 * Shows the account categories as a list to choose from, with banners for a failed load or a
 * refused update and a message when there is nothing to list. The screen holds the view model and
 * hands it to the rows through the environment; a row asks it whether its category is selected and
 * passes a tap back to it. Appearing reloads the categories, while the network fallback reads and
 * writes the model's errors through a binding and has its own retry.
 */
#include "VestrelAccounts/Details/AccountCategoryPickerView.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "ui/Views.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

// Pairs a category with the key by which ForEach recognises its row when the list is rebuilt.
struct CategoryRow {
    std::string identity;
    AccountCategory category;
};

/// Entries without an id (the reset entry among them) are told apart by their place.
std::vector<CategoryRow> categoryRows(const std::vector<AccountCategory>& categories) {
    std::vector<CategoryRow> rows;
    rows.reserve(categories.size());
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const auto& category = categories[i];
        // The prefixes keep the two kinds of key apart: an id of 3 gives "id:3", an entry without
        // id at index 3 gives "position:3". An entry without id thus gets a new identity when it
        // moves, and ids must be unique for the rows to stay distinct.
        rows.push_back({category.id ? "id:" + *category.id : "position:" + std::to_string(i), category});
    }
    return rows;
}

} // namespace

AnyView AccountCategoryPickerItem::body(ViewContext& cx) const {
    auto viewModel = cx.environment<AccountCategoryPickerViewModelKey>();
    // The row depends on the list having put the view model into the environment; without it
    // nothing is drawn.
    if (!viewModel)
        return EmptyView();
    const bool selected = viewModel->isSelected(category);
    std::vector<AnyView> label{
        Text(category.text)
            .font(Typography::bodyStrongM())
            .foregroundColor(selected ? ColorAssets::standardAccent500() : ColorAssets::typographyText())
            .padding(Edges::vertical, 10),
    };
    // The spacer takes the free width and pushes the checkmark to the far edge; an unselected row
    // needs neither.
    if (selected) {
        label.push_back(Spacer());
        label.push_back(Image::system("checkmark")
                            .foregroundColor(ColorAssets::standardAccent500())
                            .accessibilityIdentifier("account_category_checkmark"));
    }
    const std::weak_ptr<AccountCategoryPickerViewModel> weak = viewModel;
    // The action carries its own copy of the category instead of referring to this item, which may
    // be gone by the time of the tap. The model is held weakly, and a tap after its end does
    // nothing.
    return Button(
        [weak, category = category] {
            if (auto model = weak.lock())
                model->selectCategory(category);
        },
        HStack({.alignment = VAlign::center}, std::move(label)));
}

AnyView AccountCategoryPickerView::body(ViewContext& cx) const {
    (void)cx.environmentObjectToActOn<NavigationModel>();
    auto viewModel = cx.stateObject(makeViewModel);
    auto& model = *viewModel;
    // Both providers are observed in their own right, because the banners below read their errors
    // directly and not through a field of the model.
    const auto& categoriesProvider = cx.observedObject(model.accountCategoriesProvider.value());
    const auto& updateProvider = cx.observedObject(model.updateAccountCategoryProvider.value());
    const std::weak_ptr<AccountCategoryPickerViewModel> weak = viewModel;

    // Each part in a slot of its own: the banner of a failed load or of a refused choice that comes
    // above the list leaves the identity of its rows alone, so a row tapped at that moment still
    // takes the tap.
    std::vector<std::pair<std::string, AnyView>> stack;
    if (categoriesProvider.error.value())
        stack.emplace_back("load_error", statusBannerView(*categoriesProvider.error.value()));
    if (updateProvider.error.value())
        stack.emplace_back("update_error", statusBannerView(*updateProvider.error.value()));
    // The message replaces only the list; banners added before it remain above either one.
    if (model.showsEmptyState()) {
        stack.emplace_back("empty", VStack({.alignment = HAlign::center},
                                           {
                                               Text(L10n::generic_no_content_error())
                                                   .foregroundColor(ColorAssets::typographyTextSecondary())
                                                   .font(Typography::bodyRegularM())
                                                   .multilineTextAlignment(TextAlignment::center)
                                                   .accessibilityIdentifier("account_categories_empty"),
                                           })
                                        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
                                        .background(ColorAssets::backgroundDefault(), Edges::all));
    } else {
        // The rows are built from nothing but their category, so the model has to be supplied here
        // for AccountCategoryPickerItem to find it.
        stack.emplace_back("list",
                           themedListStyle(List({ForEach(
                                               categoryRows(model.availableCategories.value()),
                                               [](const CategoryRow& row) { return row.identity; },
                                               [](const CategoryRow& row) {
                                                   return AnyView(AccountCategoryPickerItem{row.category});
                                               })}))
                               .environment<AccountCategoryPickerViewModelKey>(viewModel)
                               .accessibilityIdentifier("account_categories_list"));
    }

    auto screen = VStack({.alignment = HAlign::center, .spacing = 0}, {detail::forEach(std::move(stack))})
                      .onAppear([weak] {
                          // Reloads whenever the screen appears, without checking whether
                          // categories are already there.
                          if (auto self = weak.lock())
                              self->accountCategoriesProvider.value()->reload(false);
                      });
    screen = screen.navigationTitle(L10n::accounts_account_category_label())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    // Each call wraps the result of the one before, so their order is the nesting: the network
    // fallback encloses the toolbar, which encloses the overlay and the titled stack.
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    screen = dynamicToolbar(screen);
    // Works both ways: the fallback sees the errors collected in the model and can write a new
    // value or an empty one back. Once the model is gone, it reads as no error and writes are
    // dropped.
    Binding<std::optional<Error>> errors(
        [weak]() -> std::optional<Error> {
            if (auto self = weak.lock())
                return self->providerErrors.value();
            return std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto self = weak.lock())
                self->providerErrors = std::move(value);
        });
    // The retry goes through the model's own reload, not straight to the categories provider as
    // the reload on appearing does.
    screen = networkFallback(screen, errors, false, true, true, nullptr, [weak] {
        if (auto self = weak.lock())
            self->reload();
    });
    // The list's own background is hidden so that the colour set here can show behind the rows.
    return backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
}

} // namespace hvk
