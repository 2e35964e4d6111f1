// Basic types shared by the host and its plug-ins. Plain C layout: both sides are built
// separately and meet only through these declarations.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Result of every host and plug-in call: 0 for success, otherwise a four-character code whose
// first character is the most significant byte.
typedef int32_t HostErr;

// Four ASCII characters as a code, the first in the most significant byte.
#define HOST_FOURCC(a, b, c, d) (((a) << 24) | ((b) << 16) | ((c) << 8) | (d))

enum {
  kHostNoErr = 0,
  kHostOutOfMemoryErr = HOST_FOURCC('!', 'M', 'E', 'M'),
  kHostBadParameterErr = HOST_FOURCC('P', 'A', 'R', 'M'),
  kHostSuiteNotFoundErr = HOST_FOURCC('S', '!', 'F', 'd'),
  kHostUnimplementedErr = HOST_FOURCC('!', 'I', 'M', 'P'),
  kHostNoDocumentErr = HOST_FOURCC('D', 'O', 'C', '?'),
  kHostBadArtErr = HOST_FOURCC('A', 'R', 'T', '?'),
  kHostBadLayerErr = HOST_FOURCC('L', 'Y', 'R', '?'),
  kHostIndexErr = HOST_FOURCC('I', 'N', 'D', 'X'),
  kHostCantErr = HOST_FOURCC('C', 'A', 'N', 'T'),
  kHostCancelErr = HOST_FOURCC('S', 'T', 'O', 'P'),
  kHostUnhandledMsgErr = HOST_FOURCC('!', 'M', 'S', 'G'),
};

typedef int32_t HostBool; // 0 false, non-zero true
typedef float HostReal;   // every coordinate, width and factor is single precision

// Opaque handles. The host creates them; a plug-in only passes them back.
typedef struct HostPluginOpaque* HostPluginRef;
typedef struct HostArtOpaque* HostArtHandle;
typedef struct HostLayerOpaque* HostLayerHandle;
typedef struct HostDocumentViewOpaque* HostDocumentViewHandle;
typedef struct HostSwatchOpaque* HostSwatchHandle;
typedef struct HostNotifierOpaque* HostNotifierHandle;
typedef struct HostMenuItemOpaque* HostMenuItemHandle;
typedef struct HostMenuGroupOpaque* HostMenuGroupHandle;
typedef struct HostFilterOpaque* HostFilterHandle;
typedef struct HostAppContextOpaque* HostAppContextHandle;
typedef struct HostMemoryBlockOpaque** HostMemoryHandle; // *handle is the block

// A point in artwork coordinates: points, origin at the page's bottom-left, y grows upwards.
typedef struct HostRealPoint {
  HostReal h;
  HostReal v;
} HostRealPoint;

// A point in a document view or a dialog: pixels, y grows downwards.
typedef struct HostPoint {
  int32_t h;
  int32_t v;
} HostPoint;

// Artwork rectangle; in artwork coordinates top is normally above bottom (top > bottom).
typedef struct HostRealRect {
  HostReal left;
  HostReal top;
  HostReal right;
  HostReal bottom;
} HostRealRect;

// Pixel rectangle of a dialog or item.
typedef struct HostRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
} HostRect;

// Affine matrix: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
typedef struct HostRealMatrix {
  HostReal a, b, c, d, tx, ty;
} HostRealMatrix;

// One anchor of a path with its two direction handles.
typedef struct HostPathSegment {
  HostRealPoint p;   // anchor
  HostRealPoint in;  // handle towards the previous segment
  HostRealPoint out; // handle towards the next segment
  HostBool corner;   // handles are independent (a corner point), not a smooth point
} HostPathSegment;

// Colour kinds. Grey and four-colour components measure ink (0 = none); three-colour components
// measure light (1 = full).
enum HostColorKind {
  kHostGrayColor = 0,         // c[0] grey
  kHostFourColor = 1,         // c[0..3] cyan, magenta, yellow, black
  kHostRegistrationColor = 3, // full ink on every plate; no components
  kHostThreeColor = 5,        // c[0..2] red, green, blue
  kHostNoColor = 6,           // no paint; no components
};

typedef struct HostColor {
  int32_t kind; // HostColorKind
  HostReal c[4];
} HostColor;

typedef struct HostPathStyle {
  HostBool fillPaint;
  HostColor fillColor;
  HostBool strokePaint;
  HostColor strokeColor;
  HostReal strokeWidth; // points
} HostPathStyle;

// Art kinds for "new art".
enum { kHostPathArt = 2 };

// Placement codes for new art and layers. Only "above all" is offered: the new object goes to
// the top of the current layer (art) or of the layer list (layers), whatever the reference.
enum { kHostPlaceAboveAll = 5 };

#ifdef __cplusplus
}
#endif
