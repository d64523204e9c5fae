#pragma once
// One copy of a game on the network: it finds sessions, hosts one or joins one. The host
// keeps the players, admits newcomers after checking their game and the player limit,
// tells everyone who came and went, and passes messages on, naming each sender by the
// connection it came in on. When the host leaves a session that lets the host role move,
// the player with the lowest id becomes host and the others reconnect to it. Each player
// rejoins with the secret its first host gave it; only the host and the player next in
// line to host know every player's secret.
//
// Not thread-safe: the owner serialises calls (see multiplayer.h). Service takes in what
// the network brought and runs the timers; nothing here waits.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <string>
#include <unordered_map>
#include <vector>

#include "multiplayer/session_frames.h"
#include "platform/net_host.h"

namespace qv {

// A frame kept for a player who is reconnecting after the host moved.
struct HeldFrame {
  NetChannel channel = NetChannel::kReliable;
  std::vector<uint8_t> bytes;
};

struct HeldFrames {
  std::vector<HeldFrame> frames;
  size_t bytes = 0;  // of every frame together
};

struct SessionPlayer {
  int32_t id = 0;
  std::string name;
  NetAddress address;  // where the player takes connections
  uint32_t peer = 0;   // host only: the player's connection (0 for the host itself)
  bool pending = false;  // host only, after a move: not reconnected yet
  int64_t deadline = 0;  // when a pending player is given up
  HeldFrames held;  // what it missed while pending, sent once it is back
  std::optional<PlayerSecret> secret;  // host and next in line only
};

struct FoundSession {
  SessionGuid guid{};
  std::string name;
  NetAddress host;
};

struct Delivery {
  int32_t sender = 0;
  WireMessage message;
};

// Everything refused or lost, for tests and the curious.
struct NodeCounters {
  uint64_t bad_packets = 0;     // frames, datagrams or connections refused, queries unanswered
  uint64_t lost_messages = 0;   // messages dropped because the inbox was full
};

enum class NodeRole : uint8_t { kIdle, kJoining, kClient, kHost, kMoving, kLost };

class SessionNode {
 public:
  // Time a newcomer has to introduce itself, and a moved session's players to reconnect.
  static constexpr int64_t kAdmitMs = 5000;
  static constexpr int64_t kMoveMs = 8000;
  static constexpr int64_t kJoinMs = 5000;
  static constexpr int64_t kDiscoveryRetryMs = 250;
  // Discovery answers at most this many queries in a window: a flood of queries with a
  // forged sender cannot turn a host into an amplifier.
  static constexpr int kAnswersPerWindow = 16;
  static constexpr int64_t kAnswerWindowMs = 100;
  // Messages received and not yet read may hold this many bytes; more are dropped.
  static constexpr size_t kInboxBytes = 64u << 20;
  // What waits for a player reconnecting after a move, per player; more is dropped.
  static constexpr size_t kHeldBytes = 4u << 20;
  // Sessions kept from answers to queries; answers naming more are refused.
  static constexpr size_t kMaxFound = 256;
  // Events one Service takes at most: a flood never keeps its caller there, and what is
  // left waits for the next call.
  static constexpr size_t kEventsPerService = 4096;

  // `port` 0: any free port (a node that joins); nullptr when it cannot be opened.
  static std::unique_ptr<SessionNode> Open(const AppId& app, uint16_t port, uint16_t session_port);

  // Descriptors the network thread waits on; a node that becomes host adds one.
  std::vector<int> WaitHandles() const;
  void Service(int64_t now_ms);
  void Flush();

  // --- Finding sessions
  void SendQueries(const std::vector<NetAddress>& targets);
  void ForgetFound() { found_.clear(); }
  const std::vector<FoundSession>& Found() const { return found_; }
  int64_t LastFoundMs() const { return last_found_ms_; }

  // --- Hosting, joining, leaving
  void Host(const SessionGuid& guid, std::string_view session_name, int32_t max_players, bool migrate,
            std::string_view player_name);
  bool BeginJoin(const FoundSession& session, std::string_view player_name, int64_t now_ms);
  // Disconnects from everyone; Quiet() tells when they have all gone.
  void Leave();
  bool Quiet() const { return host_->PeerCount() == 0; }

