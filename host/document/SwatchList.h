// The document's swatches. Position 0 is "[None]", 1 "[Registration]"; the rest can be replaced
// as a whole (a palette file, say).
#pragma once

#include "document/ColorModel.h"
#include "hostapi/HostTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane::host {

// Components the colour's kind does not use are 0.
struct Swatch {
  std::string name;
  HostColor color{};
};

class SwatchList {
public:
  // The swatches of a new document in that colour model.
  explicit SwatchList(ColorModel model);

  size_t count() const { return swatches_.size(); }
  const Swatch& at(size_t index) const { return swatches_.at(index); }

  // Replaces everything after "[Registration]".
  void replaceAfterRegistration(std::vector<Swatch> swatches);

  // Changes whenever the list is replaced, so swatch handles of an older list are refused.
  uint32_t generation() const { return generation_; }

  HostSwatchHandle handleAt(size_t index) const;
  const Swatch* find(HostSwatchHandle handle) const;

private:
  std::vector<Swatch> swatches_;
  uint32_t generation_ = 1;
};

} // namespace quorvane::host
