// Mirror-symmetric tiles: every frame and line gets three mirrored copies about a centre point.
#pragma once

#include "GridRun.h"

// Copies the path three times: reflected across the vertical line through (x, y), across the
// horizontal line through it, and turned 180° about it. Returns the first failing host code.
HostErr patternoptions(HostArtHandle art, float x, float y);

// The pattern step of the finishing steps: picks the centre for the record's pattern mode and
// mirrors the path about it. Modes outside 1..15 do nothing.
HostErr MirrorForPattern(const GridRun& run, HostArtHandle art);
