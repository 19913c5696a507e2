/*
 * Turns the state that the model publishes into views: an empty area while idle, a message after a
 * failed read, a scrolling column of pages once the document is read. The body starts the model
 * before it looks at the state. Page heights come from the published sizes and not from the
 * images, so a drawn page takes over its placeholder's slot without moving the pages below it.
 */
#include "pdf/PDFView.h"

#include "PDFViewModel.h"
#include "ui/AsyncImage.h"
#include "ui/Views.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hvk {

namespace {

using pdf_detail::PDFViewModel;
using pdf_detail::PDFViewState;
using pdf_detail::ShownPage;

/// A page's height at the width it is shown: its place is kept from the start.
double shownHeight(const PDFPageSize& size, double width) {
    // Written as negated tests so that NaN is caught as well as zero and negative sizes; the
    // division below then never has a zero width.
    if (!(size.width > 0) || !(size.height > 0))
        return 240;
    // A 595 x 842 page shown 400 wide gets 400 * 842 / 595, about 566. The clamp is for extreme
    // shapes: a page 1 wide and 1000 high would ask for 400,000 and is held to 20,000.
    return std::clamp(width * size.height / size.width, 24.0, 20'000.0);
}

AnyView pagePlaceholder(double height) {
    return ProgressView().frame(FrameSpec{.height = height, .maxWidth = infinity});
}

AnyView pageView(const ShownPage& page, int number, int count, double height) {
    const auto label = "Page " + std::to_string(number) + " of " + std::to_string(count);
    AnyView image;
    // An empty url means drawing was tried and failed, so a warning sign fills the slot instead of
    // a placeholder that would wait forever.
    if (page.url.empty())
        image = Image::system("exclamationmark.triangle")
                    .frame(FrameSpec{.height = height, .maxWidth = infinity});
    else
        image = AsyncImage(
                    page.url, [](AnyView loaded) { return loaded.resizable().aspectRatio(ContentMode::fit); },
                    [height] { return pagePlaceholder(height); })
                    .frame(FrameSpec{.height = height, .maxWidth = infinity});
    // Paper on the background, as a page is seen in a viewer.
    return image.background(Color::white)
        .shadow(Color::black.opacity(0.18), 3, 0, 1)
        .accessibilityLabel(label)
        .accessibilityIdentifier("pdf_page_" + std::to_string(number));
}

} // namespace

AnyView PDFFailurePage(PDFReadFailure failure) {
    return VStack({.alignment = HAlign::center, .spacing = 12},
                  {
                      Spacer(),
                      Image::system("doc.text.magnifyingglass").font(Font::largeTitle),
                      Text(describe(failure)).multilineTextAlignment(TextAlignment::center),
                      Spacer(),
                  })
        .padding(Edges::horizontal, 24)
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
        .accessibilityIdentifier("pdf_failure");
}

AnyView PDFView::body(ViewContext& cx) const {
    auto model = cx.stateObject([] { return std::make_shared<PDFViewModel>(); });
    // Read once, when the view is made: later bytes given to the same view are not shown.
    model->start(bytes, filePath, options, cx.environment(PDFServicesKey{}), onRead);
    const auto& current = model->state.value();

    AnyView content;
    switch (current.phase) {
    case PDFViewState::Phase::idle:
        content = Color::clear;
        break;
    case PDFViewState::Phase::failed:
        // The view's own failure builder, when set, replaces the default page.
        content = failure ? failure(current.failure) : PDFFailurePage(current.failure);
        break;
    case PDFViewState::Phase::shown: {
        std::vector<AnyView> pages;
        const int count = current.pageCount;
        const bool continuous = options.displayMode == PDFDisplayMode::singlePageContinuous;
        // Without continuous scrolling only the first page is listed, though its label still gives
        // the full count; a count of 0 stays 0.
        const int shown = continuous ? count : std::min(count, 1);
        for (int i = 0; i < shown; ++i) {
            const auto index = static_cast<std::size_t>(i);
            const double height = shownHeight(
                index < current.sizes.size() ? current.sizes[index] : PDFPageSize{}, options.pointWidth);
            // Drawn pages arrive in page order, so with 2 of 5 drawn, indexes 0 and 1 show images
            // and 2 to 4 wait. Both branches give the same identifier, so a page can be found by
            // it before and after it is drawn.
            if (index < current.pages.size())
                pages.push_back(pageView(current.pages[index], i + 1, count, height));
            else
                pages.push_back(
                    pagePlaceholder(height).accessibilityIdentifier("pdf_page_" + std::to_string(i + 1)));
        }
        // A scroll view fills its space itself; a frame around it would centre content taller
        // than the screen and cut off its top.
        return ScrollView({VStack({.alignment = HAlign::center, .spacing = 8}, std::move(pages))
                               .padding(Edges::vertical, 8)
                               .padding(Edges::horizontal, options.autoScales ? 0 : 16)})
            .background(options.backgroundColor)
            .accessibilityIdentifier("pdf_view");
    }
    }
    // Reached only by the idle and failed phases; the shown phase has returned its scroll view.
    return content.frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
        .background(options.backgroundColor)
        .accessibilityIdentifier("pdf_view");
}

} // namespace hvk
