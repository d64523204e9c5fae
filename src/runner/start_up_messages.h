/*
 * Defines the start-up error messages as compile-time string constants shared by the loading and
 * start-up code. Changing a text changes what players are shown.
 */
#pragma once
// The runner's own start-up messages, worded exactly as players have always seen them.

namespace qv::msg {

// This one is a warning, so unlike the messages that end a run it does not start with "Error:".
inline constexpr const char* kTempDirFailed =
    "Failed to create temp dir. This can cause serious problems with sounds, etc.";
inline constexpr const char* kCannotReadGameFile = "Error: Cannot read the game file.";
inline constexpr const char* kNotValidGameFile = "Error: Not a valid game file.";
inline constexpr const char* kWrongVersion = "Error: Wrong version number.";
inline constexpr const char* kResourceDataError = "Error: Error in resource data.";
inline constexpr const char* kGraphicsHelperFailed = "Error: Failed to initialize D3DX.";
inline constexpr const char* kCorruptedGameData = "Failed to load the game data. File seems corrupted.";
inline constexpr const char* kUnexpectedRunError = "Unexpected error occured when running the game.";

}  // namespace qv::msg
