#pragma once
// What session nodes say to each other: discovery datagrams, and the frames that admit
// players, announce who joined and left, and carry the runner's messages. Every frame is
// read in full and checked before use; a frame that does not fill its bytes exactly is
// refused. Senders are never read from frames a peer sends: the host names the sender
// of each message it passes on from the connection it came in on.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "multiplayer/wire_message.h"

namespace qv {

// Which game a node plays: only copies of the same game see each other's sessions.
struct AppId {
  int32_t game_id = 0;
  std::array<uint8_t, 16> guid{};
  friend bool operator==(const AppId&, const AppId&) = default;
};

using SessionGuid = std::array<uint8_t, 16>;

inline constexpr size_t kMaxNameLength = 255;
// Datagrams of the discovery protocol start with these bytes.
inline constexpr char kDiscoveryPrefix[] = "QVN";
// Offered when connecting; other connections are dropped at once. Its last byte is the
// version of the frames below ("QVN2": rejoins carry the player's secret).
inline constexpr uint32_t kNodeHello = 0x51564e32;

// Given by the host to each player in its welcome: a rejoin after a host move must show it.
using PlayerSecret = std::array<uint8_t, 16>;

struct SessionQuery {
  AppId app;
};

struct SessionAnnouncement {
  AppId app;
  SessionGuid session{};
  uint16_t port = 0;  // where the host takes connections
  uint16_t players = 0;
  uint16_t max_players = 0;  // 0: no limit
  std::string name;
};

std::vector<uint8_t> EncodeQuery(const SessionQuery& query);
std::optional<SessionQuery> DecodeQuery(std::span<const uint8_t> bytes);
std::vector<uint8_t> EncodeAnnouncement(const SessionAnnouncement& reply);
std::optional<SessionAnnouncement> DecodeAnnouncement(std::span<const uint8_t> bytes);

enum class FrameType : uint8_t {
  kJoin = 1,     // client to host: let me in
  kRejoin = 2,   // client to the new host after the old one left
  kWelcome = 3,  // host to client: you are in, here is everyone
  kRefuse = 4,   // host to client: you are not
  kJoined = 5,   // host to clients: a player came
  kLeft = 6,     // host to clients: a player went
  kSend = 7,     // client to host: a message for one player or all
  kDeliver = 8,  // host to client: a message, with the sender the host saw
  kSecrets = 9,  // host to the player next in line to host: other players' secrets
};

struct PlayerEntry {
  int32_t id = 0;
  uint32_t ipv4 = 0;  // 0 in a welcome for the host itself: where the client reached it
  uint16_t port = 0;  // where the player takes connections if it becomes host
  std::string name;
};

struct JoinFrame {
  AppId app;
  SessionGuid session{};
  int32_t player_id = 0;  // rejoin only
  uint16_t port = 0;
  std::string name;
  PlayerSecret secret{};  // rejoin only
};

struct WelcomeFrame {
  int32_t your_id = 0;
  int32_t host_id = 0;
  int32_t next_id = 0;
  bool migrate = false;
  uint16_t max_players = 0;
  std::string session_name;
  std::vector<PlayerEntry> players;
  PlayerSecret your_secret{};
};

struct SecretEntry {
  int32_t player_id = 0;
  PlayerSecret secret{};
};

enum class RefuseReason : uint8_t { kWrongGame = 1, kFull = 2, kUnknownPlayer = 3 };

// One decoded frame: `type` says which of the fields hold it.
struct Frame {
  FrameType type = FrameType::kJoin;
  JoinFrame join;
  WelcomeFrame welcome;
  RefuseReason reason = RefuseReason::kWrongGame;
  PlayerEntry player;        // kJoined
  std::vector<SecretEntry> secrets;  // kSecrets
  int32_t player_id = 0;     // kLeft; kSend: the receiver (0 all); kDeliver: the sender
  // kSend, kDeliver: the runner's message, checked, and its bytes within the frame.
  WireMessage message;
  std::span<const uint8_t> wire;
};

std::vector<uint8_t> EncodeJoin(FrameType type, const JoinFrame& join);
std::vector<uint8_t> EncodeWelcome(const WelcomeFrame& welcome);
std::vector<uint8_t> EncodeRefuse(RefuseReason reason);
std::vector<uint8_t> EncodeJoined(const PlayerEntry& player);
std::vector<uint8_t> EncodeLeft(int32_t player_id);
// At most kMaxSessionPlayers entries.
std::vector<uint8_t> EncodeSecrets(std::span<const SecretEntry> secrets);
// kSend or kDeliver around an encoded wire message.
void EncodeCarrier(FrameType type, int32_t player_id, const WireMessage& message, std::vector<uint8_t>& out);
void EncodeCarrier(FrameType type, int32_t player_id, std::span<const uint8_t> wire, std::vector<uint8_t>& out);

// False for anything but one whole, valid frame (including its runner's message).
bool DecodeFrame(std::span<const uint8_t> bytes, Frame& out);

// Largest frame a node sends or takes: a welcome naming the most players a session may have.
inline constexpr size_t kMaxSessionPlayers = 256;
inline constexpr size_t kMaxFrameSize = 48 + kMaxNameLength + kMaxSessionPlayers * (11 + kMaxNameLength);

}  // namespace qv
