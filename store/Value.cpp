#include "store/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "base/Numeric.h"
#include "store/StoreTypes.h"
#include "store/ddID.h"

namespace qib {

const SerialPtr& Value::object() const {
    // A static empty pointer, so a reference can be returned even when no object is held.
    static const SerialPtr kNone;
    return isObject() ? std::get<SerialPtr>(v_) : kNone;
}

std::shared_ptr<ddID> Value::asID() const {
    if (!isObject()) return nullptr;
    const auto& obj = std::get<SerialPtr>(v_);
    // Identity is told by its type code (-1), so the cast is static rather than dynamic.
    return obj->serializTYP() == storeType::identity ? std::static_pointer_cast<ddID>(obj)
                                                     : nullptr;
}

std::string Value::toString() const {
    if (isString()) return *std::get<StringPtr>(v_);
    if (isInt()) return std::to_string(std::get<std::int32_t>(v_));
    if (isBool()) return std::get<bool>(v_) ? "True" : "False";
    if (isDouble()) {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::get<double>(v_));
        // A conversion error gives an empty string rather than partial text.
        return ec == std::errc() ? std::string(buf, end) : std::string{};
    }
    return {};
}

std::int32_t Value::toInt() const {
    if (isInt()) return std::get<std::int32_t>(v_);
    if (isBool()) return std::get<bool>(v_) ? 1 : 0;
    return saturatingInt32(toDouble());
}

double Value::toDouble() const {
    if (isDouble()) return std::get<double>(v_);
    if (isInt()) return std::get<std::int32_t>(v_);
    if (isBool()) return std::get<bool>(v_) ? 1 : 0;
    if (isString()) {
        const auto& s = *std::get<StringPtr>(v_);
        double d = 0;
        auto first = s.data();
        while (first < s.data() + s.size() && *first == ' ') ++first;
        std::from_chars(first, s.data() + s.size(), d);
        return d;
    }
    return 0;
}

bool Value::plainEquals(const Value& other) const {
    // Different kinds match only as int against double compared numerically: Value(2) equals
    // Value(2.0), but Value(true) never equals Value(1).
    if (v_.index() != other.v_.index()) {
        bool bothNumbers = (isInt() || isDouble()) && (other.isInt() || other.isDouble());
        return bothNumbers && toDouble() == other.toDouble();
    }
    // Strings compare by content, since the variant's own == would compare the shared pointers.
    if (isString()) return *std::get<StringPtr>(v_) == *std::get<StringPtr>(other.v_);
    return v_ == other.v_;
}

}  // namespace qib
