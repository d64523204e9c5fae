/*
 * Resolves a family name to an installed scalable font file through fontconfig, trying the named
 * family first and then the default sans face. Match builds a pattern with weight, slant and
 * scalability and lets the configuration fill it in before matching. It also reports whether the
 * face found lacks the boldness or slant that was asked for, so the caller can synthesize them.
 */
#include "platform/system_fonts.h"

#include <fontconfig/fontconfig.h>

namespace qv {

namespace {

// Asks the matcher for the best face of `family`; a null family asks for the default sans.
SystemFontFace Match(const char* family, bool bold, bool italic) {
  SystemFontFace face;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return face;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family != nullptr ? family : "sans-serif"));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Configuration aliases and then library defaults must be applied to the pattern before
  // FcFontMatch can give a sensible answer.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  // The query is freed at once; `found` is a separate pattern owned here and freed at the end.
  FcPatternDestroy(pattern);
  if (found == nullptr) return face;
  FcChar8* file = nullptr;
  if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
    // `file` points into `found`, so it is copied before `found` is destroyed below.
    face.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(found, FC_SLANT, 0, &slant);
    // Any face lighter than demibold counts as not bold, so a medium face found for a bold request
    // still gets embolden.
    face.embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
    // Only an upright face asks for a synthetic slant; an oblique face is taken as already
    // slanted.
    face.slant = italic && slant == FC_SLANT_ROMAN;
  }
  FcPatternDestroy(found);
  return face;
}

}  // namespace

SystemFontFace FindSystemFont(const std::string& family, bool bold, bool italic) {
  // Without a working matcher every request gives an empty path.
  if (FcInit() == FcFalse) return {};
  // The matcher answers an unknown family with its default sans face itself.
  if (!family.empty()) {
    SystemFontFace face = Match(family.c_str(), bold, italic);
    if (!face.path.empty()) return face;
  }
  // Reached for an empty family or when the named family matched no file.
  return Match(nullptr, bold, italic);
}

}  // namespace qv
