/*
 * Shows the slider as pages: one for each selected item, or a single error page, followed by the
 * edit button. The view model owns the items and the current page, and a page's tag is the hash of
 * its item's id written as text. Accounts are requested by sending false to the provider's input,
 * which happens on appearing, on retry, after editing and when a presentation ends.
 */
#include "VestrelAccounts/Slider/AccountSliderView.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorCell.h"
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "ui/Environment.h"
#include "ui/Geometry.h"
#include "ui/Paging.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

// Lengths already scaled to the text size. They are gathered by value so that the geometry closure
// can use them without a ViewContext.
struct SliderLengths {
    double tabViewHeight, bottomPadding, horizontalPadding, errorCellHeight, paddingSize, sliderHorizontalPadding;
};

AnyView sliderErrorPage(const std::weak_ptr<AccountSliderViewModel>& weak, const SliderLengths& lengths,
                        double width) {
    auto cell = ErrorCell{.image = assetImage("Icons/Assets/GenericUnavailable/Outlined-30"),
                          .imageBackground = ColorAssets::backgroundSurface(),
                          .imageView = std::nullopt,
                          .title = L10n::general_data_cant_be_loaded_screen_title(),
                          .description = L10n::dashboard_assets_not_working_description(),
                          .action = [weak] {
                              // Retry asks for the accounts again and leaves left to spend alone.
                              // Sending an input starts the load even if the last one was also
                              // false.
                              if (auto model = weak.lock())
                                  model->accountsProvider->input = std::optional<bool>(false);
                          }}
                    .body()
                    .padding(Edges::all, lengths.paddingSize);
    return cell.frame(width / 1.1, lengths.errorCellHeight)
        .overlay(RoundedRectangle(lengths.paddingSize, RoundedCornerStyle::continuous)
                     .stroke(ColorAssets::componentsDividerLine(), 1))
        .padding(Edges::bottom, lengths.bottomPadding)
        .padding(Edges::horizontal, lengths.horizontalPadding)
        .accessibilityIdentifier("account_slider_error");
}

/// A height that also caps the page's flexible readers, which otherwise grow into free space.
FrameSpec sliderFixedHeight(double height) {
    return FrameSpec{.height = height, .maxHeight = height};
}

/// A page's item in a stack of its own, which the frame sizes and the page centres (a reader
/// framed directly would stretch from the page's leading edge).
AnyView sliderPagePlaced(AnyView item) {
    return VStack({.alignment = HAlign::leading, .spacing = 0}, {std::move(item)});
}

} // namespace

