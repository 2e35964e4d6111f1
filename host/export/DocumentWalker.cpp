/*
 * Implements walkDocument. Layers are visited in index order, and within each layer the art slots
 * in list order, each path as beginPath, an optional outline, then endPath. Segment pairs become
 * lineTo when both facing handles sit exactly on their anchors, otherwise curveTo.
 */
#include "export/DocumentSink.h"

namespace quorvane::host {
namespace {

// Exact float equality: a handle counts as retracted only when it sits exactly on its anchor.
bool samePoint(HostRealPoint a, HostRealPoint b) {
  return a.h == b.h && a.v == b.v;
}

void outlineStep(DocumentSink& sink, const HostPathSegment& from, const HostPathSegment& to) {
  if (samePoint(from.out, from.p) && samePoint(to.in, to.p))
    sink.lineTo(to.p);
  else
    sink.curveTo(from.out, to.in, to.p);
}

void walkOutline(const PathArt& path, DocumentSink& sink) {
  const std::vector<HostPathSegment>& segments = path.segments;
  if (segments.empty())
    return;
  sink.moveTo(segments.front().p);
  // Each step runs from the previous segment to this one; with a single segment only the moveTo is
  // sent.
  for (size_t i = 1; i < segments.size(); ++i)
    outlineStep(sink, segments[i - 1], segments[i]);
  if (!path.closed)
    return;
  const HostPathSegment& last = segments.back();
  const HostPathSegment& first = segments.front();
  // A straight closing side is drawn by closePath itself.
  if (segments.size() > 1 && !(samePoint(last.out, last.p) && samePoint(first.in, first.p)))
    sink.curveTo(last.out, first.in, first.p);
  sink.closePath();
}

} // namespace

void walkDocument(const Document& document, DocumentSink& sink) {
  // Asked once, before beginDocument, so the answer applies to every path.
  const bool outline = sink.wantsOutline();
  sink.beginDocument(document);
  for (size_t i = 0; i < document.layerCount(); ++i) {
    const Layer& layer = document.layerAt(i);
    sink.beginLayer(layer, i);
    for (uint32_t slot : layer.art) {
      const PathArt& path = document.artInSlot(slot);
      sink.beginPath(path);
      if (outline)
        walkOutline(path, sink);
      sink.endPath();
    }
    sink.endLayer();
  }
  sink.endDocument();
}

} // namespace quorvane::host
