#pragma once
// The value of a depot record: none, a plain boolean, number or string (kept in
// memory only, never saved), or a serializable object (an identity, a record
// reference or a persistent value class).
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "store/ddSerializable.h"

namespace qib {

class ddID;

class Value {
  public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(SerialPtr object) {
        if (object) v_ = std::move(object);
    }
    template <class T, class = std::enable_if_t<std::is_base_of_v<ddSerializable, T>>>
    Value(std::shared_ptr<T> object) : Value(SerialPtr(std::move(object))) {}
    Value(bool b) : v_(b) {}
    Value(std::int32_t n) : v_(n) {}
    Value(double d) : v_(d) {}
    Value(std::string s) : v_(std::make_shared<const std::string>(std::move(s))) {}
    Value(const char* s) : Value(std::string(s)) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(v_); }
    bool isObject() const { return std::holds_alternative<SerialPtr>(v_); }
    bool isString() const { return std::holds_alternative<StringPtr>(v_); }
    bool isInt() const { return std::holds_alternative<std::int32_t>(v_); }
    bool isDouble() const { return std::holds_alternative<double>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }

    const SerialPtr& object() const;
    template <class T>
    std::shared_ptr<T> as() const {
        return isObject() ? std::dynamic_pointer_cast<T>(std::get<SerialPtr>(v_)) : nullptr;
    }
    std::shared_ptr<ddID> asID() const;
    // Plain conversions; objects and none convert to "" / 0.
    std::string toString() const;
    std::int32_t toInt() const;
    double toDouble() const;

    // The platform's plain comparison: same kind and same content; objects by identity.
    bool plainEquals(const Value& other) const;

  private:
    using StringPtr = std::shared_ptr<const std::string>;
    std::variant<std::monostate, bool, std::int32_t, double, StringPtr, SerialPtr> v_;
};

}  // namespace qib
