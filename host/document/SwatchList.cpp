/*
 * Builds the swatch list a new document starts with for its colour model, and hands out handles
 * that stay valid only until the list is replaced. The constructor puts "[None]" and
 * "[Registration]" first, then white, black and the colour or gray swatches.
 * replaceAfterRegistration keeps those first two entries and advances the generation. find accepts
 * only handles stamped with the current generation and a slot still in range.
 */
#include "document/SwatchList.h"

#include "document/Handles.h"

namespace quorvane::host {
namespace {

// One table row: the name used in a four-colour document, the name used in a three-colour one, and
// the ink amounts as fractions from 0 to 1.
struct CmykEntry {
  const char* cmykName;
  const char* rgbName;
  float c, m, y, k;
};

// A new document's colour swatches, defined in four-colour; the three-colour variant is their
// naive conversion.
constexpr CmykEntry kColorSwatches[] = {
    {"C=0 M=100 Y=100 K=0", "Red", 0.0f, 1.0f, 1.0f, 0.0f},
    {"C=0 M=75 Y=100 K=0", "Orange", 0.0f, 0.75f, 1.0f, 0.0f},
    {"C=0 M=10 Y=95 K=0", "Yellow", 0.0f, 0.1f, 0.95f, 0.0f},
    {"C=85 M=10 Y=100 K=10", "Green", 0.85f, 0.1f, 1.0f, 0.1f},
    {"C=75 M=0 Y=75 K=0", "Light Green", 0.75f, 0.0f, 0.75f, 0.0f},
    {"C=70 M=15 Y=0 K=0", "Sky Blue", 0.7f, 0.15f, 0.0f, 0.0f},
    {"C=100 M=95 Y=5 K=0", "Blue", 1.0f, 0.95f, 0.05f, 0.0f},
    {"C=75 M=100 Y=0 K=0", "Purple", 0.75f, 1.0f, 0.0f, 0.0f},
    {"C=0 M=95 Y=20 K=0", "Magenta", 0.0f, 0.95f, 0.2f, 0.0f},
    {"C=25 M=40 Y=65 K=0", "Tan", 0.25f, 0.4f, 0.65f, 0.0f},
    {"C=40 M=70 Y=100 K=50", "Brown", 0.4f, 0.7f, 1.0f, 0.5f},
    {"C=0 M=0 Y=0 K=50", "Gray", 0.0f, 0.0f, 0.0f, 0.5f},
};

// Twelve tints, as percent of black; 5 becomes the swatch "K=5" with gray component 0.05.
constexpr int kGrayPercents[] = {5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90};

void appendColorSwatches(std::vector<Swatch>& out, ColorModel model) {
  if (model == ColorModel::Gray) {
    for (int percent : kGrayPercents)
      out.push_back({"K=" + std::to_string(percent),
                     {kHostGrayColor, {static_cast<float>(percent) / 100.0f, 0, 0, 0}}});
    return;
  }
  // Four-colour documents take the table values as they stand; any other model gets the
  // three-colour conversion below.
  for (const CmykEntry& e : kColorSwatches) {
    if (model == ColorModel::Cmyk) {
      out.push_back({e.cmykName, {kHostFourColor, {e.c, e.m, e.y, e.k}}});
    } else {
      // Black ink scales every channel down. Brown (C .4 M .7 Y 1 K .5) gives white 0.5, so the
      // result is 0.6·0.5 = 0.3, 0.3·0.5 = 0.15 and 0·0.5 = 0. Red gives 1, 0, 0.
      const float white = 1.0f - e.k;
      out.push_back({e.rgbName,
                     {kHostThreeColor,
                      {(1.0f - e.c) * white, (1.0f - e.m) * white, (1.0f - e.y) * white, 0}}});
    }
  }
}

} // namespace

SwatchList::SwatchList(ColorModel model) {
  swatches_.push_back({"[None]", {kHostNoColor, {0, 0, 0, 0}}});
  swatches_.push_back({"[Registration]", {kHostRegistrationColor, {0, 0, 0, 0}}});
  swatches_.push_back({"White", whiteIn(model)});
  swatches_.push_back({"Black", blackIn(model)});
  appendColorSwatches(swatches_, model);
}

void SwatchList::replaceAfterRegistration(std::vector<Swatch> swatches) {
  // Shrinks the list to the two fixed entries the constructor put first; the new swatches follow
  // them.
  swatches_.resize(2);
  for (Swatch& s : swatches)
    swatches_.push_back(std::move(s));
  // Old handles carry the old generation, so find refuses them from here on.
  generation_ = nextGeneration(generation_);
}

HostSwatchHandle SwatchList::handleAt(size_t index) const {
  if (index >= swatches_.size())
    return nullptr;
  // Packs the position with the current generation; an index past the end gives a null handle
  // instead.
  return encodeSlot<HostSwatchHandle>({static_cast<uint32_t>(index), generation_});
}

const Swatch* SwatchList::find(HostSwatchHandle handle) const {
  const SlotRef ref = decodeSlot(handle);
  // Refuses a null handle, one from an earlier generation, or one whose slot lies past the end of
  // the list.
  if (handle == nullptr || ref.generation != generation_ || ref.slot >= swatches_.size())
    return nullptr;
  return &swatches_[ref.slot];
}

} // namespace quorvane::host
