// Colour arithmetic for scripts; needs no device.
#include "graphics/colour.h"
#include "graphics/draw_function_tables.h"
#include "script/call_arguments.h"

namespace qv {

namespace {

// Channel getters read the colour as a 64-bit integer through RoundedArg; the others read reals.
double Arg(CallContext& call, int i) { return RealArg(call, i); }
int64_t RoundedArg(CallContext& call, int i) { return Int64OrZeroArg(call, i); }

void MakeColor(CallContext& call) { call.result.SetReal(double(MakeColourRgb(Arg(call, 0), Arg(call, 1), Arg(call, 2)))); }
void MakeColorHsv(CallContext& call) { call.result.SetReal(MakeColourHsv(Arg(call, 0), Arg(call, 1), Arg(call, 2))); }
// Remainders keep the sign of the colour, as integer division does.
void ColorGetRed(CallContext& call) { call.result.SetReal(double(RoundedArg(call, 0) % 256)); }
// Example: 66051 / 256 = 258, and 258 % 256 = 2, so green is 2.
void ColorGetGreen(CallContext& call) { call.result.SetReal(double((RoundedArg(call, 0) / 256) % 256)); }
void ColorGetBlue(CallContext& call) { call.result.SetReal(double((RoundedArg(call, 0) / 65536) % 256)); }
// Hue, saturation, value and merging first turn the argument into a colour with ColourArgument,
// unlike the channel getters above.
void ColorGetHue(CallContext& call) { call.result.SetReal(ColourHue(ColourArgument(Arg(call, 0)))); }
void ColorGetSaturation(CallContext& call) { call.result.SetReal(ColourSaturation(ColourArgument(Arg(call, 0)))); }
void ColorGetValue(CallContext& call) { call.result.SetReal(ColourValue(ColourArgument(Arg(call, 0)))); }
void MergeColor(CallContext& call) {
  call.result.SetReal(MergeColour(ColourArgument(Arg(call, 0)), ColourArgument(Arg(call, 1)), Arg(call, 2)));
}

// Each entry gives the script name, its argument count and its handler. make_color and
// make_color_rgb share one handler.
constexpr FunctionSpec kColourFunctions[] = {
    {"make_color", 3, MakeColor},
    {"make_color_rgb", 3, MakeColor},
    {"make_color_hsv", 3, MakeColorHsv},
    {"color_get_red", 1, ColorGetRed},
    {"color_get_green", 1, ColorGetGreen},
    {"color_get_blue", 1, ColorGetBlue},
    {"color_get_hue", 1, ColorGetHue},
    {"color_get_saturation", 1, ColorGetSaturation},
    {"color_get_value", 1, ColorGetValue},
    {"merge_color", 3, MergeColor},
};

}  // namespace

void RegisterColourFunctions(FunctionRegistry& registry) { registry.RegisterTable(kColourFunctions); }

}  // namespace qv
