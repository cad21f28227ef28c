// Feeds arbitrary bytes to the store reader, decodes every value (rich text
// included) and checks that whatever reads soundly writes back to a file that
// reads soundly again and is written identically. A copy taken before the values
// were decoded (made of the file's bytes), and one after, hold what a full write holds.
#include <cstdint>
#include <cstdlib>

#include "store/ddDepot.h"
#include "text/ValueClasses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qib::registerValueClasses();
    qib::ddDepot::setVerifyIncrementalWrites(true);
    auto depot = qib::ddDepot::create();
    auto bytes = std::make_shared<const qib::Bytes>(data, data + size);
    auto result = depot->fileReadBin(bytes);
    if (!result.ok()) return 0;
    depot->fileWriteCopy();
    // Classes that write back exactly what they read keep the file's bytes in the copy.
    for (std::int32_t i = 1; i <= depot->lastIndex(); ++i) depot->getV(i);
    depot->checkAllValues();
    auto written = depot->fileWriteCopy();
    auto again = qib::ddDepot::create();
    if (!again->fileReadBin(written).ok()) std::abort();
    again->checkAllValues();
    if (again->fileWriteBin() != *written) std::abort();
    return 0;
}
