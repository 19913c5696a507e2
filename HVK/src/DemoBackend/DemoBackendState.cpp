/*
 * Loads, saves and trims the back-end's state, which lives in memory and is mirrored in one JSON
 * file. Loading decodes the whole file and saving replaces it whole. Trimming changes the memory
 * alone, and its result tells the caller whether a save is due.
 */
#include "DemoBackend/DemoBackendState.h"

#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "security/OwnerOnlyFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace hvk {

DemoBackendState loadDemoBackendState(const std::filesystem::path& folder) {
    const auto file = folder / demoBackendStateFileName;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::stringstream text;
    text << in.rdbuf();
    try {
        return JSONDecoder().decode<DemoBackendState>(text.str());
    } catch (const std::exception& error) {
        // Decoding errors are rethrown, not treated as an empty state, so a damaged file is not
        // mistaken for a fresh start.
        throw std::runtime_error("the demonstration back-end's state in " + file.string() +
                                 " cannot be used: " + error.what());
    }
}

void saveDemoBackendState(const std::filesystem::path& folder, const DemoBackendState& state) {
    createOwnerOnlyFolder(folder);
    // Encoded before the file is touched, so a failure here leaves the old file in place.
    const auto text = JSONEncoder().encode(state);
    replaceOwnerOnlyFile(folder / demoBackendStateFileName, byteView(text));
}

namespace {

template <class Item, class Ended>
bool pruned(std::vector<Item>& items, std::size_t maxEach, Ended ended) {
    // With a limit of 3 and five entries, one of them ended, four remain and then the first is
    // cut.
    const auto before = items.size();
    std::erase_if(items, ended);
    // The list is in the order of making: the oldest go first.
    if (items.size() > maxEach)
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(items.size() - maxEach));
    return items.size() != before;
}

} // namespace

bool pruneDemoBackendState(DemoBackendState& state, double now, double grace, std::size_t maxEach) {
    // With now 1000 and grace 60, an entry that expired at 940 goes and one that expired at 941
    // stays.
    const double before = now - grace;
    bool changed = false;
    changed |= pruned(state.codes, maxEach, [&](const DemoActivationCode& c) { return c.expiresAt <= before; });
    changed |= pruned(state.enrollments, maxEach, [&](const DemoEnrollmentAttempt& a) { return a.expiresAt <= before; });
    // A completed attempt goes at once, without the grace time.
    changed |= pruned(state.authentications, maxEach,
                      [&](const DemoAuthenticationAttempt& a) { return a.completed || a.expiresAt <= before; });
    changed |= pruned(state.migrations, maxEach, [&](const DemoMigrationAttempt& a) { return a.expiresAt <= before; });
    // Sessions are not in the file: dropping one changes nothing to write.
    pruned(state.sessions, maxEach, [&](const DemoSession& s) { return s.expiresAt <= now; });
    return changed;
}

} // namespace hvk
