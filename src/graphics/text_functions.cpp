// Text for scripts: the font and alignments, measuring, the draw_text family, and
// the fonts games add, replace, delete and ask about at run time.
#include <string>

#include "base/numbers.h"

#include "graphics/colour.h"
#include "graphics/draw_function_tables.h"
#include "graphics/game_fonts.h"
#include "graphics/glyph_sheet.h"
#include "graphics/graphics_call.h"
#include "graphics/sprite_font.h"
#include "graphics/text_drawing.h"
#include "graphics/text_arguments.h"
#include "graphics/text_metrics.h"
#include "runtime/game.h"
#include "runtime/highscore_table.h"

namespace qv {

namespace {

using G = GraphicsState;

// --- text state and measuring ---

template <class Align>
Align AlignArgument(const RuntimeCall& rc, int i) {
  // Values outside 0..2 fall back to value 0, e.g. 3 or -1.
  const int32_t a = rc.ClampedInt(i);
  return a >= 0 && a <= 2 ? Align(a) : Align(0);
}

void DrawSetFont(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G&) { SetCurrentFont(rc.game, rc.ClampedInt(0)); });
}
void DrawSetHalign(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { g.text.halign = AlignArgument<HAlign>(rc, 0); });
}
void DrawSetValign(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { g.text.valign = AlignArgument<VAlign>(rc, 0); });
}

// Measuring takes the argument's text as it is: a real measures as an empty text.
template <bool kHeight, bool kExt>
void StringSize(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G&) {
    // The plain forms pass -1 for sep and width, the same values the drawing forms pass when they
    // have no ext arguments.
    const std::string_view text = StringArg(rc.call, 0);
    const int32_t sep = kExt ? rc.ClampedInt(1) : -1, w = kExt ? rc.ClampedInt(2) : -1;
    const CFont& font = CurrentFont(rc.game);
    // Width takes only the wrap width; sep matters only to height.
    rc.Return(double(kHeight ? TextHeight(font, text, sep, w) : TextWidth(font, text, w)));
  });
}

// --- drawing ---

// Where the arguments after x, y and the text lie in each form, -1 for none.
struct TextForm {
  // Each field holds an argument index; in draw_text_ext_transformed_color, sep is at 3 with width
  // at 4, the transform at 5..7 and the colours at 8..12.
  int sep = -1, transform = -1, colours = -1;
};

// TextForm is a non-type template parameter, so each table entry gets its own handler, and the
// tests on kForm below are on constants.
template <TextForm kForm>
void DrawTextForm(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    std::string storage;
    // The text is argument 2 in every form, after x and y; a real's text is held in `storage`,
    // which must outlive the DrawText call below.
    const std::string_view text = TextArgument(rc.call, 2, storage);
    int32_t sep = -1, w = -1;
    if (kForm.sep >= 0) {
      // Sep and wrap width come as a pair, the width right after sep.
      sep = rc.ClampedInt(kForm.sep);
      w = rc.ClampedInt(kForm.sep + 1);
    }
    TextTransform transform;
    if (kForm.transform >= 0) {
      const int t = kForm.transform;
      // xscale, yscale and angle in that order, as TextTransform holds them.
      transform = {rc.Real(t), rc.Real(t + 1), rc.Real(t + 2)};
    }
    TextColours colours;
    if (kForm.colours >= 0) {
      const int c = kForm.colours;
      // Four corner colours in TextColours' order, then alpha; `gradient` is set so all four are
      // used.
      colours = {{ColourArgument(rc.Real(c)), ColourArgument(rc.Real(c + 1)), ColourArgument(rc.Real(c + 2)),
                  ColourArgument(rc.Real(c + 3))},
                 true,
                 rc.Real(c + 4)};
    } else {
      colours = PlainTextColours(g);
    }
    // Only the transformed forms pass a transform, so the others take DrawText's untransformed
    // path with integer alignment shifts.
    DrawText(rc.game, rc.Real(0), rc.Real(1), text, sep, w, kForm.transform >= 0 ? &transform : nullptr, colours);
  });
}

