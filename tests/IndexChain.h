#pragma once
// A chain of nested indexes written straight into a project document's file, as a
// hostile file would hold it: the top index lists the first, each lists the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "store/ddArray.h"
#include "store/ddFile.h"
#include "store/ddRef.h"
#include "store/values/pClassID.h"

namespace qib::test {

inline void appendIndexChain(const std::filesystem::path& file, int length) {
    ddFile store(ddDepot::create());
    store.linkDirect(file, "document/stu", ".stu");
    ASSERT_TRUE(store.read().ok());
    auto& depot = *store.depot;
    // The document's record names its top index.
    IDPtr top;
    const auto named = depot.propertyID("DVLC_ALL_VIEW");
    for (std::int32_t i = 1; i <= depot.lastIndex(); ++i)
        if (depot.getP(i) == named) top = depot.getV(i).asID();
    ASSERT_TRUE(top);
    // Made from the deepest up, so that each lists the one made before it.
    IDPtr below;
    for (int i = 0; i < length; ++i) {
        auto id = depot.asIDsystem(Value());
        ddStuff records;
        records.gather(id);
        records.setAt("CLASS", Value(std::make_shared<pClassID>("anyv")));
        auto content = std::make_shared<ddArray>();
        if (below) content->append(below);
        records.setAt("CONTENT", Value(content));
        below = id;
    }
    ddStuff topRecords;
    topRecords.gather(top);
    topRecords.at("CONTENT").as<ddArray>()->append(below);
    topRecords.touch();
    ASSERT_TRUE(store.write().ok);
}

}  // namespace qib::test
