/*
 * Reads, checks and writes a parameter record through its layout. Each field is four bytes at its
 * offset, holding a float for a real and a 32-bit integer otherwise. Text typed by the user goes
 * through parseFieldText, then asStored, then is compared with the bounds from boundsOf and
 * written by store. checkRecord reads stored values back and applies the same bounds, and
 * recordToJson renders them. A field that does not fit the block is skipped by writeDefaults and
 * recordToJson, and reported by setField and checkRecord.
 */
#include "plugins/ParameterRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace quorvane::host {
namespace {

bool fitsBlock(const RecordField& field, std::span<const std::byte> block) {
  // The size test comes first, so the subtraction cannot wrap: in an 8-byte block, offsets 0 to 4
  // fit and 5 does not.
  return block.size() >= 4 && field.offset <= block.size() - 4;
}

constexpr double kFloatMax = std::numeric_limits<float>::max();

// Cut back to what the field's four bytes hold: a layout's default may lie beyond it.
void store(std::span<std::byte> block, const RecordField& field, double value) {
  if (field.type == FieldType::Real) {
    // Clamping first keeps each conversion defined: a default of 1e40 stores the largest float,
    // 3e9 stores INT32_MAX, and an integer field truncates 2.7 to 2.
    const auto v = static_cast<float>(std::clamp(value, -kFloatMax, kFloatMax));
    std::memcpy(block.data() + field.offset, &v, 4);
  } else {
    const auto v = static_cast<int32_t>(std::clamp(value, double{INT32_MIN}, double{INT32_MAX}));
    std::memcpy(block.data() + field.offset, &v, 4);
  }
}

// A bound as people read it: reals as the shortest text of the float they are stored as.
std::string number(double v, FieldType type) {
  char buffer[32];
  auto result = type == FieldType::Real
                    ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v))
                    : std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Allows one leading '+' before a digit, as people type it; false for "+-1" and "+".
bool stripPlus(std::string_view& text) {
  if (text.empty() || text.front() != '+')
    return true;
  text.remove_prefix(1);
  // A sign after the plus is refused here, because from_chars would accept "-1" once the '+' is
  // gone.
  return !text.empty() && text.front() != '-';
}

std::optional<double> parseInteger(std::string_view text) {
  if (!stripPlus(text))
    return std::nullopt;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size()) // from_chars also fails on a 2nd sign
    return std::nullopt;
  if (ec == std::errc::result_out_of_range)
    return text.front() == '-' ? -1e300 : 1e300; // reported as out of range
  if (ec != std::errc())
    return std::nullopt;
  return static_cast<double>(value);
}

std::optional<double> parseReal(std::string_view text) {
  if (!stripPlus(text))
    return std::nullopt;
  double value = 0;
  auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars accepts "inf" and "nan", so non-finite values are refused here; a value too large
  // for a double fails through ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<double> parseFlag(std::string_view text) {
  // Case is ignored, so "ON" and "True" are accepted too.
  const std::string t = lower(text);
  if (t == "1" || t == "on" || t == "true")
    return 1.0;
  if (t == "0" || t == "off" || t == "false")
    return 0.0;
  return std::nullopt;
}

struct Bounds {
  double min, max;
};

// The layout's bounds within what the field's type holds; a real's as the floats nearest to them,
// since values are compared as they are stored.
Bounds boundsOf(const RecordField& field, std::optional<int32_t> swatchCount) {
  if (field.type == FieldType::Flag)
    return {0, 1};
  const bool real = field.type == FieldType::Real;
  const double typeMin = real ? -kFloatMax : double{INT32_MIN};
  const double typeMax = real ? kFloatMax : double{INT32_MAX};
  double lo = field.min ? std::clamp(*field.min, typeMin, typeMax) : typeMin;
  double hi = typeMax;
  // A swatch-count maximum stays at the type's maximum when no count is known.
  if (field.maxIsSwatchCount) {
    if (swatchCount)
      hi = *swatchCount;
  } else if (field.max)
    hi = std::clamp(*field.max, typeMin, typeMax);
  if (real) {
    // Bounds are rounded as the values are, since asStored rounds a value before it is compared: a
    // max of 0.1 would otherwise reject a typed "0.1", whose float is slightly above the double
    // 0.1.
    lo = static_cast<float>(lo);
    hi = static_cast<float>(hi);
  }
  return {lo, hi};
}