AnyView AccountSliderView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject(makeViewModel);
    auto& navigationModel = cx.environmentObjectToActOn<NavigationModel>();
    auto& accounts = cx.observedObject(viewModel->accountsProvider);
    const auto textSize = cx.environment<DynamicTypeSizeKey>();
    const auto scaled = [textSize](double base) { return ScaledMetric{base}.value(textSize); };
    const SliderLengths lengths{scaled(tabViewHeight),    scaled(bottomPadding), scaled(horizontalPadding),
                                scaled(errorCellHeight),  scaled(paddingSize),   scaled(sliderHorizontalPadding)};
    std::weak_ptr<AccountSliderViewModel> weak = viewModel;

    // Handed to the edit button, which runs it after the editor has closed. Left to spend is
    // reloaded here, while appearing only loads it if needed.
    const auto refresh = [weak] {
        auto model = weak.lock();
        if (!model)
            return;
        model->accountsProvider->input = std::optional<bool>(false);
        if (model->isLeftToSpendAvailable())
            model->leftToSpendProvider->reload(false);
    };
    // The error flag and the items are read once and copied into the reader's closure, so one
    // layout works with one state of the model.
    const bool hasError = accounts.hasError.value();
    const auto items = viewModel->selectedSliderItems.value();
    // Joins the page ids, one to a line, as the identity of the tab view. If an item comes, goes,
    // moves or changes its id, the text differs and the pages count as a new view.
    std::string identity;
    for (const auto& item : items)
        identity += item.id() + "\n";
    const auto contractId = viewModel->contractId;

    auto selection = Binding<std::string>(
        [weak] {
            auto model = weak.lock();
            // Writes the hash in the same decimal form as the tabs' tags. The empty text given
            // without a model matches no page, because tags consist of digits.
            return model ? std::to_string(model->pageIndexHashValue.value()) : std::string();
        },
        [weak](std::string tag) {
            auto model = weak.lock();
            if (!model)
                return;
            // stoull throws on text that does not start with a number and on one too large for its
            // type; the page selected before then stays.
            try {
                model->pageIndexHashValue = static_cast<std::size_t>(std::stoull(tag));
            } catch (const std::exception&) {
                // Tags are the pages' hashes; anything else names no page.
            }
        });

    auto carousel = GeometryReader([=](const GeometryProxy& proxy) {
        const double width = proxy.size.width;
        std::vector<Tab> tabs;
        // On an error the item pages are replaced, not added to, while the items themselves stay
        // in the model.
        if (hasError) {
            const AccountSliderItem error(AccountSliderItem::error{sliderErrorPage(weak, lengths, width)});
            tabs.push_back({std::to_string(sliderPageHash(error.id())), AnyView(), sliderPagePlaced(AnyView(error))});
        } else {
            // An item takes the width divided by 1.1: of 363 points the card gets 330, and the
            // centred stack below leaves 16.5 on either side.
            for (const auto& item : items)
                tabs.push_back({std::to_string(sliderPageHash(item.id())), AnyView(),
                                sliderPagePlaced(AnyView(item)).frame(width / 1.1, lengths.tabViewHeight)});
        }
        // Added in both cases, so the editor can be reached after an error and with nothing
        // selected.
        const AccountSliderItem editButton(AccountSliderItem::editButton{contractId, refresh});
        tabs.push_back({std::to_string(sliderPageHash(editButton.id())), AnyView(),
                        sliderPagePlaced(AnyView(editButton)).frame(sliderFixedHeight(lengths.tabViewHeight))});
        // A page shows its content centred across and from its top: the page dots take the
        // bottom of the page here, where the cards keep their bottom padding free.
        for (auto& tab : tabs)
            tab.content = VStack({.alignment = HAlign::center, .spacing = 0}, {tab.content})
                              .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity(),
                                               .maxHeight = std::numeric_limits<double>::infinity(),
                                               .alignment = Alignment::top});
        // The tags come from sliderPageHash, as does the model's page value; if one side were
        // derived differently, the selection would no longer find its page.
        return TabView(selection, std::move(tabs))
            .tabViewStyle(TabViewStyle::page, IndexDisplayMode::always)
            .background(ColorAssets::backgroundDefault(), Edges::all)
            .id(identity)
            .accessibilityIdentifier("account_slider_pages");
    });

    return carousel
        .onAppear([weak] {
            auto model = weak.lock();
            if (!model)
                return;
            // Accounts are asked for on each appearance, left to spend only where it is available.
            model->accountsProvider->input = std::optional<bool>(false);
            if (model->isLeftToSpendAvailable())
                model->leftToSpendProvider->loadIfNeeded();
        })
        .onReceive<bool, Never>(navigationModel.isPresenting.publisher(),
                   [weak](const bool& presenting) {
                       // Reacts to the end of any presentation, not only the editor's: coming back
                       // from an account's detail asks for the accounts again too.
                       if (presenting)
                           return;
                       if (auto model = weak.lock())
                           model->accountsProvider->input = std::optional<bool>(false);
                   })
        .padding(Edges::horizontal, lengths.sliderHorizontalPadding)
        .frame(sliderFixedHeight(lengths.tabViewHeight))
        .accessibilityIdentifier("account_slider");
}

} // namespace hvk
