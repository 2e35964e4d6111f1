// What one host message changed in the document, enough to take it back and to bring it back.
// Pre-existing objects are recorded on their first change in the message (copy on first write);
// objects the message created are only listed.
#pragma once

#include "document/PathArt.h"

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

  bool empty() const {
    return addedArt.empty() && changedArt.empty() && addedLayers.empty() && templateFlags.empty() &&
           !dictionary;
  }
};

} // namespace quorvane::host
