// Adobe Swatch Exchange: big-endian. "ASEF", version 1.x, a block count, then blocks of a type
// (0xC001 group start, 0xC002 group end, 0x0001 colour), a length and a body. A colour body holds
// a UTF-16 name (length in code units, with its terminator), a colour model ("RGB ", "CMYK",
// "Gray"), the model's components as floats and a colour type.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "palettes/PaletteFile.h"
#include "text/EchoedInput.h"

namespace quorvane::host {
namespace {

// Reads big-endian fields from the span and moves offset_ past each one; each read first checks
// that its bytes remain and throws PaletteError if not.
class Reader {
public:
  Reader(std::span<const unsigned char> bytes, const std::string& name)
      : bytes_(bytes), name_(name) {}

  size_t offset() const { return offset_; }
  bool atEnd() const { return offset_ == bytes_.size(); }

  // Messages carry the file name and the current offset, e.g. "x.ase: truncated block at byte 12".
  [[noreturn]] void fail(const std::string& what) const {
    throw PaletteError(name_ + ": " + what + " at byte " + std::to_string(offset_));
  }
  void need(size_t count, const char* what) const {
    // Written as a subtraction so that a huge count cannot overflow; offset_ never passes the
    // span's size.
    if (bytes_.size() - offset_ < count) {
      fail(std::string("truncated ") + what);
    }
  }
  uint16_t u16(const char* what) {
    need(2, what);
    const auto v = static_cast<uint16_t>(bytes_[offset_] << 8 | bytes_[offset_ + 1]);
    offset_ += 2;
    return v;
  }
  uint32_t u32(const char* what) {
    need(4, what);
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      v = v << 8 | bytes_[offset_ + static_cast<size_t>(i)];
    }
    offset_ += 4;
    return v;
  }
  float f32(const char* what) {
    // The float with the same 32 bits, e.g. 0x3F800000 gives 1.0.
    const uint32_t bits = u32(what);
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  std::string tag(const char* what) {
    need(4, what);
    std::string t(reinterpret_cast<const char*>(bytes_.data() + offset_), 4);
    offset_ += 4;
    return t;
  }
  // A UTF-16BE name with its length in code units (terminator included), as UTF-8.
  std::string name(const char* what) {
    const uint16_t units = u16(what);
    // Checks that the whole name is there first, so the reads in the loop cannot fail part way.
    need(size_t{units} * 2, what);
    std::string out;
    for (uint16_t i = 0; i < units; ++i) {
      uint32_t c = u16(what);
      // A high surrogate followed by a low one makes one code point: 0xD83D 0xDE00 gives 0x10000 +
      // (0x3D << 10) + 0x200 = 0x1F600. The check on i keeps the peek inside the name.
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < units && isLowSurrogate(peek16())) {
        const uint32_t low = u16(what);
        ++i;
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      } else if (c >= 0xD800 && c < 0xE000) {
        c = 0xFFFD; // half a pair: the replacement character
      }
      // Zero units, such as the terminator counted in the length, are dropped rather than written.
      if (c == 0) {
        continue;
      }
      if (c < 0x80) {
        out += static_cast<char>(c);
      } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    return out;
  }

private:
  // The next unit, known to be there.
  uint16_t peek16() const {
    return static_cast<uint16_t>(bytes_[offset_] << 8 | bytes_[offset_ + 1]);
  }
  static bool isLowSurrogate(uint32_t c) { return c >= 0xDC00 && c < 0xE000; }

  std::span<const unsigned char> bytes_;
  const std::string& name_;
  size_t offset_ = 0;
};

constexpr uint16_t kGroupStart = 0xC001;
constexpr uint16_t kGroupEnd = 0xC002;
constexpr uint16_t kColorEntry = 0x0001;

// Reads one colour body that ends at bodyEnd; the model tag sets the kind and how many floats
// follow.
Swatch ReadColor(Reader& in, size_t bodyEnd) {
  Swatch swatch;
  swatch.name = in.name("colour name");
  const std::string model = in.tag("colour model");
  int components = 0;
  if (model == "RGB ") {
    swatch.color.kind = kHostThreeColor;
    components = 3;
  } else if (model == "CMYK") {
    swatch.color.kind = kHostFourColor;
    components = 4;
  } else if (model == "Gray") {
    swatch.color.kind = kHostGrayColor;
    components = 1;
  } else {
    in.fail("unsupported colour model " + quotedInput(model) + " (RGB, CMYK and Gray are read)");
  }
  for (int i = 0; i < components; ++i) {
    const float v = in.f32("colour value");
    // Components must lie in 0 to 1; a NaN would pass both comparisons, so isfinite catches it.
    if (!std::isfinite(v) || v < 0.0f || v > 1.0f) {
      in.fail("colour value outside 0 to 1 in " + quotedInput(swatch.name));
    }
    swatch.color.c[i] = v;
  }
  in.u16("colour type");
  // The fields must end exactly at the block's end: a name of 3 units (2 + 6 bytes), an RGB tag
  // (4), three floats (12) and the type (2) need a length of 26.
  if (in.offset() != bodyEnd) {
    in.fail("colour entry length does not match its contents");
  }
  // An unnamed colour, e.g. one whose name is only its terminator, is named "Swatch".
  if (swatch.name.empty()) {
    swatch.name = "Swatch";
  }
  return swatch;
}

} // namespace

std::vector<Swatch> parseAse(std::span<const unsigned char> bytes, const std::string& name) {
  Reader in(bytes, name);
  // Checked before any field is read, so a wrong file gets this message instead of a truncation.
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "ASEF", 4) != 0) {
    throw PaletteError(name + ": not an Adobe Swatch Exchange file (no \"ASEF\" signature)");
  }
  in.tag("signature");
  // Only the major version is checked; the minor one is read and ignored.
  const uint16_t major = in.u16("version");
  in.u16("version");
  if (major != 1) {
    in.fail("unsupported version " + std::to_string(major));
  }
  const uint32_t blocks = in.u32("block count");
  std::vector<Swatch> swatches;
  int depth = 0;
  for (uint32_t b = 0; b < blocks; ++b) {
    const uint16_t type = in.u16("block type");
    const uint32_t length = in.u32("block length");
    // The whole body must be present before it is parsed, so bodyEnd lies within the span.
    in.need(length, "block");
    const size_t bodyEnd = in.offset() + length;
    if (type == kColorEntry) {
      swatches.push_back(ReadColor(in, bodyEnd));
    } else if (type == kGroupStart) {
      in.name("group name");
      // The name is read against the whole file, so its end is compared with the block's end
      // afterwards.
      if (in.offset() > bodyEnd) {
        in.fail("group name longer than its block");
      }
      while (in.offset() < bodyEnd) {
        in.u16("group block"); // some writers pad group blocks
      }
      ++depth;
    } else if (type == kGroupEnd) {
      // depth counts open groups; an end with a body, or with no group open, is refused.
      if (length != 0 || depth == 0) {
        in.fail("group end without a group");
      }
      --depth;
    } else {
      in.fail("unknown block type " + std::to_string(type));
    }
  }
  if (!in.atEnd()) {
    in.fail("data after the last block");
  }
  return swatches;
}

} // namespace quorvane::host