// The highscore table in ten rows a tenth of the height apart: names from the left edge,
// scores ending at the right edge.
void DrawHighscore(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    // Arguments 2 and 3 are the right and bottom edges; y 0 with bottom 300 puts rows 30 apart,
    // and x 10 with right 210 gives a width of 200.
    const int64_t x = rc.ClampedInt(0), y = rc.ClampedInt(1);
    const int64_t w = RoundSaturate(rc.Real(2) - rc.Real(0)), h = RoundSaturate((rc.Real(3) - rc.Real(1)) / 10);
    const HighscoreTable table = HighscoresOf(rc.game);
    const TextColours colours = PlainTextColours(g);
    for (int place = 1; place <= kHighscorePlaces; ++place) {
      const HighscoreEntry entry = table.Read(place);
      // Row 1 starts at y, and each later place moves down one row height.
      const double row = double(y + (place - 1) * h);
      DrawText(rc.game, double(x), row, entry.name, -1, -1, nullptr, colours);
      const std::string score = std::to_string(entry.score);
      // The score is placed by hand: with a right edge of 210, a score 40 wide starts at 170.
      // DrawText still applies the current horizontal alignment on top of this.
      const int64_t width = TextWidth(CurrentFont(rc.game), score, -1);
      DrawText(rc.game, double(x + w - width), row, score, -1, -1, nullptr, colours);
    }
  });
}

// --- fonts ---

void FontExists(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { rc.Return(rc.game.data.fonts.Exists(rc.ClampedInt(0)) ? 1 : 0); });
}

void FontGetName(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { rc.call.result.SetString(rc.game.data.fonts.Name(rc.ClampedInt(0))); });
}

void FontGetFontname(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    const CFont* font = rc.game.data.fonts.Get(rc.ClampedInt(0));
    // A missing font gives an empty string.
    rc.call.result.SetString(font ? font->font_name : std::string());
  });
}

// A query of a font's value, -1 for a missing font.
template <int32_t (*kValue)(const CFont&)>
void FontGet(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    const CFont* font = rc.game.data.fonts.Get(rc.ClampedInt(0));
    // A missing font gives -1; bold and italic come as 0 or 1.
    rc.Return(font ? kValue(*font) : -1);
  });
}
int32_t BoldOf(const CFont& f) { return f.bold ? 1 : 0; }
int32_t ItalicOf(const CFont& f) { return f.italic ? 1 : 0; }
int32_t FirstOf(const CFont& f) { return f.first_character; }
int32_t LastOf(const CFont& f) { return f.last_character; }

// A font of a system face from the arguments from `a` on: name, size, bold, italic,
// first, last; with its texture when there are graphics.
std::unique_ptr<CFont> SystemFontFromArguments(const RuntimeCall& rc, int a) {
  // Without graphics the font gets no texture here.
  std::unique_ptr<CFont> font =
      MakeSystemFont(std::string(StringArg(rc.call, a)), rc.ClampedInt(a + 1), rc.Truth(a + 2), rc.Truth(a + 3),
                     rc.ClampedInt(a + 4), rc.ClampedInt(a + 5));
  if (rc.game.graphics) CreateFontTexture(*rc.game.graphics, *font);
  return font;
}

// A font of the sprite in argument `a`, with first, proportional and sep after it.
std::unique_ptr<CFont> SpriteFontFromArguments(const RuntimeCall& rc, int a) {
  const int32_t sprite = rc.ClampedInt(a);
  auto font = std::make_unique<CFont>();
  // The sprite lookup is dereferenced unchecked, so both callers check that the sprite exists
  // first.
  BuildSpriteFont(*font, *rc.game.data.sprites.Get(sprite), sprite, rc.ClampedInt(a + 1), rc.Truth(a + 2),
                  rc.ClampedInt(a + 3));
  return font;
}

constexpr const char* kNewFontPrefix = "__newfont";

void FontAdd(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // The id that AddNew gives is the result.
    rc.Return(rc.game.data.fonts.AddNew(kNewFontPrefix, SystemFontFromArguments(rc, 0)));
  });
}

void FontAddSprite(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    if (!rc.game.data.sprites.Exists(rc.ClampedInt(0))) {
      ReportCallError(rc, "Trying to create font from non-existing sprite.");
      return;
    }
    rc.Return(rc.game.data.fonts.AddNew(kNewFontPrefix, SpriteFontFromArguments(rc, 0)));
  });
}

