// The record of a running activation, read from the keychain at start to finish or roll back what
// a crash interrupted. Input: the stored bytes. A record that does not read counts as none; a
// record that reads saves again (an activation must never go on unrecorded) and reads back with
// every field as it was; clearing it leaves none.
#include "Client/ActivationJournal.h"
#include "VestrelCore/Storage/fuzz/StoredRecordFuzzing.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace {

using namespace hvk;

const fuzzing::Requirement require{"activation_journal"};
using fuzzing::MemoryStore;

bool same(const ActivationJournal& a, const ActivationJournal& b) {
    return a.keyId == b.keyId && a.priorCurrentContractId == b.priorCurrentContractId &&
           a.priorUserIds == b.priorUserIds && a.completingContractId == b.completingContractId &&
           a.completingDeviceId == b.completingDeviceId;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryStore store;
    store.items["oneapp.pendingActivation"] = Data(data, data + size);
    const auto record = journal::load(&store);
    if (!record)
        return 0;
    MemoryStore again;
    try {
        journal::save(&again, *record);
    } catch (const std::exception&) {
        require(false, "a record that was read cannot be saved again");
    }
    const auto reread = journal::load(&again);
    require(reread && same(*reread, *record), "a saved record does not read back as it was");
    journal::clear(&again);
    require(!journal::load(&again), "a cleared record still reads");
    return 0;
}
