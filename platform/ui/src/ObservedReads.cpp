/*
 * Records which properties of which objects a build read, and turns them into subscriptions that
 * mark the view's record dirty when one of those changes. BuildReads gathers entries during the
 * build; applyReads then moves them into the record's observations. Each observation shares its
 * ReadProperties with its subscription, so editing that set changes the filter without subscribing
 * again.
 */
#include "ObservedReads.h"

#include <algorithm>

namespace hvk::detail {

void BuildReads::read(const ObservableObject& owner, const void* property) noexcept {
    // Reads come in runs of one object; a gone object's address may be taken by a new one.
    auto matches = [&owner](const Entry& entry) { return entry.object == &owner && !entry.lifetime.expired(); };
    Entry* entry = nullptr;
    if (!entries_.empty() && matches(entries_.back()))
        entry = &entries_.back();
    else if (auto it = std::find_if(entries_.begin(), entries_.end(), matches); it != entries_.end())
        entry = &*it;
    else
        entry = &entries_.emplace_back(Entry{&owner, owner.lifetime(), {}});
    if (std::find(entry->properties.begin(), entry->properties.end(), property) == entry->properties.end())
        entry->properties.push_back(property);
}

namespace {

// Compares owners, not addresses, so it still gives an answer for expired pointers, where lock()
// would yield null.
bool sameObject(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

AnyCancellable watch(const ObservableObject& object, const std::shared_ptr<ViewRecord>& record,
                     std::shared_ptr<const ReadProperties> reads) {
    // Weak because the record owns this subscription through its observations; a strong capture
    // would be a cycle.
    std::weak_ptr<ViewRecord> weak = record;
    // The object itself announces: it lives while its announcement is delivered.
    const auto* target = &object;
    return object.objectWillChange().sink([weak, reads = std::move(reads), target](const Void&) {
        const void* changing = target->changingProperty();
        // A null changing property names nothing in particular, so it passes the filter and marks
        // the record dirty.
        if (changing && !reads->whole && !reads->has(changing))
            return;
        if (auto owner = weak.lock())
            owner->markDirty();
    });
}

} // namespace

Observation& observation(const std::shared_ptr<ViewRecord>& record, const ObservableObject& object, unsigned pass) {
    const auto lifetime = object.lifetime();
    for (auto& o : record->observations)
        if (sameObject(o.object, lifetime) && !o.object.expired()) {
            o.pass = pass;
            return o;
        }
    auto reads = std::make_shared<ReadProperties>();
    auto subscription = watch(object, record, reads);
    return record->observations.emplace_back(Observation{lifetime, std::move(reads), std::move(subscription), pass});
}

void endUnusedObservations(ViewRecord& record, unsigned pass) {
    std::erase_if(record.observations,
                  [pass](const Observation& o) { return (!o.kept && o.pass != pass) || o.object.expired(); });
}

void applyReads(const std::shared_ptr<ViewRecord>& record, const BuildReads& reads, unsigned pass, bool bodyRan) {
    // Cleared in place, since the subscriptions hold these same sets. A replayed body keeps its
    // earlier reads.
    if (bodyRan)
        for (auto& o : record->observations)
            o.reads->properties.clear();
    for (const auto& entry : reads.entries()) {
        if (entry.lifetime.expired())
            continue; // gone during the build: nothing of it can change
        auto& o = observation(record, *entry.object, pass);
        for (const auto* property : entry.properties)
            o.reads->add(property);
    }
    for (auto& o : record->observations) {
        // With reads {a} only a named change to a counts; with none, an object observed by name
        // reacts to every change. A replay carries an earlier whole over.
        const bool byName = o.kept || o.observedPass == pass || (!bodyRan && o.reads->whole);
        o.reads->whole = byName && o.reads->properties.empty();
    }
    // Skipped on a replay: the body did not run, so observations it still needs may lack this pass
    // number.
    if (bodyRan)
        endUnusedObservations(*record, pass);
}

} // namespace hvk::detail
