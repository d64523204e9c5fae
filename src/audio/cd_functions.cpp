// The CD functions, their drag-and-drop actions (which do the same) and MCI_command:
// media commands to the interpreter of the game's sound system.
#include "audio/audio_functions.h"
#include "script/call_arguments.h"

namespace qv {

namespace {

// MCI_command's answer buffer holds 255 characters with the closing zero.
constexpr size_t kCommandAnswerCharacters = 254;

// Each CD function wraps exactly one CdDrive call in WithDrive. The lambda gets the runtime call,
// through which it reads arguments and returns its value.
void CdInit(CallContext& call) {
  WithDrive(call, [](RuntimeCall&, CdDrive& d) { d.Init(); });
}
void CdPresent(CallContext& call) {
  WithDrive(call, [](RuntimeCall& rc, CdDrive& d) { rc.Return(d.Present()); });
}
void CdNumber(CallContext& call) {
  // Counts and milliseconds are returned as doubles.
  WithDrive(call, [](RuntimeCall& rc, CdDrive& d) { rc.Return(double(d.Number())); });
}
void CdPlaying(CallContext& call) {
  WithDrive(call, [](RuntimeCall& rc, CdDrive& d) { rc.Return(d.Playing()); });
}
void CdPaused(CallContext& call) {
  WithDrive(call, [](RuntimeCall& rc, CdDrive& d) { rc.Return(d.Paused()); });
}
void CdTrack(CallContext& call) {
  WithDrive(call, [](RuntimeCall& rc, CdDrive& d) { rc.Return(double(d.Track())); });
}
void CdLength(CallContext& call) {
  WithDrive(call, [](RuntimeCall& rc, CdDrive& d) { rc.Return(double(d.Length())); });
}
void CdTrackLength(CallContext& call) {
  // Argument 0 is read with ClampedInt and passed as the track number, which TrackLength checks
  // against the disc's count.
  WithDrive(call, [](RuntimeCall& rc, CdDrive& d) { rc.Return(double(d.TrackLength(rc.ClampedInt(0)))); });
}
void CdPosition(CallContext& call) {
  WithDrive(call, [](RuntimeCall& rc, CdDrive& d) { rc.Return(double(d.Position())); });
}
void CdTrackPosition(CallContext& call) {
  WithDrive(call, [](RuntimeCall& rc, CdDrive& d) { rc.Return(double(d.TrackPosition())); });
}
void CdPlay(CallContext& call) {
  // Arguments 0 and 1 are the first and last tracks, each read with ClampedInt.
  WithDrive(call, [](RuntimeCall& rc, CdDrive& d) { d.Play(rc.ClampedInt(0), rc.ClampedInt(1)); });
}
void CdStop(CallContext& call) {
  WithDrive(call, [](RuntimeCall&, CdDrive& d) { d.Stop(); });
}
void CdPause(CallContext& call) {
  WithDrive(call, [](RuntimeCall&, CdDrive& d) { d.Pause(); });
}
void CdResume(CallContext& call) {
  WithDrive(call, [](RuntimeCall&, CdDrive& d) { d.Resume(); });
}
void CdSetPosition(CallContext& call) {
  WithDrive(call, [](RuntimeCall& rc, CdDrive& d) { d.SetPosition(rc.ClampedInt(0)); });
}
void CdSetTrackPosition(CallContext& call) {
  // The single argument is milliseconds within the current track.
  WithDrive(call, [](RuntimeCall& rc, CdDrive& d) { d.SetTrackPosition(rc.ClampedInt(0)); });
}
void CdOpenDoor(CallContext& call) {
  WithDrive(call, [](RuntimeCall&, CdDrive& d) { d.OpenDoor(); });
}
void CdCloseDoor(CallContext& call) {
  WithDrive(call, [](RuntimeCall&, CdDrive& d) { d.CloseDoor(); });
}
void MciCommand(CallContext& call) {
  // The result is set to an empty string before WithAudio runs, so it stays the answer whenever
  // the lambda is not called.
  call.result.SetString("");
  WithAudio(call, [](RuntimeCall& rc, AudioState& a) {
    // The first argument is sent as it stands to the game's media-command interpreter.
    std::string answer = a.mci->Send(StringArg(rc.call, 0));
    // A 300-character answer comes back as its first 254 characters.
    if (answer.size() > kCommandAnswerCharacters) answer.resize(kCommandAnswerCharacters);
    rc.call.result.SetString(answer);
  });
}

// Each row gives the script name, its number of arguments and the handler. The action_cd_ rows
// reuse the same handlers, so the drag-and-drop actions behave exactly like the functions.
constexpr FunctionSpec kCdFunctions[] = {
    {"cd_init", 0, CdInit},
    {"cd_present", 0, CdPresent},
    {"cd_number", 0, CdNumber},
    {"cd_playing", 0, CdPlaying},
    {"cd_paused", 0, CdPaused},
    {"cd_track", 0, CdTrack},
    {"cd_length", 0, CdLength},
    {"cd_track_length", 1, CdTrackLength},
    {"cd_position", 0, CdPosition},
    {"cd_track_position", 0, CdTrackPosition},
    {"cd_play", 2, CdPlay},
    {"cd_stop", 0, CdStop},
    {"cd_pause", 0, CdPause},
    {"cd_resume", 0, CdResume},
    {"cd_set_position", 1, CdSetPosition},
    {"cd_set_track_position", 1, CdSetTrackPosition},
    {"cd_open_door", 0, CdOpenDoor},
    {"cd_close_door", 0, CdCloseDoor},
    {"MCI_command", 1, MciCommand},
    {"action_cd_play", 2, CdPlay},
    {"action_cd_stop", 0, CdStop},
    {"action_cd_pause", 0, CdPause},
    {"action_cd_resume", 0, CdResume},
    {"action_cd_present", 0, CdPresent},
    {"action_cd_playing", 0, CdPlaying},
};

}  // namespace

// All rows of the table are registered in one call.
void RegisterCdFunctions(FunctionRegistry& registry) { registry.RegisterTable(kCdFunctions); }

}  // namespace qv