// The font in argument 0 when it exists, after freeing its texture; else reports.
bool TakeExistingFont(const RuntimeCall& rc, const char* missing) {
  // The texture is freed and the field set to -1 before the font is replaced or removed; without
  // graphics only the field is reset.
  CFont* font = rc.game.data.fonts.Get(rc.ClampedInt(0));
  if (!font) {
    ReportCallError(rc, missing);
    return false;
  }
  if (rc.game.graphics) rc.game.graphics->textures.Free(font->texture);
  font->texture = -1;
  return true;
}

constexpr const char* kReplaceMissing = "Trying to replace non-existing font.";

void FontReplace(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    if (!TakeExistingFont(rc, kReplaceMissing)) return;
    rc.game.data.fonts.Replace(rc.ClampedInt(0), SystemFontFromArguments(rc, 1));
  });
}

void FontReplaceSprite(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // Font and sprite are both checked before anything is freed, so a failed call leaves the font
    // and its texture alone, and TakeExistingFont below cannot fail.
    if (!rc.game.data.fonts.Exists(rc.ClampedInt(0))) {
      ReportCallError(rc, kReplaceMissing);
      return;
    }
    if (!rc.game.data.sprites.Exists(rc.ClampedInt(1))) {
      ReportCallError(rc, "Trying to replace font from non-existing sprite.");
      return;
    }
    TakeExistingFont(rc, kReplaceMissing);
    rc.game.data.fonts.Replace(rc.ClampedInt(0), SpriteFontFromArguments(rc, 1));
    rc.Return(1);
  });
}

void FontDelete(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    if (!TakeExistingFont(rc, "Trying to delete non-existing font.")) return;
    rc.game.data.fonts.Remove(rc.ClampedInt(0));
    rc.Return(1);
  });
}

// The counts give each form's argument count; draw_text_ext_transformed_color's 13 are x, y, text,
// sep, width, xscale, yscale, angle, four colours and alpha.
constexpr FunctionSpec kTextFunctions[] = {
    {"draw_set_font", 1, DrawSetFont},
    {"draw_set_halign", 1, DrawSetHalign},
    {"draw_set_valign", 1, DrawSetValign},
    {"string_width", 1, StringSize<false, false>},
    {"string_height", 1, StringSize<true, false>},
    {"string_width_ext", 3, StringSize<false, true>},
    {"string_height_ext", 3, StringSize<true, true>},
    {"draw_text", 3, DrawTextForm<TextForm{}>},
    {"draw_text_ext", 5, DrawTextForm<TextForm{3, -1, -1}>},
    {"draw_text_transformed", 6, DrawTextForm<TextForm{-1, 3, -1}>},
    {"draw_text_ext_transformed", 8, DrawTextForm<TextForm{3, 5, -1}>},
    {"draw_text_color", 8, DrawTextForm<TextForm{-1, -1, 3}>},
    {"draw_text_transformed_color", 11, DrawTextForm<TextForm{-1, 3, 6}>},
    {"draw_text_ext_color", 10, DrawTextForm<TextForm{3, -1, 5}>},
    {"draw_text_ext_transformed_color", 13, DrawTextForm<TextForm{3, 5, 8}>},
    {"draw_highscore", 4, DrawHighscore},
    {"font_exists", 1, FontExists},
    {"font_get_name", 1, FontGetName},
    {"font_get_fontname", 1, FontGetFontname},
    {"font_get_bold", 1, FontGet<BoldOf>},
    {"font_get_italic", 1, FontGet<ItalicOf>},
    {"font_get_first", 1, FontGet<FirstOf>},
    {"font_get_last", 1, FontGet<LastOf>},
    {"font_add", 6, FontAdd},
    {"font_add_sprite", 4, FontAddSprite},
    {"font_replace", 7, FontReplace},
    {"font_replace_sprite", 5, FontReplaceSprite},
    {"font_delete", 1, FontDelete},
};

}  // namespace

void RegisterTextFunctions(FunctionRegistry& registry) { registry.RegisterTable(kTextFunctions); }

}  // namespace qv