// The value as the field stores it: a real as its float (one beyond the floats stays as it is,
// and so out of range).
double asStored(const RecordField& field, double value) {
  // Only values within float range are rounded; one beyond it keeps its size, so it fails the
  // bound check instead of turning into infinity.
  if (field.type == FieldType::Real && std::abs(value) <= kFloatMax)
    return static_cast<float>(value);
  return value;
}

} // namespace

void writeDefaults(const RecordLayout& layout, std::span<std::byte> block) {
  for (const RecordField& field : layout.fields)
    if (field.defaultValue && fitsBlock(field, block))
      store(block, field, *field.defaultValue);
}

std::string allowedValues(const RecordField& field, std::optional<int32_t> swatchCount) {
  if (field.type == FieldType::Flag)
    return "allowed 0 or 1 (also off/on, false/true)";
  const Bounds b = boundsOf(field, swatchCount);
  return "allowed " + number(b.min, field.type) + " to " + number(b.max, field.type);
}

std::optional<std::string> setField(const RecordLayout& layout, std::span<std::byte> block,
                                    std::string_view name, std::string_view text,
                                    int32_t swatchCount) {
  const RecordField* field = layout.field(name);
  if (!field)
    return std::string("unknown field");
  if (!fitsBlock(*field, block))
    return std::string("the parameter block is too small for this field");
  if (std::optional<std::string> problem = fieldTextProblem(*field, text, swatchCount))
    return problem;
  // fieldTextProblem has just passed, so parseFieldText gives a value here.
  const double value = asStored(*field, *parseFieldText(*field, text));
  const Bounds bounds = boundsOf(*field, swatchCount);
  if (value < bounds.min || value > bounds.max)
    return "out of range, " + allowedValues(*field, swatchCount);
  store(block, *field, value);
  return std::nullopt;
}

std::optional<double> parseFieldText(const RecordField& field, std::string_view text) {
  switch (field.type) {
  case FieldType::Int:
    return parseInteger(text);
  case FieldType::Real:
    return parseReal(text);
  case FieldType::Flag:
    return parseFlag(text);
  }
  // Reached only for a type value outside the enumerators.
  return std::nullopt;
}

std::optional<std::string> fieldTextProblem(const RecordField& field, std::string_view text,
                                            int32_t swatchCount) {
  if (parseFieldText(field, text))
    return std::nullopt;
  switch (field.type) {
  case FieldType::Int:
    return "not an integer, " + allowedValues(field, swatchCount);
  case FieldType::Real:
    return "not a finite number, " + allowedValues(field, swatchCount);
  case FieldType::Flag:
    break;
  }
  return "not a flag, " + allowedValues(field, swatchCount);
}

std::optional<std::string> checkRecord(const RecordLayout& layout, std::span<const std::byte> block,
                                       std::optional<int32_t> swatchCount) {
  for (const RecordField& field : layout.fields) {
    if (!fitsBlock(field, block))
      return field.name + " lies outside the record";
    double value = 0.0;
    if (field.type == FieldType::Real) {
      float v;
      std::memcpy(&v, block.data() + field.offset, 4);
      // NaN would pass both bound comparisons below, so a non-finite real is refused first.
      if (!std::isfinite(v))
        return field.name + " is not a finite number";
      value = v;
    } else {
      int32_t v;
      std::memcpy(&v, block.data() + field.offset, 4);
      value = v;
    }
    const Bounds bounds = boundsOf(field, swatchCount);
    if (value < bounds.min || value > bounds.max)
      return field.name + " is " + number(value, field.type) + ", " +
             allowedValues(field, swatchCount);
  }
  return std::nullopt;
}

nlohmann::json recordToJson(const RecordLayout& layout, std::span<const std::byte> block) {
  nlohmann::json out = nlohmann::json::object();
  for (const RecordField& field : layout.fields) {
    if (!fitsBlock(field, block))
      continue;
    if (field.type == FieldType::Real) {
      float v;
      std::memcpy(&v, block.data() + field.offset, 4);
      if (!std::isfinite(v)) {
        // JSON holds no infinity or NaN, so such a field is written as null.
        out[field.name] = nullptr;
        continue;
      }
      char buffer[32];
      // The float's shortest text, read back as a double, gives 0.1 where the widened float would
      // give 0.10000000149011612.
      auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
      *result.ptr = '\0';
      out[field.name] = std::strtod(buffer, nullptr);
    } else {
      int32_t v;
      std::memcpy(&v, block.data() + field.offset, 4);
      out[field.name] = v;
    }
  }
  return out;
}

} // namespace quorvane::host
