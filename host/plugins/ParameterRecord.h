// Reading and writing a filter's parameter block by field name, from the layout the plug-in
// publishes in its "filterParameters" resource. The host never looks into the block otherwise.
#pragma once

#include "plugins/PluginResources.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvane::host {

// Writes the default of every field that has one; other fields keep their bytes.
void writeDefaults(const RecordLayout& layout, std::span<std::byte> block);

// Parses `text` by the field's type (int: a base-10 integer; real: a finite decimal number;
// flag: 0 or 1, also on/off and true/false) and stores it when it lies within the field's
// minimum and maximum (the swatch count is the maximum of fields marked maxIsSwatchCount; fields
// without bounds take any finite value of their type). Returns the reason when it does not, for
// example "out of range, allowed 0 to 300"; nothing is written then.
std::optional<std::string> setField(const RecordLayout& layout, std::span<std::byte> block,
                                    std::string_view name, std::string_view text,
                                    int32_t swatchCount);

// The value `text` gives the field by its type, without regard to its range; none when it does
// not parse (the reason is the one setField would give).
std::optional<double> parseFieldText(const RecordField& field, std::string_view text);
// Why `text` cannot be a value of the field ("not an integer, ..."); none when it parses.
std::optional<std::string> fieldTextProblem(const RecordField& field, std::string_view text,
                                            int32_t swatchCount);

// Checks a whole block as the dialog would leave it: every real finite, every flag 0 or 1, and
// every field within its minimum and maximum (the swatch count for fields marked
// maxIsSwatchCount; without a swatch count such a field is bounded by its type and minimum only,
// as a kept record is: the next document may hold more swatches, and a position beyond them is
// clamped where it is used). Returns the first problem, such as "frames is 500, allowed 0 to 300".
std::optional<std::string> checkRecord(const RecordLayout& layout, std::span<const std::byte> block,
                                       std::optional<int32_t> swatchCount);

// "allowed 0 to 300" and the like.
std::string allowedValues(const RecordField& field, std::optional<int32_t> swatchCount);

// The block as {"name": value, ...}: integers and flags as stored, reals as the shortest
// decimal that reads back as the same float (null when not finite).
nlohmann::json recordToJson(const RecordLayout& layout, std::span<const std::byte> block);

} // namespace quorvane::host
