/*
 * Runs a TCP/IP multiplayer session over a SessionNode that a NetPump thread services in the
 * background. The order is InitTcpip, which chooses the address and port; then CreateSession, or
 * FindSessions followed by JoinSession with an index into the found list. Every access to node_
 * after OpenNode happens under pump_->Lock(). Drain moves received deliveries into shared_ and
 * queue_ before reads, counts and clears. End and the destructor close the node by leaving first,
 * then stopping the pump, then destroying the node.
 */
#include "multiplayer/multiplayer.h"

#include <charconv>
#include <limits>

#include "platform/net_pump.h"
#include "platform/random_bytes.h"

namespace qv {

namespace {

// How often the network thread looks at the connections when nothing arrives.
constexpr int kTickMs = 5;

RValue ValueOf(const WireMessage& message) {
  // A string message becomes a string value; any other becomes its real number.
  return message.is_string ? RValue::String(message.text) : RValue(message.real);
}

// "-1" and "70000" are ports too: the number is cut to 16 bits.
bool ParsePort(std::string_view text, uint16_t& port) {
  int64_t value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // from_chars does not accept a leading '+', so it is skipped first.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // The whole text must parse: "80x" is rejected.
  if (ec != std::errc() || ptr != end) return false;
  // "70000" gives 70000 & 0xffff = 4464, and "-1" gives 65535.
  port = static_cast<uint16_t>(static_cast<uint64_t>(value) & 0xffff);
  return true;
}

}  // namespace

Multiplayer::Multiplayer(const AppId& app) : app_(app) {}

Multiplayer::~Multiplayer() { CloseNode(); }

bool Multiplayer::InitTcpip(std::string_view address) {
  // A connection can be set up only once, until End resets it.
  if (connection_ != Connection::kNone) return false;
  uint16_t port = 0;
  const size_t colon = address.find(':');
  if (colon != std::string_view::npos) {
    if (!ParsePort(address.substr(colon + 1), port)) return false;
    address = address.substr(0, colon);
  }
  uint32_t ipv4 = 0;
  if (!address.empty()) {
    auto resolved = ResolveIpv4(address);
    if (!resolved) return false;
    ipv4 = *resolved;
  }
  address_ = ipv4;
  // A port of 0, given or left out, becomes kDefaultPort. An empty address leaves ipv4 0, which
  // makes QueryTargets search locally.
  port_ = port ? port : kDefaultPort;
  connection_ = Connection::kTcpip;
  return true;
}

void Multiplayer::End() {
  // The session ends before the node closes. The node may also exist without a session, opened by
  // FindSessions.
  EndSession();
  CloseNode();
  connection_ = Connection::kNone;
}

bool Multiplayer::OpenNode(uint16_t port) {
  // Opening replaces any node that is already open.
  CloseNode();
  node_ = SessionNode::Open(app_, port, port_);
  if (!node_) return false;
  // The pump calls Service with the current time and waits on the node's handles, ticking every
  // kTickMs when nothing arrives.
  pump_ = std::make_unique<NetPump>([this] { node_->Service(NetPump::NowMs()); },
                                    [this] { return node_->WaitHandles(); }, kTickMs);
  return true;
}

void Multiplayer::CloseNode() {
  if (!node_) return;
  {
    auto lock = pump_->Lock();
    // Leave runs under the lock, and the wait lasts until the node is quiet or kLeaveMs passes.
    // The pump is reset before the node because its callbacks use node_.
    node_->Leave();
    pump_->WaitUntil(lock, [&] { return node_->Quiet(); }, kLeaveMs);
  }
  pump_.reset();
  node_.reset();
}

std::vector<NetAddress> Multiplayer::QueryTargets() const {
  // A set address gives a single target.
  if (address_) return {{address_, port_}};
  // Copies on this machine answer even where broadcasts go nowhere.
  std::vector<NetAddress> targets{{kLoopbackIpv4, port_}};
  for (uint32_t ipv4 : BroadcastIpv4s()) targets.push_back({ipv4, port_});
  return targets;
}

bool Multiplayer::CreateSession(std::string_view name, int32_t max_players, std::string_view player_name) {
  if (connection_ != Connection::kTcpip || session_ != SessionState::kNone) return false;
  // The host binds port_, while FindSessions and JoinSession open on port 0.
  if (!OpenNode(port_)) return false;
  SessionGuid guid;
  FillRandomBytes(guid);
  auto lock = pump_->Lock();
  node_->Host(guid, name, max_players, move_host_, player_name);
  session_ = SessionState::kCreated;
  return true;
}

size_t Multiplayer::FindSessions() {
  if (connection_ != Connection::kTcpip) return 0;
  if (!node_ && !OpenNode(0)) return 0;
  auto lock = pump_->Lock();
  node_->ForgetFound();
  node_->SendQueries(QueryTargets());
  // Waits until at least one session has been found and none has arrived for kFindQuietMs, or
  // until kFindMs passes. found_ is a snapshot that the later indices refer to.
  pump_->WaitUntil(
      lock,
      [&] { return !node_->Found().empty() && NetPump::NowMs() - node_->LastFoundMs() >= kFindQuietMs; }, kFindMs);
  found_ = node_->Found();
  return found_.size();
}

std::string Multiplayer::SessionName(int64_t index) const {
  if (index < 0 || static_cast<uint64_t>(index) >= found_.size()) return "";
  return found_[static_cast<size_t>(index)].name;
}

bool Multiplayer::JoinSession(int64_t index, std::string_view player_name) {
  if (connection_ != Connection::kTcpip || session_ != SessionState::kNone) return false;
  if (index < 0 || static_cast<uint64_t>(index) >= found_.size()) return false;
  if (!node_ && !OpenNode(0)) return false;
  auto lock = pump_->Lock();
  if (!node_->BeginJoin(found_[static_cast<size_t>(index)], player_name, NetPump::NowMs())) return false;
  // Waits while joining, with 100 ms added to the node's join limit. If the node is not a client
  // by then, it leaves, but it stays open.
  pump_->WaitUntil(lock, [&] { return node_->Role() != NodeRole::kJoining; }, SessionNode::kJoinMs + 100);
  if (node_->Role() != NodeRole::kClient) {
    node_->Leave();
    return false;
  }
  session_ = SessionState::kJoined;
  return true;
}

void Multiplayer::EndSession() {
  if (session_ == SessionState::kNone) return;
  // Ending a session closes the node, so the next search opens a new one.
  CloseNode();
  session_ = SessionState::kNone;
}

size_t Multiplayer::FindPlayers() {
  if (session_ == SessionState::kNone || !node_) return 0;
  auto lock = pump_->Lock();
  players_.clear();
  const int32_t local = node_->LocalId();
  for (const SessionPlayer& p : node_->Players()) {
    // The local player goes first, so index 0 of players_ is always the local player when it is
    // listed.
    if (p.id == local) players_.insert(players_.begin(), {p.id, p.name});
    else players_.push_back({p.id, p.name});
  }
  return players_.size();
}

void Multiplayer::WriteData(int64_t index, const RValue& value) {
  // Calls outside a session or with an index out of range are ignored.
  if (session_ == SessionState::kNone || !node_ || !SharedData::InRange(index)) return;
  WireMessage message{WireKind::kSharedData, static_cast<int32_t>(index), value.IsString(), value.Real(),
                      std::string(value.Str())};
  bool sent;
  {
    auto lock = pump_->Lock();
    sent = node_->Send(0, message, guaranteed_data_);
    node_->Flush();
  }
  // The local copy changes only when the send succeeded.
  if (sent) shared_.At(index) = value;
}

RValue Multiplayer::ReadData(int64_t index) {
  Drain();
  // An index out of range reads as the real 0 without growing the table.
  if (!SharedData::InRange(index)) return RValue(0.0);
  return shared_.At(index);
}

void Multiplayer::Drain() {
  if (!node_) return;
  {
    auto lock = pump_->Lock();
    // While messages flow the network thread keeps up; when none waits, a look at the
    // socket now saves the thread's wake-up.
    if (node_->InboxEmpty()) node_->Service(NetPump::NowMs());
    // Deliveries are taken under the lock and handled after it is released.
    node_->TakeInbox(drained_);
  }
  for (Delivery& d : drained_) {
    if (d.sender == 0) continue;  // the system's own
    if (d.message.kind == WireKind::kSharedData) {
      shared_.At(d.message.id) = ValueOf(d.message);
    } else if (!queue_.Append({d.sender, d.message.id, ValueOf(d.message), false})) {
      ++queue_losses_;
    }
  }
  // drained_ is cleared after each pass so no delivery is handled twice.
  drained_.clear();
}

bool Multiplayer::ResolvePlayer(const RValue& player, int64_t& id) {
  if (player.IsString()) {
    // A name is looked up in a fresh player list; an unknown name fails.
    FindPlayers();
    for (const PlayerListEntry& p : players_) {
      if (p.name == player.Str()) {
        id = p.id;
        return true;
      }
    }
    return false;
  }
  // A number that cannot be rounded to an int64 becomes -1, which Take treats as no one and
  // SendMessage rejects.
  if (!TryRoundToInt64(player.Real(), id)) id = -1;
  return true;
}

bool Multiplayer::SendMessage(const RValue& player, int32_t id, const RValue& value, bool guaranteed) {
  if (session_ == SessionState::kNone || !node_) return false;
  int64_t to;
  if (!ResolvePlayer(player, to)) return false;
  // Player ids on the wire are int32.
  if (to < 0 || to > std::numeric_limits<int32_t>::max()) return false;
  WireMessage message{WireKind::kMessage, id, value.IsString(), value.Real(), std::string(value.Str())};
  auto lock = pump_->Lock();
  const bool sent = node_->Send(static_cast<int32_t>(to), message, guaranteed);
  node_->Flush();
  return sent;
}

bool Multiplayer::ReceiveMessage(const RValue& player) {
  int64_t wanted;
  // Names need a session to look up players. Numbers still work without one, so messages already
  // queued stay readable.
  if (player.IsString() && session_ == SessionState::kNone) return false;
  if (!ResolvePlayer(player, wanted)) return false;
  Drain();
  const QueuedMessage* taken = queue_.Take(wanted);
  if (!taken) return false;
  // The message is copied because later queue changes can invalidate the pointer.
  current_ = {taken->player, taken->id, taken->value};
  return true;
}

std::string Multiplayer::CurrentSenderName() {
  FindPlayers();
  for (const PlayerListEntry& p : players_) {
    if (p.id == current_.player) return p.name;
  }
  return "(unknown)";
}

size_t Multiplayer::CountMessages(int64_t player) {
  Drain();
  return queue_.CountUnread(player);
}

void Multiplayer::ClearMessages(int64_t player) {
  Drain();
  queue_.Clear(player);
}

NodeCounters Multiplayer::Counters() {
  NodeCounters counters;
  if (node_) {
    auto lock = pump_->Lock();
    counters = node_->Counters();
  }
  // Adds the messages the local queue refused to the node's own count of lost messages.
  counters.lost_messages += queue_losses_;
  return counters;
}

// The first non-loopback IPv4 address, or the loopback address when there is none.
std::string LocalAddressText() { return Ipv4Text(FirstNonLoopbackIpv4().value_or(kLoopbackIpv4)); }

}  // namespace qv
