#pragma once
// A set of named values through which style and option changes travel between
// panels, editors, fields and the text model. Keys are compared without regard
// to letter case; an absent key leaves the attribute it names unchanged.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <variant>

#include "base/Caseless.h"
#include "graphics/Color.h"

namespace qib {

// A shared object of any class (a text style, a paragraph style …), handed back
// only as the class it was stored as.
class paramObject {
  public:
    template <class T>
    explicit paramObject(std::shared_ptr<T> object) : ptr_(std::move(object)), type_(&typeid(T)) {}
    template <class T>
    std::shared_ptr<T> as() const {
        return *type_ == typeid(T) ? std::static_pointer_cast<T>(ptr_) : nullptr;
    }
    bool operator==(const paramObject& other) const { return ptr_ == other.ptr_; }

  private:
    std::shared_ptr<void> ptr_;
    const std::type_info* type_;
};

class paramValue {
  public:
    paramValue() = default;
    paramValue(std::nullptr_t) {}
    paramValue(bool b) : v_(b) {}
    paramValue(std::int32_t n) : v_(n) {}
    paramValue(double d) : v_(d) {}
    paramValue(std::string s) : v_(std::move(s)) {}
    paramValue(const char* s) : v_(std::string(s)) {}
    paramValue(Color c) : v_(c) {}
    template <class T>
    paramValue(std::shared_ptr<T> object) {
        if (object) v_ = paramObject(std::move(object));
    }

    bool isNone() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInt() const { return std::holds_alternative<std::int32_t>(v_); }
    bool isDouble() const { return std::holds_alternative<double>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isColor() const { return std::holds_alternative<Color>(v_); }
    bool isObject() const { return std::holds_alternative<paramObject>(v_); }

    // A boolean as it is, a number as "not zero"; anything else is false.
    bool toBool() const;
    // Numbers of either kind (doubles saturated into int32); anything else is 0.
    std::int32_t toInt() const;
    double toDouble() const;
    // The string, or "" for anything else.
    const std::string& toString() const;
    // The colour, or black for anything else.
    Color toColor() const;
    template <class T>
    std::shared_ptr<T> object() const {
        return isObject() ? std::get<paramObject>(v_).template as<T>() : nullptr;
    }

    bool operator==(const paramValue&) const = default;

  private:
    std::variant<std::monostate, bool, std::int32_t, double, std::string, Color, paramObject> v_;
};

class someParams {
  public:
    // What the last itHas found: the key's value, or none.
    paramValue itis;

    someParams() = default;
    // Alternating keys and values: {"OK", true, "size", 12}. A key that is not a
    // string, and a last key without a value, are ignored.
    someParams(std::initializer_list<paramValue> keysAndValues);

    bool itHas(std::string_view key);
    // Whether the key is present, leaving itis alone.
    bool has(std::string_view key) const;
    // The key's value; when absent the default is stored and returned (a none
    // default is returned without being stored).
    paramValue def(std::string_view key, paramValue defaultValue);
    void set(std::string_view key, paramValue value);
    void remove(std::string_view key);
    // Every key and value of the other set, overwriting.
    void merge(const someParams& other);
    bool OK() const { return thisAsBoolean("OK"); }
    bool thisAsBoolean(std::string_view key) const;
    // The key's value, or none.
    paramValue get(std::string_view key) const;
    std::size_t count() const { return values_.size(); }

  private:
    std::unordered_map<std::string, paramValue, caseless::Hash, caseless::Equal> values_;
};

}  // namespace qib
