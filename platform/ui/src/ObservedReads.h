#pragma once
// What a composite's build read of observable objects: it observes exactly those properties.
#include "ui/View.h"

#include <memory>
#include <vector>

namespace hvk::detail {

/// The published properties read while one composite is built (its body, and the building of
/// what the body made, but not the composites inside, which gather their own).
class BuildReads final : public PropertyReader {
public:
    struct Entry {
        const ObservableObject* object = nullptr;
        std::weak_ptr<const void> lifetime;
        std::vector<const void*> properties;
    };
    void read(const ObservableObject& owner, const void* property) noexcept override;
    const std::vector<Entry>& entries() const noexcept { return entries_; }

private:
    std::vector<Entry> entries_;
};

/// The record's observation of `object`, made when it has none, and marked as used in `pass`.
Observation& observation(const std::shared_ptr<ViewRecord>& record, const ObservableObject& object, unsigned pass);
/// Ends the observations that `pass` neither made nor used, and those of gone objects.
void endUnusedObservations(ViewRecord& record, unsigned pass);
/// After a build of `record` in `pass`: it observes what `reads` holds; a build that ran the
/// body (`bodyRan`) replaces what it read before, one that replayed the last body adds to it.
void applyReads(const std::shared_ptr<ViewRecord>& record, const BuildReads& reads, unsigned pass, bool bodyRan);

} // namespace hvk::detail
