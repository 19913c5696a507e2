/*
 * Computes the hash of a portfolio by feeding its fields to one Hasher chain, with dates first
 * reduced to seconds by instant(). The fields must stay in step with the defaulted equality of
 * Portfolio.
 */
#include "VestrelCore/Models/Portfolio.h"

namespace {

// Dates compare as instants; -0 and +0 seconds are the same one.
std::optional<double> instant(const std::optional<hvk::Date>& date) {
    if (!date)
        return std::nullopt;
    const double seconds = date->timeIntervalSinceReferenceDate();
    // Equal portfolios need equal hashes, so both zeros leave here as +0.0.
    return seconds == 0 ? 0.0 : seconds;
}

} // namespace

std::size_t std::hash<hvk::Portfolio>::operator()(const hvk::Portfolio& p) const noexcept {
    return hvk::Hasher()
        .combine(p.id)
        .combine(p.ownerId)
        .combine(p.number)
        .combine(p.numberSort)
        .combine(p.valuation)
        .combine(instant(p.valuationDate))
        .combine(instant(p.minimumValuationDate))
        .combine(p.performancePercent)
        .combine(p.description)
        .combine(p.consistent)
        .combine(p.esgRating)
        .combine(p.sanityValue)
        .finalize();
}
