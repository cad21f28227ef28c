#pragma once
// Result sets over depots, and the view of one object's records through which
// every persistent class reads and writes its properties by name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "store/Value.h"
#include "store/ddID.h"

namespace qib {

class ddDepot;

class ddRef {
  public:
    virtual ~ddRef() = default;

    std::vector<std::shared_ptr<ddDepot>> dd;
    std::vector<std::int32_t> subset;
    std::int32_t current = -1;
    std::int32_t others = 0;
    std::int32_t lastUpdate = 0;

    std::int32_t count() const { return static_cast<std::int32_t>(subset.size()); }
    void empty();
    void rewind() { current = -1; }
    bool noMore();
    std::int32_t recNo() const;
    IDPtr objID() const;
    std::string obj() const;
    std::string prp() const;
    Value vlu() const;
    virtual void populate(const std::shared_ptr<ddDepot>& depot, std::int32_t index,
                          std::int32_t mark);
    void recordInsert(const IDPtr& object, const IDPtr& property, const Value& value);
    bool recordDelete(std::int32_t position);
    void markDead(bool flag);

  protected:
    ddDepot& depotAt(std::int32_t position) const;
    std::int32_t indexAt(std::int32_t position) const;
    Value vluAt(std::int32_t position) const;
    bool hasCurrent() const { return current >= 0 && current < count(); }
    void insertAt(std::int32_t position, const std::shared_ptr<ddDepot>& depot, std::int32_t index);
};

class ddStuff : public ddRef {
  public:
    IDPtr owner;
    IDPtr loopTag;
    std::int32_t loopIndex = 0;

    void gather(const IDPtr& identity);
    void gather();
    Value at(const std::string& name);
    void setAt(const std::string& name, const Value& value);
    Value at(const std::string& name, const Value& fallback);
    IDPtr asIDat(const std::string& name);
    void insert(const std::string& name, const Value& value);
    Value remove(const std::string& name);
    bool remove(const std::string& name, const Value& value);
    void loopStart(const std::string& name);
    Value loopNext();
    void scanStart() { loopIndex = 0; }
    Value scanNext();
    IDPtr scanWhatProp() const { return scanProp_; }
    bool isUpToDate();
    // Tells the depot that one of the object's values was changed in place: the
    // document is modified and the next copy writes the object's records afresh.
    void touch();
    void populate(const std::shared_ptr<ddDepot>& depot, std::int32_t index,
                  std::int32_t mark) override;

  private:
    std::shared_ptr<ddDepot> depot() const;
    IDPtr property(const std::string& name) const;
    // Position in the set of the first entry with that property (and value), -1 when none.
    std::int32_t find(const IDPtr& prop, const Value* value = nullptr) const;
    IDPtr scanProp_;
};

}  // namespace qib
