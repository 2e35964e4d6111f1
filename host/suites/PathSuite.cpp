// "AI Path Suite" 8: segments and flags of path art.
#include "hostapi/suites/PathSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

#include <algorithm>

namespace quorvane::host {
namespace {

// Like the other getters here, a bad art is reported before a null output pointer.
HostErr GetPathSegmentCount(HostArtHandle art, int32_t* count) {
  if (HostErr err = enterSuite(SuiteFunction::Path_GetPathSegmentCount))
    return err;
  const PathArt* path = findArt(currentHost(), SuiteFunction::Path_GetPathSegmentCount, art);
  if (!path)
    return kHostBadArtErr;
  if (!count)
    return kHostBadParameterErr;
  *count = static_cast<int32_t>(path->segments.size());
  return kHostNoErr;
}

HostErr GetPathSegments(HostArtHandle art, int32_t first, int32_t count,
                        HostPathSegment* segments) {
  if (HostErr err = enterSuite(SuiteFunction::Path_GetPathSegments))
    return err;
  const PathArt* path = findArt(currentHost(), SuiteFunction::Path_GetPathSegments, art);
  if (!path)
    return kHostBadArtErr;
  const auto size = static_cast<int64_t>(path->segments.size());
  // The sum is formed in int64_t so first plus count cannot overflow int32_t; with 4 segments,
  // first 2 and count 3 give 5 > 4 and kHostIndexErr.
  if (first < 0 || count < 0 || int64_t{first} + count > size)
    return kHostIndexErr;
  // A null buffer is accepted only when count is 0, where copy_n copies nothing.
  if (count > 0 && !segments)
    return kHostBadParameterErr;
  std::copy_n(path->segments.begin() + first, count, segments);
  return kHostNoErr;
}

HostErr SetPathSegments(HostArtHandle art, int32_t first, int32_t count,
                        const HostPathSegment* segments) {
  if (HostErr err = enterSuite(SuiteFunction::Path_SetPathSegments))
    return err;
  Host& host = currentHost();
  Document& document = host.document();
  const PathArt* current = findArt(host, SuiteFunction::Path_SetPathSegments, art);
  if (!current)
    return kHostBadArtErr;
  // first may equal the current size, which appends; with 4 segments first 4 is allowed and first
  // 5 gives kHostIndexErr.
  if (first < 0 || count < 0 || static_cast<size_t>(first) > current->segments.size())
    return kHostIndexErr;
  if (count > 0 && !segments)
    return kHostBadParameterErr;
  // Every incoming segment must be finite before anything changes; with count 0 the range is empty
  // and the check passes even for a null pointer.
  if (!std::all_of(segments, segments + count,
                   [](const HostPathSegment& s) { return isFinite(s); }))
    return kHostBadParameterErr;
  return guarded([&] {
    PathArt* path = document.editArt(art);
    // Both parts are non-negative and come from int32_t, so their size_t sum cannot wrap.
    const size_t end = static_cast<size_t>(first) + static_cast<size_t>(count);
    // Growth covers exactly the written range: with 4 segments, first 3 and count 3 give end 6,
    // resize to 6, and the copy then fills 3 to 5.
    if (end > path->segments.size())
      path->segments.resize(end);
    std::copy_n(segments, count, path->segments.begin() + first);
    return kHostNoErr;
  });
}

HostErr SetPathClosed(HostArtHandle art, HostBool closed) {
  if (HostErr err = enterSuite(SuiteFunction::Path_SetPathClosed))
    return err;
  return guarded([&] {
    // The lookup runs inside guarded, so an exception from editArt is turned into a result code as
    // well.
    PathArt* path = editArt(currentHost(), SuiteFunction::Path_SetPathClosed, art);
    if (!path)
      return kHostBadArtErr;
    // Any non-zero closed value is stored as true, and GetPathClosed gives it back as 1.
    path->closed = closed != 0;
    return kHostNoErr;
  });
}

HostErr GetPathClosed(HostArtHandle art, HostBool* closed) {
  if (HostErr err = enterSuite(SuiteFunction::Path_GetPathClosed))
    return err;
  const PathArt* path = findArt(currentHost(), SuiteFunction::Path_GetPathClosed, art);
  if (!path)
    return kHostBadArtErr;
  if (!closed)
    return kHostBadParameterErr;
  *closed = path->closed ? 1 : 0;
  return kHostNoErr;
}

HostErr SetPathGuide(HostArtHandle art, HostBool guide) {
  if (HostErr err = enterSuite(SuiteFunction::Path_SetPathGuide))
    return err;
  return guarded([&] {
    PathArt* path = editArt(currentHost(), SuiteFunction::Path_SetPathGuide, art);
    if (!path)
      return kHostBadArtErr;
    // As with closed, any non-zero guide value is stored as true and read back as 1.
    path->guide = guide != 0;
    return kHostNoErr;
  });
}

HostErr GetPathGuide(HostArtHandle art, HostBool* guide) {
  if (HostErr err = enterSuite(SuiteFunction::Path_GetPathGuide))
    return err;
  const PathArt* path = findArt(currentHost(), SuiteFunction::Path_GetPathGuide, art);
  if (!path)
    return kHostBadArtErr;
  if (!guide)
    return kHostBadParameterErr;
  *guide = path->guide ? 1 : 0;
  return kHostNoErr;
}

constexpr HostPathSuite kSuite = {GetPathSegmentCount, GetPathSegments, SetPathSegments,
                                  SetPathClosed,       GetPathClosed,   SetPathGuide,
                                  GetPathGuide};

} // namespace

void addPathSuite(SuiteRegistry& registry) {
  registry.add(kHostPathSuite, kHostPathSuiteVersion, &kSuite);
}

} // namespace quorvane::host
