// Feeds arbitrary bytes to the store reader, decodes every value (rich text
// included) and checks that whatever reads soundly writes back to a file that
// reads soundly again and is written identically. A copy taken before the values
// were decoded, and one after, hold what a full write holds.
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
    depot->checkAllValues();
    auto written = depot->fileWriteCopy();
    auto again = qib::ddDepot::create();
    if (!again->fileReadBin(std::make_shared<const qib::Bytes>(written)).ok()) std::abort();
    again->checkAllValues();
    if (again->fileWriteBin() != written) std::abort();
    return 0;
}
