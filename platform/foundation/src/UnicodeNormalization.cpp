/*
 * Normalizes, compares and strips accents from UTF-8 text with ICU. Each public function converts
 * its input to UTF-16, works on that and converts any result back.
 */
#include "foundation/UnicodeNormalization.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>

namespace hvk::unicode {

namespace {

::icu::UnicodeString utf16(std::string_view text) {
    // Ill-formed UTF-8 is decoded as U+FFFD, so such bytes do not survive a round trip.
    return ::icu::UnicodeString::fromUTF8(::icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const ::icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The instances are singletons owned by ICU and must not be deleted. Null means the normalization
// data could not be loaded.
const ::icu::Normalizer2* normalizer(NormalizationForm form) {
    UErrorCode status = U_ZERO_ERROR;
    const ::icu::Normalizer2* instance = nullptr;
    switch (form) {
    case NormalizationForm::nfc:
        instance = ::icu::Normalizer2::getNFCInstance(status);
        break;
    case NormalizationForm::nfd:
        instance = ::icu::Normalizer2::getNFDInstance(status);
        break;
    case NormalizationForm::nfkc:
        instance = ::icu::Normalizer2::getNFKCInstance(status);
        break;
    case NormalizationForm::nfkd:
        instance = ::icu::Normalizer2::getNFKDInstance(status);
        break;
    }
    return U_SUCCESS(status) ? instance : nullptr;
}

std::optional<::icu::UnicodeString> normalizedUtf16(const ::icu::UnicodeString& text, NormalizationForm form) {
    const auto* instance = normalizer(form);
    if (!instance)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    auto out = instance->normalize(text, status);
    if (U_FAILURE(status))
        return std::nullopt;
    return out;
}

} // namespace

std::string normalized(std::string_view text, NormalizationForm form) {
    const auto source = utf16(text);
    // ICU's data is built in; without it the text is passed on as read.
    return utf8(normalizedUtf16(source, form).value_or(source));
}

bool isCanonicallyEquivalent(std::string_view a, std::string_view b) {
    // Decomposing both sides makes different spellings of one character equal: U+00E9 and "e"
    // followed by U+0301 both become the latter. If either side cannot be normalized, the original
    // bytes are compared instead.
    const auto left = normalizedUtf16(utf16(a), NormalizationForm::nfd);
    const auto right = normalizedUtf16(utf16(b), NormalizationForm::nfd);
    if (!left || !right)
        return a == b;
    return *left == *right;
}

std::optional<std::string> strippingDiacritics(std::string_view text) {
    // A transliterator is not safe to share between threads: one per call, its rules parsed once.
    static std::once_flag parsed;
    static std::unique_ptr<::icu::Transliterator> prototype;
    std::call_once(parsed, [] {
        UErrorCode status = U_ZERO_ERROR;
        // Decomposing first separates the accents as marks that can be removed: U+00E9 becomes "e"
        // plus U+0301, then "e". The last step recomposes what remains.
        prototype.reset(::icu::Transliterator::createInstance("NFD; [:Nonspacing Mark:] Remove; NFC", UTRANS_FORWARD,
                                                            status));
        // The setup runs once, so after a failure every later call returns nullopt.
        if (U_FAILURE(status))
            prototype.reset();
    });
    if (!prototype)
        return std::nullopt;
    // The shared prototype is only cloned after its setup; the clone does the work and is freed
    // when the call ends.
    std::unique_ptr<::icu::Transliterator> strip(prototype->clone());
    if (!strip)
        return std::nullopt;
    auto value = utf16(text);
    strip->transliterate(value);
    return utf8(value);
}

} // namespace hvk::unicode
