/*
 * Helpers for the store tests. hexOf renders bytes as space-separated lowercase hex pairs. bodyOf
 * captures what one value writes through serializeWRITE. reread writes a whole depot to bytes and
 * reads them into a fresh depot, optionally reporting the read result.
 */
#pragma once
#include <string>

#include "platform/BinaryStream.h"
#include "store/ddDepot.h"

namespace qib::testing {

inline std::string hexOf(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        if (!out.empty()) out += ' ';
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

inline Bytes bodyOf(ddSerializable& value, ddDepot& depot) {
    BinaryWriter out;
    value.serializeWRITE(depot, out);
    return out.take();
}

inline std::shared_ptr<ddDepot> reread(ddDepot& depot, StoreReadResult* result = nullptr) {
    auto copy = ddDepot::create();
    auto r = copy->fileReadBin(std::make_shared<const Bytes>(depot.fileWriteBin()));
    if (result) *result = r;
    return copy;
}

}  // namespace qib::testing
