/*
 * Serves the titles and messages of the PIN retry errors from two per-process caches. The first
 * request for a text builds it from the soft lock setting and the biometry name; later ones get a
 * copy of the stored string, even if those inputs have changed since.
 */
#include "VestrelAuthenticationCore/Pin/AppPinEntryRetryErrorTexts.h"

#include "PinServices.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "di/Container.h"

#include <array>
#include <memory>
#include <mutex>

namespace hvk {

namespace {

// What the texts are built from, resolved once per process.
struct RetryTextSources {
    std::shared_ptr<AuthenticationProtocol> authClient;
    LAContextClient laContextClient;
};

const RetryTextSources& retryTextSources() {
    static const RetryTextSources sources{Container::shared().resolve<AuthenticationProtocol>(),
                                          pin::resolveLAContextClient()};
    return sources;
}

// One text per case, built at its first use and kept for the process.
struct CachedRetryTexts {
    // Indexed by the error's numeric value, so the cases must stay within 0 to 4; a new case needs
    // both arrays enlarged.
    std::array<std::once_flag, 5> once;
    std::array<std::string, 5> texts;
};

template <class Build> const std::string& cachedRetryText(CachedRetryTexts& cache, AppPinEntryRetryError error, Build build) {
    const auto index = static_cast<std::size_t>(error);
    // Concurrent first callers wait for one build. If it throws, the flag stays unset and the next
    // call tries again. The build must not ask for the same text, or it would wait for itself.
    std::call_once(cache.once[index], [&] {
        const auto& sources = retryTextSources();
        cache.texts[index] = build(error, sources.authClient->isSoftLockFunctionalityAvailable(),
                                   pin::biometryName(sources.laContextClient));
    });
    return cache.texts[index];
}

} // namespace

std::string title(AppPinEntryRetryError error) {
    static CachedRetryTexts titles;
    return cachedRetryText(titles, error, appPinEntryRetryTitle);
}

std::string message(AppPinEntryRetryError error) {
    static CachedRetryTexts messages;
    return cachedRetryText(messages, error, appPinEntryRetryMessage);
}

} // namespace hvk
