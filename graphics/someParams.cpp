/*
 * Converts variant values between kinds and keeps the named-value map, where a key keeps the
 * spelling under which it was first stored.
 */
#include "graphics/someParams.h"

#include "base/Numeric.h"

namespace qib {

bool paramValue::toBool() const {
    if (isBool()) return std::get<bool>(v_);
    return toDouble() != 0;
}

std::int32_t paramValue::toInt() const {
    if (isInt()) return std::get<std::int32_t>(v_);
    return saturatingInt32(toDouble());
}

double paramValue::toDouble() const {
    if (isInt()) return std::get<std::int32_t>(v_);
    if (isDouble()) return std::get<double>(v_);
    return 0;
}

const std::string& paramValue::toString() const {
    // A static empty string, so the returned reference stays valid for values that are not
    // strings.
    static const std::string empty;
    return isString() ? std::get<std::string>(v_) : empty;
}

Color paramValue::toColor() const {
    return isColor() ? std::get<Color>(v_) : Color{};
}

someParams::someParams(std::initializer_list<paramValue> keysAndValues) {
    // Each pass consumes a key and its value; a key that is not a string skips its pair, so {"OK",
    // true, 3, 4, "size"} stores only OK.
    for (auto it = keysAndValues.begin(); it != keysAndValues.end(); ++it) {
        auto value = std::next(it);
        if (value == keysAndValues.end()) return;
        if (it->isString()) set(it->toString(), *value);
        it = value;
    }
}

bool someParams::itHas(std::string_view key) {
    auto found = values_.find(key);
    // itis is overwritten on every call, with none on a miss.
    itis = found == values_.end() ? paramValue() : found->second;
    return found != values_.end();
}

bool someParams::has(std::string_view key) const {
    return values_.contains(key);
}

paramValue someParams::def(std::string_view key, paramValue defaultValue) {
    auto found = values_.find(key);
    if (found != values_.end()) return found->second;
    if (!defaultValue.isNone()) set(key, defaultValue);
    return defaultValue;
}

void someParams::set(std::string_view key, paramValue value) {
    auto found = values_.find(key);
    // Assigning to a found entry keeps the stored key, so setting "ok" after "OK" leaves the key
    // spelled "OK".
    if (found != values_.end())
        found->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

void someParams::remove(std::string_view key) {
    auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
}

void someParams::merge(const someParams& other) {
    // Keys that only this set has are kept.
    for (const auto& [key, value] : other.values_) set(key, value);
}

bool someParams::thisAsBoolean(std::string_view key) const {
    return get(key).toBool();
}

paramValue someParams::get(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? paramValue() : found->second;
}

}  // namespace qib
