// The entries of the dialog's popups, exactly as they are shown (leading blanks included).
#pragma once

#include <array>

namespace dialog {

// An entry's position is the gridType value. GenerateGrid runs OnePointGrid for 0 and TwoPointGrid
// for 1, and the table limits the value to 0..1.
inline constexpr std::array<const char*, 2> kGridTypeEntries = {" 1 Point Grid", " 2 Point Grid"};

// Position 0 means points. Any other choice makes DlgButton show the converted read-outs. The
// table resets units only with presets, not with Tumble.
inline constexpr std::array<const char*, 5> kUnitEntries = {" Points (default)", " Centimetres",
                                                            " Millimetres", " Inches", " Feet"};

// Entry 0 differs between the fill and the stroke lists; entries 1 to 14 are shared.
inline constexpr const char* kFillIgnoreEntry = " Fill color - Ignore";
// The ignore entry takes position 0 of the fill and stroke popups, matching kColorIgnore = 0.
// Restyle returns at once for that value, so the path's colour is left as it is.
inline constexpr const char* kStrokeIgnoreEntry = " Stroke color - Ignore";
// Entry k shows at popup position k + 1 and stands for ColorMode k + 1. For example, " To swatch"
// is index 5, so it sits at position 6, which is kToSwatch. The four colour-mode fields are
// therefore ranged 0..14 in the table.
inline constexpr std::array<const char*, 14> kColorModeEntries = {" To white",
                                                                  " To black",
                                                                  " Random colors",
                                                                  " Random swatches",
                                                                  " To white / midpoint",
                                                                  " To swatch",
                                                                  " To half color",
                                                                  " To inverted",
                                                                  " Alternate white",
                                                                  " Alternate black",
                                                                  " Alternate swatch",
                                                                  " Alternate inverted",
                                                                  " To half color inverted",
                                                                  " 10% reduction"};

// Sixteen entries match patternMode's range of 0..15. Entry 0 is the value that makes no mirrored
// copies.
inline constexpr std::array<const char*, 16> kPatternEntries = {" Pattern - ignore",
                                                                " About document center",
                                                                " About document 0,0",
                                                                " About start point",
                                                                " About VP1",
                                                                " About VP2",
                                                                " About document view center",
                                                                " About random document center",
                                                                " About jitter document center",
                                                                " About line first point",
                                                                " About line end point",
                                                                " About line mid point",
                                                                " About corner2",
                                                                " About randomized",
                                                                " About increment 1",
                                                                " About increment 2"};

} // namespace dialog
