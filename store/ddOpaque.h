#pragma once
// Values whose class this build does not know (or whose body is damaged): kept
// as their bytes and written back verbatim under their own type code, so that a
// file from a newer version loses nothing when it is saved here.
#include <cstdint>
#include <string>

#include "store/ddSerializable.h"

namespace qib {

class ddOpaque : public ddSerializable {
  public:
    ddOpaque(std::int32_t code, Bytes body) : code_(code), body_(std::move(body)) {}
    ddOpaque(std::int32_t code, std::int32_t inlineValue) : code_(code), inline_(inlineValue) {}

    const Bytes& body() const { return body_; }
    std::string hex() const;

    std::string serializeDUMP() const override { return "<opaque " + std::to_string(code_) + ">"; }
    std::int32_t serializTYP() const override { return code_; }
    bool serializeREAD(ddDepot&, std::int32_t value, BinaryReader* body) override;
    void serializeWRITE(ddDepot&, BinaryWriter& out) override { out.bytes(ByteView(body_)); }
    std::int32_t serializeVALUE() const override { return inline_; }

  private:
    std::int32_t code_;
    Bytes body_;
    std::int32_t inline_ = 0;
};

}  // namespace qib
