/*
 * Draws a remote picture in a fixed square from a load phase kept in the view's state. body()
 * shows what that phase holds for the current address and attaches a task keyed by the address.
 * The task resets the phase, fetches the bytes and writes back a picture or a failure, which the
 * next body() call then draws.
 */
#include "VestrelCore/UI/ContovistaImageView.h"

#include "VestrelCore/UI/RemoteImageLoading.h"
#include "foundation/Base64.h"
#include "ui/Views.h"

#include <memory>
#include <string>
#include <utility>

namespace hvk {

namespace {

/// The load phase of one address: nothing yet, the picture (as a data image), or a failure.
struct RemoteImagePhase {
    enum class Kind { empty, success, failure } kind = Kind::empty;
    // Filled in the success phase alone; the other phases leave both empty.
    std::string mimeType, base64;
    std::string url; // the address this phase belongs to
};

} // namespace

ContovistaImageView::ContovistaImageView(std::optional<URL> iconUrl, AnyView fallbackImage, double size,
                                         bool isShapeCircle)
    : iconUrl(std::move(iconUrl))
    , fallbackImage(std::move(fallbackImage))
    , size(size)
    , isShapeCircle(isShapeCircle) {}

AnyView ContovistaImageView::body(ViewContext& cx) const {
    auto& phase = cx.state<RemoteImagePhase>();
    // Without an address there is nothing to load, so no task is attached and the fallback comes
    // back without the square frame used below.
    if (!iconUrl)
        return fallbackImage.resizable();

    const auto address = iconUrl->absoluteString();
    const auto fetch = cx.environment<RemoteImageFetchKey>();
    AnyView content;
    // A phase of an earlier address counts as nothing loaded yet.
    if (phase->url == address) {
        if (phase->kind == RemoteImagePhase::Kind::success) {
            auto image = Image::data(phase->mimeType, phase->base64).resizable();
            // The circle applies to the remote picture; the fallback keeps its own shape in both
            // places where it is shown.
            if (isShapeCircle)
                image = image.clipShape(Circle());
            content = image.layoutPriority(1);
        } else if (phase->kind == RemoteImagePhase::Kind::failure) {
            content = fallbackImage;
        }
    }
    // The task's closures work on copies of the URL, the address and the state handle, because
    // they can run after this view value is gone.
    const URL url = *iconUrl;
    return ZStack({content})
        .frame(FrameSpec{.width = size, .height = size, .alignment = Alignment::center})
        .task(address, [phase, fetch, url, address]() -> AnyCancellable {
            // The phase is emptied under the new address before anything is fetched. From here on
            // body() accepts the phase as current, and a picture of the previous address is
            // dropped.
            phase.set(RemoteImagePhase{.url = address});
            if (!fetch) {
                phase.set(RemoteImagePhase{.kind = RemoteImagePhase::Kind::failure, .url = address});
                return {};
            }
            return fetch(url).sink(
                [phase, address](const Completion<Error>& completion) {
                    if (completion.isFailure())
                        phase.set(RemoteImagePhase{.kind = RemoteImagePhase::Kind::failure, .url = address});
                },
                [phase, address](const Data& bytes) {
                    // A completed request is not enough: bytes for which no image type is found
                    // end in the failure phase, so the fallback appears instead of a data image
                    // without a type.
                    auto mime = imageMimeType(bytes);
                    if (!mime) {
                        phase.set(RemoteImagePhase{.kind = RemoteImagePhase::Kind::failure, .url = address});
                        return;
                    }
                    phase.set(RemoteImagePhase{.kind = RemoteImagePhase::Kind::success,
                                               .mimeType = *mime,
                                               .base64 = base64Encoded(ByteView(bytes)),
                                               .url = address});
                });
        });
}

} // namespace hvk