  NodeRole Role() const { return role_; }
  int32_t LocalId() const { return local_id_; }
  int32_t HostId() const { return host_id_; }
  // Every player of the session, the local one among them, by id.
  const std::vector<SessionPlayer>& Players() const { return players_; }

  // --- Messages
  // To player `to`, or 0 for every other player. False when not in a session or `to`
  // is no player. While the host moves, messages wait and go once the move is done.
  bool Send(int32_t to, const WireMessage& message, bool reliable);
  // Takes what arrived since the last call, oldest first.
  void TakeInbox(std::vector<Delivery>& out);
  bool InboxEmpty() const { return inbox_.empty(); }
  const NodeCounters& Counters() const { return counters_; }

  uint16_t Port() const { return host_->Port(); }

 private:
  struct Newcomer {
    int64_t deadline = 0;
    bool has_rejoin = false;  // a rejoin that came before this node knew it is host
    JoinFrame rejoin;
  };

  SessionNode(const AppId& app, std::unique_ptr<NetHost> host, uint16_t session_port);
  void HandleDatagram(NetHost& via, const NetEvent& event, int64_t now_ms);
  void HandleConnect(const NetEvent& event, int64_t now_ms);
  void HandleDisconnect(uint32_t peer, int64_t now_ms);
  void HandleFrame(uint32_t peer, NetChannel channel, const Frame& frame, int64_t now_ms);
  void HostFrame(uint32_t peer, NetChannel channel, const Frame& frame);
  void Admit(uint32_t peer, const JoinFrame& join, bool rejoin);
  void Refuse(uint32_t peer, RefuseReason reason);
  int32_t Heir() const;
  void TellHeir(int32_t newcomer);
  void TakeWelcome(const WelcomeFrame& welcome);
  void HostLost(int64_t now_ms);
  void LoseSession();
  void OpenDiscovery(int64_t now_ms);
  void BecomeHost(int64_t now_ms);
  void Timers(int64_t now_ms);
  void RemovePlayer(int32_t id);
  void SendToPlayers(std::span<const uint8_t> frame, NetChannel channel, int32_t except);
  // Sends to a connected player, or holds the frame for a pending one.
  void SendToPlayer(SessionPlayer& p, std::span<const uint8_t> frame, NetChannel channel);
  bool Hold(HeldFrames& held, std::span<const uint8_t> frame, NetChannel channel);
  void Deliver(int32_t sender, const WireMessage& message);
  SessionPlayer* PlayerById(int32_t id);
  SessionPlayer* PlayerByPeer(uint32_t peer);
  SessionAnnouncement Announcement() const;
  WelcomeFrame Welcome(const SessionPlayer& to) const;

  AppId app_;
  std::unique_ptr<NetHost> host_;
  std::unique_ptr<NetHost> discovery_;  // a moved host's second socket on the session port
  int64_t next_discovery_try_ = 0;
  uint16_t session_port_;

  NodeRole role_ = NodeRole::kIdle;
  SessionGuid session_{};
  std::string session_name_;
  uint16_t max_players_ = 0;
  bool migrate_ = false;
  int32_t local_id_ = 0;
  int32_t host_id_ = 0;
  int32_t next_id_ = 1;
  std::string local_name_;
  PlayerSecret local_secret_{};
  int32_t heir_ = 0;  // host only: the player last told every secret
  std::vector<SessionPlayer> players_;
  uint32_t host_peer_ = 0;  // a client's connection to its host
  HeldFrames held_out_;  // sent while moving, for the new host
  int64_t deadline_ = 0;    // joining or moving gives up then
  std::unordered_map<uint32_t, Newcomer> newcomers_;

  int64_t answer_window_ = 0;
  int answers_in_window_ = 0;

  std::vector<FoundSession> found_;
  int64_t last_found_ms_ = 0;

  std::vector<Delivery> inbox_;
  size_t inbox_bytes_ = 0;
  NodeCounters counters_;
  NetEvent event_;
  Frame frame_;
  std::vector<uint8_t> scratch_;
};

}  // namespace qv
