// A plug-in module file as the host opens it to find its resources before running any of its
// code: any bytes. A refusal is a HostError naming the file; what is found lies in the file.
#include "FuzzSupport.h"

#include "hostapi/PluginResources.h"
#include "plugins/ElfSection.h"
#include "plugins/HostError.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<char> image(data, data + size);
  try {
    const std::vector<char> section = host::findElfSection(image, kHostResourceSection, "fuzz.aip");
    fuzz::expect(section.size() <= image.size(), "a section larger than the file");
    fuzz::expect(section.empty() || std::search(image.begin(), image.end(), section.begin(),
                                                section.end()) != image.end(),
                 "a section whose bytes are not in the file");
  } catch (const host::HostError& error) {
    fuzz::expect(std::string_view(error.what()).starts_with("fuzz.aip: "),
                 "an error that does not name the file");
  }
  return 0;
}
