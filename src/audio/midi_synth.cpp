/*
 * Renders MIDI files as mixer streams through a FluidSynth library loaded at run time.
 * MidiBank::Load runs once: it silences the library's logging and loads the first sound font that
 * succeeds into a holder synthesizer that never renders. Each MakeStream then builds its own
 * settings and synthesizer at the mixer's rate, lends that synthesizer the shared font and starts
 * a player on the MIDI bytes. The mixer pulls audio through Render until the stream returns 0,
 * which happens once the file has ended.
 */
#include "audio/midi_synth.h"

#include "platform/fluidsynth_library.h"

namespace qv {

// The last entry is null and marks the end of the list.
const char* const kSoundFontFiles[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                                       "/usr/share/soundfonts/default.sf2", nullptr};

namespace {

// Only called once LoadFluidSynth has succeeded (MidiBank::Load).
const FluidSynthFunctions& Fluid() { return *LoadFluidSynth(); }

// The synthesizer's own render block; a stream is primed with one so that the player
// reads its file here rather than on the mixing thread.
constexpr int kPrimeFrames = 64;

fluid_settings_t* NewSettings(int32_t rate) {
  fluid_settings_t* s = Fluid().new_fluid_settings();
  if (!s) return nullptr;
  Fluid().fluid_settings_setnum(s, "synth.sample-rate", double(rate));
  // Thread safety is off because one thread at a time drives each synthesizer: the game thread in
  // Start, then the mixer in Render and SetTempo.
  Fluid().fluid_settings_setint(s, "synth.threadsafe-api", 0);
  Fluid().fluid_settings_setint(s, "synth.polyphony", 64);
  Fluid().fluid_settings_setnum(s, "synth.gain", 1.0);
  // Timing comes from rendered samples, so the song advances only as Render is called, and a
  // paused voice, which the mixer skips, also pauses its song.
  Fluid().fluid_settings_setstr(s, "player.timing-source", "sample");
  return s;
}

class MidiStream final : public StreamSource {
 public:
  MidiStream(fluid_settings_t* settings, fluid_synth_t* synth, fluid_sfont_t* font)
      : settings_(settings), synth_(synth), font_(font) {}
  ~MidiStream() override {
    if (player_) Fluid().delete_fluid_player(player_);
    Fluid().fluid_synth_remove_sfont(synth_, font_);  // the bank owns it
    Fluid().delete_fluid_synth(synth_);
    Fluid().delete_fluid_settings(settings_);
  }

  bool Start(const std::vector<uint8_t>& midi, double tempo, bool loop) {
    if (Fluid().fluid_synth_add_sfont(synth_, font_) == FLUID_FAILED) return false;
    // Resets every channel's program so the channels take their presets from the font just added.
    Fluid().fluid_synth_program_reset(synth_);
    player_ = Fluid().new_fluid_player(synth_);
    if (!player_ || Fluid().fluid_player_add_mem(player_, midi.data(), midi.size()) != FLUID_OK) return false;
    // FluidSynth's loop count: -1 repeats forever and 1 plays once.
    Fluid().fluid_player_set_loop(player_, loop ? -1 : 1);
    loop_ = loop;
    SetTempo(tempo);
    if (Fluid().fluid_player_play(player_) != FLUID_OK) return false;
    // The primed block is thrown away, so the audible song starts that many frames in.
    float l[kPrimeFrames], r[kPrimeFrames];
    Fluid().fluid_synth_write_float(synth_, kPrimeFrames, l, 0, 1, r, 0, 1);
    // A file the player cannot parse leaves it not playing after priming, so Start fails and
    // MakeStream returns null.
    return Fluid().fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
  }

  int32_t Render(float* left, float* right, int32_t frames) override {
    // Once ended, every later call returns 0; the mixer reads a count below `frames` as the end
    // and stops the voice.
    if (ended_) return 0;
    Fluid().fluid_synth_write_float(synth_, frames, left, 0, 1, right, 0, 1);
    // The player reports its end a while after the last event; the file has ended once
    // its last tick has passed and the last note has died away.
    ended_ = Fluid().fluid_player_get_status(player_) == FLUID_PLAYER_DONE ||
             (!loop_ && Fluid().fluid_player_get_current_tick(player_) >= Fluid().fluid_player_get_total_ticks(player_) &&
              Fluid().fluid_synth_get_active_voice_count(synth_) == 0);
    // The block in which the end is detected still counts in full; only the next call returns 0.
    return frames;
  }

  // Before Start has made the player there is nothing to change.
  void SetTempo(double tempo) override {
    if (player_) Fluid().fluid_player_set_tempo(player_, FLUID_PLAYER_TEMPO_INTERNAL, tempo);
  }

 private:
  fluid_settings_t* settings_;
  fluid_synth_t* synth_;
  fluid_sfont_t* font_;
  fluid_player_t* player_ = nullptr;
  bool loop_ = false;
  bool ended_ = false;
};

}  // namespace

// The font belongs to a synthesizer that never plays.
struct MidiBank::Font {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* holder = nullptr;
  fluid_sfont_t* font = nullptr;
  ~Font() {
    if (holder) Fluid().delete_fluid_synth(holder);
    if (settings) Fluid().delete_fluid_settings(settings);
  }
};

MidiBank::MidiBank(std::vector<std::string> font_files) : font_files_(std::move(font_files)) {}

MidiBank::~MidiBank() = default;

bool MidiBank::Load() {
  // Only the first call searches; later calls return that attempt's result, so a missing library
  // or font is not looked for again on every sound.
  if (tried_) return font_ != nullptr;
  tried_ = true;
  if (!LoadFluidSynth()) return false;
  // The synthesizer's messages would reach standard error; a missing font shows as silence.
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
    Fluid().fluid_set_log_function(level, nullptr, nullptr);
  auto font = std::make_unique<Font>();
  // This rate is never used, since the holder never renders and every stream makes its own
  // settings at the mixer's rate.
  font->settings = NewSettings(48000);
  // On any early return the unique_ptr destroys the partly built Font, whose destructor frees only
  // the parts that were made.
  if (!font->settings) return false;
  font->holder = Fluid().new_fluid_synth(font->settings);
  if (!font->holder) return false;
  // The first file that loads and yields a font wins, and the rest are not tried.
  for (const std::string& file : font_files_) {
    const int id = Fluid().fluid_synth_sfload(font->holder, file.c_str(), 0);
    if (id == FLUID_FAILED) continue;
    font->font = Fluid().fluid_synth_get_sfont_by_id(font->holder, id);
    if (!font->font) continue;
    // Ownership passes to the bank only on success, so without a font `font_` stays null and Load
    // keeps returning false.
    font_ = std::move(font);
    return true;
  }
  return false;
}

std::unique_ptr<StreamSource> MidiBank::MakeStream(const std::vector<uint8_t>& midi, int32_t rate, double tempo,
                                                   bool loop) {
  if (!Load()) return nullptr;
  fluid_settings_t* settings = NewSettings(rate);
  if (!settings) return nullptr;
  fluid_synth_t* synth = Fluid().new_fluid_synth(settings);
  // The settings are freed here because no stream owns them yet.
  if (!synth) {
    Fluid().delete_fluid_settings(settings);
    return nullptr;
  }
  auto stream = std::make_unique<MidiStream>(settings, synth, font_->font);
  // On failure the stream's destructor frees its synthesizer, its settings and any player it made.
  if (!stream->Start(midi, tempo, loop)) return nullptr;
  return stream;
}

}  // namespace qv
