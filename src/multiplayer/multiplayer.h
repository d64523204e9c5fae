#pragma once
// Multiplayer as games see it: a connection, then a session created here or joined,
// its players, values shared by index, and messages to one player or all, kept in a
// queue until read. The network runs on a thread of its own (platform/net_pump.h); the
// game's calls take its lock briefly and never wait on a step's account, except where a
// call must have an answer: finding sessions and joining one wait a bounded time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "multiplayer/message_queue.h"
#include "multiplayer/session_node.h"
#include "platform/net_address.h"
#include "script/rvalue.h"

namespace qv {

class NetPump;

enum class Connection : int32_t { kNone = 0, kIpx = 1, kTcpip = 2, kModem = 3, kSerial = 4 };
enum class SessionState : int32_t { kNone = 0, kCreated = 1, kJoined = 2 };

struct PlayerListEntry {
  int32_t id = 0;
  std::string name;
};

struct CurrentMessage {
  int32_t player = 0;
  int32_t id = 0;
  RValue value;
};

class Multiplayer {
 public:
  // Where sessions are hosted and looked for when the address names no port.
  static constexpr uint16_t kDefaultPort = 46310;
  // Finding waits at most this long, and stops once answers have stopped coming.
  static constexpr int64_t kFindMs = 400;
  static constexpr int64_t kFindQuietMs = 40;
  // Leaving tells the others and waits at most this long for them to hear it.
  static constexpr int64_t kLeaveMs = 300;

  explicit Multiplayer(const AppId& app);
  ~Multiplayer();
  Multiplayer(const Multiplayer&) = delete;
  Multiplayer& operator=(const Multiplayer&) = delete;

  // --- Connections. Only TCP/IP exists here; the others fail and change nothing.
  // "" looks for sessions on the local network; "addr" or "addr:port" at that address.
  bool InitTcpip(std::string_view address);
  Connection ConnectionKind() const { return connection_; }
  void End();

  void SetMoveHost(bool on) { move_host_ = on; }
  void SetGuaranteedData(bool on) { guaranteed_data_ = on; }

  // --- Sessions
  bool CreateSession(std::string_view name, int32_t max_players, std::string_view player_name);
  size_t FindSessions();
  std::string SessionName(int64_t index) const;
  bool JoinSession(int64_t index, std::string_view player_name);
  SessionState State() const { return session_; }
  void EndSession();

  // --- Players: the local one first, then the others by id.
  size_t FindPlayers();
  const std::vector<PlayerListEntry>& PlayerList() const { return players_; }

  // --- Shared data
  void WriteData(int64_t index, const RValue& value);
  RValue ReadData(int64_t index);

  // --- Messages. `player` is an id (0: all) or a player's name.
  bool SendMessage(const RValue& player, int32_t id, const RValue& value, bool guaranteed);
  bool ReceiveMessage(const RValue& player);
  const CurrentMessage& Current() const { return current_; }
  std::string CurrentSenderName();
  size_t CountMessages(int64_t player);
  void ClearMessages(int64_t player);

  // What the network refused or lost so far, including messages the full queue dropped.
  NodeCounters Counters();
  // The port this copy hosts on or looks for sessions at.
  uint16_t SessionPort() const { return port_; }
  // Moves what arrived into the queue and the shared data.
  void Drain();

 private:
  bool OpenNode(uint16_t port);
  void CloseNode();
  bool ResolvePlayer(const RValue& player, int64_t& id);
  std::vector<NetAddress> QueryTargets() const;

  AppId app_;
  Connection connection_ = Connection::kNone;
  SessionState session_ = SessionState::kNone;
  bool move_host_ = false;
  bool guaranteed_data_ = false;
  uint32_t address_ = 0;  // 0: the local network
  uint16_t port_ = kDefaultPort;

  std::unique_ptr<SessionNode> node_;
  std::unique_ptr<NetPump> pump_;  // stops before the node goes

  std::vector<FoundSession> found_;
  std::vector<PlayerListEntry> players_;
  SharedData shared_;
  MessageQueue queue_;
  CurrentMessage current_;
  uint64_t queue_losses_ = 0;
  std::vector<Delivery> drained_;
};

// "a.b.c.d" of this machine for others: the first address that is not the loopback,
// "127.0.0.1" when there is none.
std::string LocalAddressText();

}  // namespace qv
