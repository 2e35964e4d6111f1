// The one way writers see the document: layers bottom first, and in each its paths in stacking
// order, each as its style and an outline of moveTo / lineTo / curveTo / closePath.
#pragma once

#include "document/Document.h"

namespace quorvane::host {

class DocumentSink {
public:
  virtual ~DocumentSink() = default;

  virtual void beginDocument(const Document& document) = 0;
  virtual void beginLayer(const Layer& layer, size_t index) = 0;
  // The whole path: its style, opacity and guide flag, and its segments for writers that want
  // them as data.
  virtual void beginPath(const PathArt& path) = 0;
  // The outline follows only when the sink asks for it.
  virtual bool wantsOutline() const { return true; }
  virtual void moveTo(HostRealPoint p) = 0;
  virtual void lineTo(HostRealPoint p) = 0;
  virtual void curveTo(HostRealPoint c1, HostRealPoint c2, HostRealPoint p) = 0;
  // Closes the outline with a straight line back to its first point, if it is not there yet.
  virtual void closePath() = 0;
  virtual void endPath() = 0;
  virtual void endLayer() = 0;
  virtual void endDocument() = 0;
};

// Feeds the document to the sink. Between two anchors whose facing handles both lie on their
// anchors the outline is a line, otherwise a cubic curve (previous out handle, this in handle,
// this anchor); a closed path also gets the curve from its last anchor back to the first.
void walkDocument(const Document& document, DocumentSink& sink);

} // namespace quorvane::host
