#include "ColorModes.h"

#include <algorithm>

#include "GyreFilterSuites.h"

namespace {

// Components the formulas change, by colour kind; other kinds have none.
int ComponentCount(int32_t kind) {
  switch (kind) {
  case kHostGrayColor:
    return 1;
  case kHostFourColor:
    return 4;
  case kHostThreeColor:
    return 3;
  default:
    return 0;
  }
}

// Three-colour components measure light, the others ink: "towards white" runs the other way.
bool MeasuresLight(int32_t kind) {
  return kind == kHostThreeColor;
}

// Reads the swatch at the resolved position; false when there is none or its colour cannot be
// read, and the colour is then left alone.
bool ReadSwatch(int32_t position, HostColor* color) {
  const HostSwatchHandle swatch = sAISwatchList->GetNthSwatch(nullptr, position);
  return swatch != nullptr && sAISwatchList->GetSwatchColor(swatch, color) == kHostNoErr;
}

// Random swatches: a random position, then the next one when there is no swatch there, then
// position 2 when its colour cannot be read.
bool ReadRandomSwatch(int32_t swatchCount, HostColor* color) {
  const auto drawn = static_cast<int32_t>(sAIRandom->FloatRnd() * static_cast<float>(swatchCount));
  const int32_t position = ResolveSwatchPosition(drawn + 1, swatchCount);
  HostSwatchHandle swatch = sAISwatchList->GetNthSwatch(nullptr, position);
  if (swatch == nullptr) {
    swatch = sAISwatchList->GetNthSwatch(nullptr, position + 1);
  }
  if (swatch != nullptr && sAISwatchList->GetSwatchColor(swatch, color) == kHostNoErr) {
    return true;
  }
  return ReadSwatch(2, color);
}

struct Run {
  int32_t mode;
  int32_t swatchCount;
  int32_t swatchPosition;
  int32_t half;
  int32_t i;
  int32_t n;
};

// Applies `f(c)` (computed in double, stored in single precision) to every component.
template <typename F> void ForEachComponent(HostColor& color, F f) {
  for (int k = 0; k < ComponentCount(color.kind); ++k) {
    color.c[k] = static_cast<float>(f(static_cast<double>(color.c[k]), k));
  }
}

void Recolour(const Run& run, HostColor& color, HostBool& paint) {
  const double i = run.i;
  const double n = run.n;
  const bool light = MeasuresLight(color.kind);
  const bool odd = run.i % 2 != 0;
  switch (run.mode) {
  case kToWhite:
  case kToBlack: {
    const bool upwards = (run.mode == kToWhite) == light;
    ForEachComponent(color,
                     [&](double c, int) { return upwards ? c + i * (1 - c) / n : c - i * c / n; });
    break;
  }
  case kRandomColors:
    if (color.kind == kHostGrayColor || color.kind == kHostThreeColor) {
      ForEachComponent(color, [](double, int) { return sAIRandom->FloatRnd(); });
    } else if (color.kind == kHostFourColor) {
      color.c[0] = sAIRandom->FloatRnd();
      color.c[1] = sAIRandom->FloatRnd();
      color.c[2] = sAIRandom->FloatRnd();
      color.c[3] = color.c[3] * sAIRandom->FloatRnd(); // black is scaled, not replaced
    }
    break;
  case kRandomSwatches: {
    HostColor swatch{};
    if (ReadRandomSwatch(run.swatchCount, &swatch)) {
      color = swatch;
    }
    paint = 1;
    break;
  }
  case kToWhiteMidpoint: {
    // Past the midpoint the colour restarts from its own value and moves away from white.
    const double k = run.i <= run.half ? i : static_cast<double>(run.half - run.i);
    ForEachComponent(color,
                     [&](double c, int) { return light ? c + k * (1 - c) / n : c - k * c / n; });
    break;
  }
  case kToSwatch:
  case kAlternateSwatch: {
    HostColor swatch{};
    const bool found =
        ReadSwatch(ResolveSwatchPosition(run.swatchPosition, run.swatchCount), &swatch);
    paint = 1;
    if (found && run.mode == kToSwatch) {
      ForEachComponent(color, [&](double c, int k) {
        return c + i * (static_cast<double>(swatch.c[k]) - c) / n;
      });
    } else if (found && odd) {
      ForEachComponent(color, [&](double, int k) { return swatch.c[k]; });
    }
    break;
  }
  case kToHalfColor:
    ForEachComponent(color, [&](double c, int) { return c - i * c / (2 * n); });
    break;
  case kToInverted:
    ForEachComponent(color, [&](double c, int) { return c + i * ((1 - c) - c) / n; });
    break;
  case kAlternateWhite:
  case kAlternateBlack:
    if (odd) {
      const bool full = (run.mode == kAlternateWhite) == light;
      ForEachComponent(color, [&](double, int) { return full ? 1.0 : 0.0; });
    }
    break;
  case kAlternateInverted:
    paint = 1;
    if (odd) {
      ForEachComponent(color, [](double c, int) { return 1 - c; });
    }
    break;
  case kToHalfColorInverted:
    ForEachComponent(color, [&](double c, int) {
      const double step = i * (1 - c) / (2 * n);
      return c > 1 - c / 2 ? c - step : c + step;
    });
    break;
  case kTenPercentReduction: {
    const double tenth = 0.9f; // the single-precision constant
    ForEachComponent(color, [&](double c, int) { return c - i * (tenth * c) / n; });
    break;
  }
  default:
    break;
  }
  // A document never holds impossible colours: runs that overshoot stop at the ends.
  ForEachComponent(color, [](double c, int) { return std::clamp(c, 0.0, 1.0); });
}

enum class Attribute { Fill, Stroke };

void Restyle(Attribute attribute, const Run& run, HostArtHandle art) {
  if (run.mode == kColorIgnore || run.n == 0) {
    return;
  }
  HostPathStyle style{};
  if (sAIPathStyle->GetPathStyle(art, &style) != kHostNoErr) {
    return; // nothing was read, so nothing is written back
  }
  if (attribute == Attribute::Fill) {
    Recolour(run, style.fillColor, style.fillPaint);
  } else {
    Recolour(run, style.strokeColor, style.strokePaint);
  }
  sAIPathStyle->SetPathStyle(art, &style);
}

} // namespace

int32_t ResolveSwatchPosition(int32_t position, int32_t swatchCount) {
  if (position > swatchCount) {
    position = swatchCount;
  }
  if (position < 0) {
    position = 0;
  }
  if (position == 1 || position == 0) {
    position = 2;
  }
  return position;
}

void filloptions(int32_t mode, HostArtHandle art, int32_t swatchCount, int32_t swatchPosition,
                 int32_t half, int32_t i, int32_t n) {
  Restyle(Attribute::Fill, {mode, swatchCount, swatchPosition, half, i, n}, art);
}

void strokeoptions(int32_t mode, HostArtHandle art, int32_t swatchCount, int32_t swatchPosition,
                   int32_t half, int32_t i, int32_t n) {
  Restyle(Attribute::Stroke, {mode, swatchCount, swatchPosition, half, i, n}, art);
}
