#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelStartup/SplashScreen.h"
#include "ui/Drawing.h"
#include "ui/Views.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

namespace hvk {

namespace {

std::chrono::nanoseconds splashSeconds(double seconds) {
    return std::chrono::nanoseconds(static_cast<std::int64_t>(std::llround(seconds * 1e9)));
}

AnyView splashLogo(const std::string& asset, double opacity, double duration) {
    // Each logo fades on its own element: an animation reaches only the element it is set on.
    return Image::asset(asset)
        .opacity(opacity)
        .padding(Edges::top, 50)
        .padding(Edges::bottom, 200)
        .animation(Animation::easeInOut(duration));
}

} // namespace

AnyView SplashScreenViewModifier::body(const AnyView& content, ViewContext& cx) const {
    auto viewModel = cx.stateObject([scheduler = scheduler] {
        return std::make_shared<SplashScreenViewModel>(scheduler);
    });
    auto& progressOpacity = cx.state<double>(0);
    auto& alignment = cx.state<Alignment>(Alignment::center);
    auto& backgroundColor = cx.state<Color>(ColorAssets::standardMain500());
    auto& logoOnMain = cx.state<std::string>(std::string(Asset::Brand::AppStart::LogoOnMain::regular));
    auto& logoOnBackground =
        cx.state<std::string>(std::string(Asset::Brand::AppStart::LogoOnBackground::regular));
    auto& logoOnMainOpacity = cx.state<double>(1.0);
    auto& logoOnBackgroundOpacity = cx.state<double>(0.0);

    if (!viewModel->showSplashScreen.value())
        return content;

    const double infinity = std::numeric_limits<double>::infinity();
    std::vector<AnyView> layers{
        ZStack({.alignment = alignment.get()},
               {
                   splashLogo(logoOnMain.get(), logoOnMainOpacity.get(), logoTransitionDuration),
                   splashLogo(logoOnBackground.get(), logoOnBackgroundOpacity.get(), logoTransitionDuration),
               })
            .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = alignment.get()})
            .background(backgroundColor.get(), Edges::all)
            // The page animates drawing, not layout: of this element only the colour change moves,
            // and it eases in and out with the logos' cross-fade.
            .animation(Animation::easeInOut(logoTransitionDuration))
            .accessibilityIdentifier("splash_logos"),
        ProgressView()
            .opacity(progressOpacity.get())
            .accessibilityLabel(L10n::generic_loading_voice())
            .accessibilityIdentifier("splash_progress"),
    };
    if (viewModel->areAnimationsFinished.value()) {
        const auto& error = viewModel->errorCase.value();
        if (error)
            if (auto* blocking = std::get_if<StartupCheckErrorCase::check>(&error->value))
                layers.push_back(blocking->result.view);
        if (viewModel->nonBlockingErrorView.value())
            layers.push_back(*viewModel->nonBlockingErrorView.value());
    }

    std::weak_ptr<SplashScreenViewModel> weak = viewModel;
    auto sceneScheduler = viewModel->mainScheduler();
    auto splash =
        ZStack({.alignment = Alignment::center}, std::move(layers)).onAppear([=] {
            auto model = weak.lock();
            if (!model)
                return;
            model->startChecks();
            sceneScheduler->schedule(splashSeconds(initialDelay), [alignment] { alignment.set(Alignment::top); });
            sceneScheduler->schedule(splashSeconds(logoTransitionDuration + initialDelay),
                                     [backgroundColor, logoOnMainOpacity, logoOnBackgroundOpacity] {
                                         backgroundColor.set(ColorAssets::backgroundDefault());
                                         logoOnMainOpacity.set(0);
                                         logoOnBackgroundOpacity.set(1);
                                     });
            const auto finished = std::chrono::milliseconds(
                static_cast<std::int64_t>((2 * logoTransitionDuration + initialDelay) * 1000));
            sceneScheduler->schedule(finished, [weak, progressOpacity] {
                if (auto model = weak.lock())
                    model->areAnimationsFinished = true;
                progressOpacity.set(1);
            });
        });

    Binding<std::optional<Error>> apiError(
        [weak]() -> std::optional<Error> {
            auto model = weak.lock();
            if (!model || !model->errorCase.value())
                return std::nullopt;
            if (auto* api = std::get_if<StartupCheckErrorCase::api>(&model->errorCase.value()->value))
                return api->error;
            return std::nullopt;
        },
        [weak](std::optional<Error>) {
            if (auto model = weak.lock())
                model->errorCase = std::nullopt;
        });
    // The error page covers the splash, which stays in place: leaving the page starts no new run.
    return Group({splash.overlay(networkFallback(AnyView(), apiError, true, true, true, nullptr, [] {}))})
        .accessibilityIdentifier("splash_screen");
}

} // namespace hvk
