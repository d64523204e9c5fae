// Connections, sessions, players, shared data and messages, for the scripts.
#include "multiplayer/multiplayer_functions.h"

#include "multiplayer/multiplayer.h"
#include "runtime/game.h"
#include "script/call_arguments.h"

namespace qv {

// Deletes through the complete type from multiplayer.h, which this file includes.
void MultiplayerDeleter::operator()(Multiplayer* multiplayer) const { delete multiplayer; }

Multiplayer& GameMultiplayer(Game& game) {
  // Made on first use from the game's id and guid, so only copies of the same game match each
  // other's sessions. Later calls return the same object, so its connection, session and queue
  // last across script calls.
  if (!game.multiplayer) game.multiplayer.reset(new Multiplayer(AppId{game.data.game_id, game.data.game_guid}));
  return *game.multiplayer;
}

namespace {

// A bare engine has no game and so no network: every function answers 0.
template <class F>
void WithMultiplayer(CallContext& call, F body) {
  // When there is no game the body never runs and call.result is left as it was. That is why the
  // string functions set their default before calling this.
  if (call.game) body(GameMultiplayer(*call.game));
}

// A list index or player id; NaN and the like name nothing.
int64_t IndexArg(const CallContext& call, int i) {
  int64_t out;
  // A number that cannot be rounded, such as NaN or one out of range, becomes -1. WithPlayerEntry
  // rejects it as negative; the Multiplayer methods receive it as given.
  return TryRoundToInt64(RealArg(call, i), out) ? out : -1;
}

template <class T>
void SetReal(CallContext& call, T value) {
  // Booleans and counts become reals: true gives 1, false gives 0, and 3 sessions found gives 3.
  call.result.SetReal(static_cast<double>(value));
}

// Only TCP/IP is there: the other kinds of connection fail and change nothing.
void Unavailable(CallContext&) {}

void InitTcpip(CallContext& call) {
  WithMultiplayer(call, [&](Multiplayer& m) { SetReal(call, m.InitTcpip(StringArg(call, 0))); });
}

void ConnectStatus(CallContext& call) {
  // The script gets the enum's number: 0 with no connection, 2 once TCP/IP is up.
  WithMultiplayer(call, [&](Multiplayer& m) { SetReal(call, static_cast<int32_t>(m.ConnectionKind())); });
}

void End(CallContext& call) {
  WithMultiplayer(call, [](Multiplayer& m) { m.End(); });
}

void SessionMode(CallContext& call) {
  // Any nonzero value turns host moving on, negative ones included.
  WithMultiplayer(call, [&](Multiplayer& m) { m.SetMoveHost(RealArg(call, 0) != 0); });
}

void SessionCreate(CallContext& call) {
  WithMultiplayer(call, [&](Multiplayer& m) {
    SetReal(call, m.CreateSession(StringArg(call, 0), ClampedIntArg(call, 1), StringArg(call, 2)));
  });
}

void SessionFind(CallContext& call) {
  WithMultiplayer(call, [&](Multiplayer& m) { SetReal(call, m.FindSessions()); });
}

void SessionName(CallContext& call) {
  // This empty string stays only without a game. Otherwise Multiplayer::SessionName answers, even
  // for an index of -1.
  call.result.SetString("");
  WithMultiplayer(call, [&](Multiplayer& m) { call.result.SetString(m.SessionName(IndexArg(call, 0))); });
}

void SessionJoin(CallContext& call) {
  WithMultiplayer(call, [&](Multiplayer& m) { SetReal(call, m.JoinSession(IndexArg(call, 0), StringArg(call, 1))); });
}

void SessionStatus(CallContext& call) {
  WithMultiplayer(call, [&](Multiplayer& m) { SetReal(call, static_cast<int32_t>(m.State())); });
}

void SessionEnd(CallContext& call) {
  WithMultiplayer(call, [](Multiplayer& m) { m.EndSession(); });
}

void PlayerFind(CallContext& call) {
  WithMultiplayer(call, [&](Multiplayer& m) { SetReal(call, m.FindPlayers()); });
}

// Entry `numb` of the player list, or null outside it.
template <class F>
void WithPlayerEntry(CallContext& call, F body) {
  WithMultiplayer(call, [&](Multiplayer& m) {
    const int64_t i = IndexArg(call, 0);
    const auto& list = m.PlayerList();
    // A negative index, or one at or past the list's size, runs nothing. PlayerName then answers
    // "" and PlayerId leaves the result unset. With 3 players, indices 0 to 2 are accepted and 3
    // is not.
    if (i >= 0 && static_cast<uint64_t>(i) < list.size()) body(list[static_cast<size_t>(i)]);
  });
}

void PlayerName(CallContext& call) {
  call.result.SetString("");
  WithPlayerEntry(call, [&](const PlayerListEntry& p) { call.result.SetString(p.name); });
}

void PlayerId(CallContext& call) {
  WithPlayerEntry(call, [&](const PlayerListEntry& p) { SetReal(call, p.id); });
}

void DataWrite(CallContext& call) {
  // The second argument goes to WriteData as it is, whatever its type.
  WithMultiplayer(call, [&](Multiplayer& m) { m.WriteData(IndexArg(call, 0), call.args[1]); });
}

void DataRead(CallContext& call) {
  WithMultiplayer(call, [&](Multiplayer& m) { call.result = m.ReadData(IndexArg(call, 0)); });
}

void DataMode(CallContext& call) {
  WithMultiplayer(call, [&](Multiplayer& m) { m.SetGuaranteedData(RealArg(call, 0) != 0); });
}

template <bool Guaranteed>
void MessageSend(CallContext& call) {
  WithMultiplayer(call, [&](Multiplayer& m) {
    // One template serves both send functions, and the template flag picks the channel. The send
    // function reads three arguments: the player as id or name, the id clamped to int32, and the
    // value.
    SetReal(call, m.SendMessage(call.args[0], ClampedIntArg(call, 1), call.args[2], Guaranteed));
  });
}

void MessageReceive(CallContext& call) {
  WithMultiplayer(call, [&](Multiplayer& m) { SetReal(call, m.ReceiveMessage(call.args[0])); });
}

// This and the next three functions only read Current(), the message the last successful receive
// took; none of them changes it.
void MessageId(CallContext& call) {
  WithMultiplayer(call, [&](Multiplayer& m) { SetReal(call, m.Current().id); });
}

void MessageValue(CallContext& call) {
  WithMultiplayer(call, [&](Multiplayer& m) { call.result = m.Current().value; });
}

void MessagePlayer(CallContext& call) {
  WithMultiplayer(call, [&](Multiplayer& m) { SetReal(call, m.Current().player); });
}

void MessageName(CallContext& call) {
  // "(unknown)" remains only without a game; otherwise CurrentSenderName supplies the text.
  call.result.SetString("(unknown)");
  WithMultiplayer(call, [&](Multiplayer& m) { call.result.SetString(m.CurrentSenderName()); });
}

void MessageCount(CallContext& call) {
  WithMultiplayer(call, [&](Multiplayer& m) { SetReal(call, m.CountMessages(IndexArg(call, 0))); });
}

void MessageClear(CallContext& call) {
  WithMultiplayer(call, [&](Multiplayer& m) { m.ClearMessages(IndexArg(call, 0)); });
}

// Needs no game, so it answers even in a bare engine.
void IpAddress(CallContext& call) { call.result.SetString(LocalAddressText()); }

// Each entry holds a script name, the number of arguments the handler reads, and the handler. For
// example, mplay_message_send reads arguments 0, 1 and 2.
constexpr FunctionSpec kMultiplayerFunctions[] = {
    {"mplay_init_ipx", 0, Unavailable},
    {"mplay_init_tcpip", 1, InitTcpip},
    {"mplay_init_modem", 2, Unavailable},
    {"mplay_init_serial", 5, Unavailable},
    {"mplay_connect_status", 0, ConnectStatus},
    {"mplay_end", 0, End},
    {"mplay_session_mode", 1, SessionMode},
    {"mplay_session_create", 3, SessionCreate},
    {"mplay_session_find", 0, SessionFind},
    {"mplay_session_name", 1, SessionName},
    {"mplay_session_join", 2, SessionJoin},
    {"mplay_session_status", 0, SessionStatus},
    {"mplay_session_end", 0, SessionEnd},
    {"mplay_player_find", 0, PlayerFind},
    {"mplay_player_name", 1, PlayerName},
    {"mplay_player_id", 1, PlayerId},
    {"mplay_data_write", 2, DataWrite},
    {"mplay_data_read", 1, DataRead},
    {"mplay_data_mode", 1, DataMode},
    {"mplay_message_send", 3, MessageSend<false>},
    {"mplay_message_send_guaranteed", 3, MessageSend<true>},
    {"mplay_message_receive", 1, MessageReceive},
    {"mplay_message_id", 0, MessageId},
    {"mplay_message_value", 0, MessageValue},
    {"mplay_message_player", 0, MessagePlayer},
    {"mplay_message_name", 0, MessageName},
    {"mplay_message_count", 1, MessageCount},
    {"mplay_message_clear", 1, MessageClear},
    {"mplay_ipaddress", 0, IpAddress},
};

}  // namespace

// All of the table is registered in one call.
void RegisterMultiplayerFunctions(FunctionRegistry& registry) { registry.RegisterTable(kMultiplayerFunctions); }

}  // namespace qv
