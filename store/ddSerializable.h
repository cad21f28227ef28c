#pragma once
// The protocol of values that a depot record can hold and a store file can carry.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/BinaryStream.h"

namespace qib {

class ddDepot;

class ddSerializable {
  public:
    virtual ~ddSerializable() = default;
    virtual std::string serializeDUMP() const = 0;
    virtual std::int32_t serializTYP() const = 0;
    // Fills the value from a file. For a negative type code `value` is the inline
    // value and `body` is null; otherwise `body` reads exactly the value's body and
    // `value` is its length. Returns false when the body is damaged; whatever was
    // read is kept and the caller decides what to do with it.
    virtual bool serializeREAD(ddDepot& dd, std::int32_t value, BinaryReader* body) = 0;
    virtual void serializeWRITE(ddDepot& dd, BinaryWriter& out) = 0;
    virtual std::int32_t serializeVALUE() const { return 0; }
};

using SerialPtr = std::shared_ptr<ddSerializable>;

// An owner that refreshes a mirrored value just before it is written or dumped.
class ddSerialNoticable {
  public:
    virtual ~ddSerialNoticable() = default;
    virtual void prepareSerialize(ddSerializable& value) = 0;
    // Asked before every recovery copy by the depot that watches the owner: whether a
    // value it mirrors may now write otherwise than the last time it was written.
    virtual bool mirrorsChanged() { return true; }
};

// A value that mirrors live data holds its owner here (a back reference).
class ddNoticing {
  public:
    std::weak_ptr<ddSerialNoticable> oups;

  protected:
    // The owner refreshes the value's content, also on behalf of a const dump.
    void notifyOwner(const ddSerializable& self) const {
        if (auto owner = oups.lock()) owner->prepareSerialize(const_cast<ddSerializable&>(self));
    }
};

class newInstanceCapable {
  public:
    virtual ~newInstanceCapable() = default;
    virtual SerialPtr newInstance(std::int32_t typeCode) = 0;
};

}  // namespace qib
