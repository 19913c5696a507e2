/*
 * Picks a strings table for each of two bundles from a list of preferred languages and answers key
 * lookups from the pair. Loading runs from language tags to candidate folder names, to the first
 * folder that holds a table, to a table already parsed or read from disk. The process-wide pair is
 * built on first use under a mutex, and a parse error on that path ends in fatalError. lookupText
 * chooses between singular and ordinary text before formatText fills in the values.
 */
#include "VestrelCore/L10n/TextTables.h"

#include "VestrelCore/Configuration/FatalError.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <variant>

namespace hvk {
namespace {

constexpr std::string_view tableFile = "Localizable.strings";

[[noreturn]] void stop(const std::string& message) {
    fatalError(message);
}

// Order is preference, and a repeated name keeps its first place: {"de-CH", "en"} gives de-CH,
// de_CH, de, en, Base.
std::vector<std::string> candidates(const std::vector<std::string>& languages) {
    std::vector<std::string> result;
    auto add = [&](std::string name) {
        if (!name.empty() && std::find(result.begin(), result.end(), name) == result.end())
            result.push_back(std::move(name));
    };
    for (const auto& tag : languages) {
        add(tag);
        std::string underscored = tag;
        std::replace(underscored.begin(), underscored.end(), '-', '_');
        add(underscored);
        // Without a separator find_first_of gives npos, so substr returns the whole tag and add
        // drops it as a duplicate.
        add(tag.substr(0, tag.find_first_of("-_")));
    }
    add("en");
    add("Base");
    return result;
}

// Each bundle resolves its own folder, so the two tables may end up in different languages.
StringsTable tableOf(const Bundle& bundle, const std::vector<std::string>& languages,
                     const TextTables::ParsedTables& parsed) {
    auto folder = TextTables::localizationFolder(bundle, languages);
    if (!folder)
        return {};
    auto file = bundle.path("Localizable", "strings", *folder);
    if (!file)
        return {};
    // The map compares paths by spelling, not by the file they name; a miss just means the file is
    // read here.
    if (auto found = parsed.find(*file); found != parsed.end())
        return found->second;
    return StringsTable::load(*file);
}

std::mutex sharedMutex;
// Touched only while sharedMutex is held; null until the first load or setShared.
std::shared_ptr<const TextTables> sharedTables;

} // namespace

const Bundle& coreResourcesBundle() {
    // The language runs this initializer once even when several threads arrive together.
    static const Bundle bundle = [] {
        auto found = Bundle::main().bundle("VestrelSDK_VestrelCore.bundle");
        if (!found)
            stop("unable to find bundle named VestrelSDK_VestrelCore");
        return *found;
    }();
    return bundle;
}

std::string TextTables::text(std::string_view key) const {
    if (const std::string* bank = main.text(key))
        return *bank;
    if (const std::string* own = core.text(key); own && !own->empty())
        return *own;
    return std::string(key);
}

std::optional<std::string> TextTables::localizationFolder(const Bundle& bundle,
                                                          const std::vector<std::string>& languages) {
    // A folder counts only if it holds the table: a de-CH.lproj without one is passed over and
    // de.lproj can still answer.
    for (const auto& name : candidates(languages)) {
        std::string folder = name + ".lproj";
        if (bundle.path("Localizable", "strings", folder))
            return folder;
    }
    return std::nullopt;
}

TextTables TextTables::load(const Bundle& coreBundle, const std::optional<Bundle>& mainTexts,
                            const std::vector<std::string>& languages, const ParsedTables& parsed) {
    TextTables tables;
    tables.core = tableOf(coreBundle, languages, parsed);
    // Without a second bundle main stays an empty table, so text() falls through to the core's.
    if (mainTexts)
        tables.main = tableOf(*mainTexts, languages, parsed);
    return tables;
}

TextTables TextTables::loadOrStop(const Bundle& coreBundle, const std::optional<Bundle>& mainTexts,
                                  const std::vector<std::string>& languages, const ParsedTables& parsed) {
    try {
        return load(coreBundle, mainTexts, languages, parsed);
    } catch (const StringsTableError& error) {
        stop(std::string("strings table does not parse: ") + error.what());
    }
}

TextTables::ParsedTables TextTables::checkAllOrStop(const Bundle& coreBundle,
                                                    const std::optional<Bundle>& mainTexts) {
    ParsedTables parsed;
    std::vector<const Bundle*> bundles{&coreBundle};
    if (mainTexts)
        bundles.push_back(&*mainTexts);
    for (const Bundle* bundle : bundles) {
        // With an error_code, a directory that cannot be opened gives an empty range instead of
        // throwing, and the bundle adds no tables.
        std::error_code error;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(bundle->resourcePath(), error))
            if (entry.path().extension() == ".lproj" &&
                std::filesystem::is_regular_file(entry.path() / tableFile))
                files.push_back(entry.path() / tableFile);
        // Directory order is unspecified; sorting makes the same broken table the first one
        // reported on every run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            try {
                parsed.emplace(file, StringsTable::load(file));
            } catch (const StringsTableError& failure) {
                stop(std::string("strings table does not parse: ") + failure.what());
            }
        }
    }
    return parsed;
}

std::optional<Bundle> TextTables::mainTextsBundle() {
    return Bundle::main().bundle("Texts");
}

std::shared_ptr<const TextTables> TextTables::shared() {
    // Held during the load too, so simultaneous first callers share one result. The mutex is not
    // recursive: nothing called while loading may come back to shared() or setShared().
    std::lock_guard lock(sharedMutex);
    if (!sharedTables)
        sharedTables = std::make_shared<const TextTables>(
            loadOrStop(coreResourcesBundle(), mainTextsBundle(), Locale::preferredLanguages()));
    return sharedTables;
}

void TextTables::setShared(std::shared_ptr<const TextTables> tables) {
    std::lock_guard lock(sharedMutex);
    // Callers still holding the earlier pointer keep those tables alive. Passing null makes the
    // next shared() load afresh.
    sharedTables = std::move(tables);
}

std::string lookupText(std::string_view key, std::span<const TextArgument> arguments,
                       const TextTables& tables, const Locale& locale) {
    // A count of one reads the singular of the table that holds the key's text ("1 document",
    // not "1 documents"), when that table has one; the bank's own wording of the key stays its own.
    const auto* count = arguments.size() == 1 ? std::get_if<std::int64_t>(&arguments.front()) : nullptr;
    // Only a lone std::int64_t counts: "documents %lld" with 1 tries "documents %lld#one", while a
    // double 1.0 or a second argument goes straight to the ordinary text.
    if (count && *count == 1) {
        const std::string singular = std::string(key) + std::string(singularVariantSuffix);
        const StringsTable& holder = tables.main.text(key) ? tables.main : tables.core;
        // A missing or empty singular falls through to the ordinary text below.
        if (const std::string* text = holder.text(singular); text && !text->empty())
            return formatText(*text, arguments, locale);
    }
    return formatText(tables.text(key), arguments, locale);
}

} // namespace hvk
