/*
 * Turns error messages into what the player sees and what the game does next. ReportError adds the
 * message to the run's error window text and shows the window when the settings allow, clears
 * input, writes the log when allowed, and records the message in the script engine; a fatal error
 * sets aborting and asks for the error end. Once aborting is set, later reports are dropped.
 * RuntimeErrorText puts the running event, action and object or time line before the message.
 */
#include "runtime/error_report.h"

#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "runtime/event_names.h"
#include "runtime/game.h"

namespace qv {

namespace {

constexpr const char* kLogFile = "game_errors.log";

void AppendToLog(Game& game, std::string_view message) {
  // The first write of a run empties the log; later ones append.
  std::FILE* f = std::fopen(kLogFile, game.runtime.error_log_written ? "ab" : "wb");
  if (!f) return;
  std::fwrite(message.data(), 1, message.size(), f);
  // Three CR-LF pairs separate one entry from the next in the log.
  std::fputs("\r\n\r\n\r\n", f);
  std::fclose(f);
  // Set only after a successful open, so if the first open fails the next write still empties the
  // log.
  game.runtime.error_log_written = true;
}

// The window keeps every entry of the run: an empty line, a rule, then the message
// with its carriage returns as line breaks.
void AppendToErrorWindow(Game& game, std::string_view message) {
  std::string& memo = game.runtime.error_memo;
  memo += "\n___________________________________________\n";
  for (char c : message) {
    // CR becomes a line break and LF is dropped, so each CR-LF gives one break.
    if (c == '\r') memo += '\n';
    else if (c != '\n') memo += c;
  }
}

}  // namespace

void ReportError(Game& game, std::string_view message, bool fatal) {
  GameRuntime& rt = game.runtime;
  // Reports that come while a fatal error is ending the game are ignored.
  if (rt.aborting) return;
  const GameSettings& settings = game.data.settings;
  if (settings.abort_on_all_errors) fatal = true;
  if (settings.display_error_messages) {
    AppendToErrorWindow(game, message);
    // The window's answer can make a non-fatal error fatal, never the reverse.
    bool abort = game.platform.ShowErrorWindow(rt.error_memo, std::string(message), !fatal);
    if (!fatal) fatal = abort;
  }
  rt.input.Clear();
  if (settings.write_error_messages) AppendToLog(game, message);
  game.script.SetErrorLast(message);
  game.script.SetErrorOccurred(true);
  if (fatal) {
    rt.aborting = true;
    rt.pending_change = kErrorEnd;
  }
}

std::string RuntimeErrorText(const Game& game, std::string_view message, bool fatal) {
  const EventContext& ev = game.runtime.event;
  std::string text = fatal ? "FATAL " : "";
  // Actions count from 0 here and from 1 in the text: action 0 reads "action number 1".
  text += "ERROR in\r\naction number " + std::to_string(ev.action + 1) + "\r\n";
  if (ev.type == kTimeLineEventType) {
    text += "at time step " + std::to_string(ev.number) + "\r\nof time line " + game.data.timelines.Name(ev.object);
  } else {
    text += "of " + EventName(game.data, ev.type, ev.number) + "\r\nfor object " + game.data.objects.Name(ev.object);
  }
  text += ":\r\n\r\n";
  text += message;
  return text;
}

void ReportRuntimeError(Game& game, std::string_view message, bool fatal) {
  ReportError(game, RuntimeErrorText(game, message, fatal), fatal);
}

}  // namespace qv
