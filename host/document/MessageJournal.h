// What one host message changed in the document, enough to take it back and to bring it back.
// Pre-existing objects are recorded on their first change in the message (copy on first write);
// objects the message created are only listed.
#pragma once

#include "document/PathArt.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::host {

struct ArtStateRecord {
  uint32_t slot;
  PathArt state; // before the message; after it once the message has been undone
};

struct TemplateFlagRecord {
  uint32_t layerSlot;
  bool isTemplate; // before the message; after it once undone
};

struct MessageJournal {
  std::vector<uint32_t> addedArt; // art slots in creation order
  std::vector<ArtStateRecord> changedArt;
  std::vector<uint32_t> addedLayers; // layer slots in creation order
  std::vector<TemplateFlagRecord> templateFlags;
  uint32_t currentLayer = 0; // before the message; after it once undone
  std::optional<std::map<std::string, int32_t>> dictionary; // same rule

  size_t bytes = 0; // what the records hold, set when the message ends (see heldBytes)

  bool empty() const {
    return addedArt.empty() && changedArt.empty() && addedLayers.empty() && templateFlags.empty() &&
           !dictionary;
  }

  // The memory the records take, the copies of changed art included; the art the message added
  // belongs to the document.
  size_t heldBytes() const {
    size_t total = sizeof(MessageJournal) + addedArt.capacity() * sizeof(uint32_t) +
                   changedArt.capacity() * sizeof(ArtStateRecord) +
                   addedLayers.capacity() * sizeof(uint32_t) +
                   templateFlags.capacity() * sizeof(TemplateFlagRecord);
    for (const ArtStateRecord& record : changedArt)
      total += record.state.segments.capacity() * sizeof(HostPathSegment);
    if (dictionary)
      for (const auto& [key, value] : *dictionary)
        total += kMapNodeBytes + key.capacity();
    return total;
  }

private:
  // A std::map node beside its pair: three pointers and the colour.
  static constexpr size_t kMapNodeBytes =
      4 * sizeof(void*) + sizeof(std::pair<const std::string, int32_t>);
};

} // namespace quorvane::host
