// Sprites, backgrounds, sounds and paths of a written project.
#include <algorithm>
#include <cctype>

#include "project/project_writer_parts.h"
#include "project/sprite_masks.h"

namespace qv {

namespace {

std::string_view Bytes(const std::vector<uint8_t>& data) {
  return std::string_view(reinterpret_cast<const char*>(data.data()), data.size());
}

// Builds the masks that a given alpha tolerance would produce: one mask per frame when masks are
// separate, otherwise one mask shared by all frames.
std::vector<TMask> MasksFromAlpha(const CSprite& s, int tolerance) {
  std::vector<TMask> masks;
  if (s.separate_masks) {
    for (const TBitmap32& image : s.images) masks.push_back(MaskFromAlpha(image, tolerance));
  } else {
    masks.push_back(SharedMaskFromAlpha(s.images, tolerance));
  }
  return masks;
}

// The alpha tolerance from which the reader makes exactly these masks, if there is one:
// it lies at or above the alpha of every pixel that does not collide and below the
// alpha of every pixel that does.
std::optional<int> AlphaTolerance(const CSprite& s) {
  // Tolerance 0 is tried first, so the common case needs no per-pixel scan.
  if (MasksFromAlpha(s, 0) == s.masks) return 0;
  int lowest = 0, highest = 255;
  for (size_t m = 0; m < s.masks.size(); ++m) {
    const TMask& mask = s.masks[m];
    for (int32_t y = 0; y < mask.height; ++y)
      for (int32_t x = 0; x < mask.width; ++x) {
        // For a shared mask, a pixel's alpha is the highest alpha among the frames that cover it;
        // for separate masks, only frame m counts. A pixel no frame covers has alpha 0.
        int alpha = 0;
        for (size_t i = 0; i < s.images.size(); ++i)
          if (s.separate_masks ? i == m : x < s.images[i].width && y < s.images[i].height)
            alpha = std::max(alpha, int(s.images[i].At(x, y) >> 24));
        // Each colliding pixel caps the tolerance at its alpha minus 1, and each clear pixel
        // raises the floor to its alpha. For example, clear pixels up to 40 and colliding pixels
        // from 120 give the range 40 to 119.
        if (mask.Bit(x, y)) highest = std::min(highest, alpha - 1);
        else lowest = std::max(lowest, alpha);
      }
  }
  // The smallest candidate is checked by rebuilding the masks, because mask sizes or counts may
  // still disagree with the frames.
  if (lowest > highest || MasksFromAlpha(s, lowest) != s.masks) return std::nullopt;
  return lowest;
}

// Zero-pads the index to at least three digits, or more when count - 1 needs them. For example,
// frame 7 of 12 gives "007.png", and frame 5 of 1500 gives "0005.png".
std::string FrameName(size_t index, size_t count) {
  std::string digits = std::to_string(index);
  size_t width = std::max<size_t>(3, std::to_string(count > 0 ? count - 1 : 0).size());
  return std::string(width - std::min(width, digits.size()), '0') + digits + ".png";
}

void WriteSprite(ProjectWriter& w, const CSprite& s, const std::string& stem) {
  const std::string where = "sprite " + stem;
  TomlWriter options;
  if (s.origin_x != 0) options.Int("origin_x", s.origin_x);
  if (s.origin_y != 0) options.Int("origin_y", s.origin_y);
  if (s.separate_masks) options.Bool("separate_masks", true);
  // A single empty frame drops all images. A sprite with no frames counts as drawable, because
  // all_of is true on an empty range.
  bool drawable = std::all_of(s.images.begin(), s.images.end(), [](const TBitmap32& i) { return i.width > 0 && i.height > 0; });
  if (!drawable) w.Warn(where, "a frame of width or height 0 cannot be a PNG file; the sprite is written without images");
  std::vector<TBitmap32> images = drawable ? s.images : std::vector<TBitmap32>{};
  // The warning is added once for each frame that differs from frame 0.
  for (const TBitmap32& image : images)
    if (image.width != images[0].width || image.height != images[0].height)
      w.Warn(where, "frames of different sizes: packing refuses them");
  // An image-less sprite always gets its TOML file, even if it holds only the comment.
  if (images.empty()) {
    options.Comment("A sprite without images.");
    w.WriteToml("sprites/" + stem + ".toml", options);
    return;
  }
  std::optional<int> tolerance = AlphaTolerance(s);
  if (tolerance && *tolerance != 0) options.Int("alpha_tolerance", *tolerance);
  // A single PNG is used only when there is one frame and the masks come from alpha; otherwise the
  // frames go in a folder, which also holds the mask folder.
  if (images.size() == 1 && tolerance) {
    w.WritePng("sprites/" + stem + ".png", images[0]);
  } else {
    w.MakeFolder("sprites/" + stem);
    for (size_t i = 0; i < images.size(); ++i)
      w.WritePng("sprites/" + stem + "/" + FrameName(i, images.size()), images[i]);
  }
  if (!tolerance) {
    // Masks that the pictures' alpha does not give: drawn as mask pictures.
    const std::string folder = "sprites/" + stem + "/" + kMaskFolder;
    w.MakeFolder(folder);
    std::vector<std::string> boxes;
    bool boxes_differ = false;
    for (size_t m = 0; m < s.masks.size(); ++m) {
      const TMask& mask = s.masks[m];
      std::vector<uint8_t> gray(mask.bits.size());
      // Mask pictures are pure black and white: 255 where the pixel collides and 0 elsewhere.
      for (size_t p = 0; p < gray.size(); ++p) gray[p] = mask.bits[p] ? 255 : 0;
      w.WriteGrayPng(folder + "/" + FrameName(m, s.masks.size()), mask.width, mask.height, gray);
      // mask_boxes is written only when at least one stored bounding box differs from the box
      // computed from the mask bits, and then it lists every mask's box.
      TMask derived = mask;
      SetBoxFromBits(derived);
      boxes_differ |= derived.left != mask.left || derived.top != mask.top || derived.right != mask.right ||
                      derived.bottom != mask.bottom;
      boxes.push_back(TomlInts({mask.left, mask.top, mask.right, mask.bottom}));
    }
    if (boxes_differ) {
      std::string rows = "[";
      for (size_t i = 0; i < boxes.size(); ++i) rows += (i ? ", " : "") + boxes[i];
      options.Value("mask_boxes", rows + "]");
    }
  }
  if (!options.Empty()) w.WriteToml("sprites/" + stem + ".toml", options);
}

// A background with a positive-size image is just a PNG. Otherwise a TOML file records its width
// and height.
void WriteBackground(ProjectWriter& w, const CBackground& b, const std::string& stem) {
  if (b.image.width > 0 && b.image.height > 0) {
    w.WritePng("backgrounds/" + stem + ".png", b.image);
    return;
  }
  TomlWriter t;
  t.Comment("A background without a picture.");
  t.Int("width", b.image.width);
  t.Int("height", b.image.height);
  w.WriteToml("backgrounds/" + stem + ".toml", t);
}

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void WriteSound(ProjectWriter& w, const CSound& s, const std::string& stem) {
  TomlWriter t;
  // What the reader takes from the file when the options say nothing.
  std::string extension, file_name, file_type;
  int32_t kind = 0;
  if (s.has_data) {
    static const char* const kKnown[] = {".wav", ".mid", ".midi", ".mp3", ".ogg"};
    extension = Lower(s.file_type);
    if (std::find(std::begin(kKnown), std::end(kKnown), extension) == std::end(kKnown)) extension = ".wav";
    file_name = stem + extension;
    file_type = extension;
    kind = extension == ".mid" || extension == ".midi" || extension == ".mp3" ? 1 : 0;
    w.WriteFile("sounds/" + file_name, Bytes(s.data));
  } else {
    t.Comment("A sound without data.");
  }
  if (s.kind != kind) t.Int("kind", s.kind);
  // The comparison uses the original case, so a type of ".MP3" is saved as sounds/STEM.mp3 and
  // still writes file_type = ".MP3".
  if (s.file_type != file_type) t.String("file_type", s.file_type);
  if (s.file_name != file_name) t.String("file_name", s.file_name);
  if (s.effects != 0) t.Int("effects", s.effects);
  // Volume 1, pan 0 and preload true are omitted.
  if (s.volume != 1) t.Real("volume", s.volume);
  if (s.pan != 0) t.Real("pan", s.pan);
  if (!s.preload) t.Bool("preload", false);
  // A sound that matches every baseline gets only its data file and no TOML file.
  if (!t.Empty()) w.WriteToml("sounds/" + stem + ".toml", t);
}

void WritePath(ProjectWriter& w, const CPath& p, const std::string& stem) {
  TomlWriter t;
  // Kind 1 is written as smooth = true, kind 0 is omitted, and any other kind is written as an
  // integer.
  if (p.kind == 1) t.Bool("smooth", true);
  else if (p.kind != 0) t.Int("kind", p.kind);
  if (!p.closed) t.Bool("closed", false);
  if (p.precision != 4) t.Int("precision", p.precision);
  std::string points = "[";
  for (size_t i = 0; i < p.points.size(); ++i) {
    const PathPoint& pt = p.points[i];
    points += i ? ",\n  [" : "\n  [";
    points += TomlReal(pt.x) + ", " + TomlReal(pt.y);
    // Each point is [x, y], with speed appended only when it is not 100. The array keeps a
    // trailing comma, which TOML arrays allow.
    if (pt.speed != 100) points += ", " + TomlReal(pt.speed);
    points += "]";
  }
  t.Value("points", points + (p.points.empty() ? "]" : ",\n]"));
  w.WriteToml("paths/" + stem + ".toml", t);
}

// Calls `write` for every existing item with the stem chosen for its index; null slots are
// skipped.
template <class T, class Write>
void WriteAll(ProjectWriter& w, const ResourceArray<T>& array, Kind kind, Write write) {
  for (int32_t i = 0; i < array.Count(); ++i)
    if (const T* item = array.Get(i)) write(w, *item, w.Stem(kind, i));
}

}  // namespace

void WriteMedia(ProjectWriter& w) {
  WriteAll(w, w.data.sprites, Kind::kSprite, WriteSprite);
  WriteAll(w, w.data.backgrounds, Kind::kBackground, WriteBackground);
  WriteAll(w, w.data.sounds, Kind::kSound, WriteSound);
  WriteAll(w, w.data.paths, Kind::kPath, WritePath);
}

}  // namespace qv
