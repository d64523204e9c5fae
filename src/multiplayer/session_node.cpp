/*
 * Runs one player's end of a session over a NetHost. It answers and collects discovery datagrams,
 * hosts and admits players, joins a session, and hands the host role on when the host goes.
 * Service is the step: it takes a bounded number of events from the main endpoint and from the
 * optional discovery endpoint, dispatches each by kind, runs Timers, then flushes. role_ (idle,
 * joining, client, moving, host or lost) decides what every handler accepts. Connections that have
 * not yet sent a join wait in newcomers_ under a deadline. Messages leave through Send and arrive
 * through Deliver into inbox_, which TakeInbox hands over in one swap.
 */
#include "multiplayer/session_node.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/random_bytes.h"

namespace qv {

namespace {

// Keeps at most the first kMaxNameLength bytes; shorter names pass unchanged.
std::string CutName(std::string_view name) { return std::string(name.substr(0, kMaxNameLength)); }

NetHostOptions EndpointOptions(uint16_t port, size_t max_peers) {
  NetHostOptions options;
  options.port = port;
  options.max_peers = max_peers;
  // Packets are bounded by the largest frame DecodeFrame accepts.
  options.max_packet = kMaxFrameSize;
  options.datagram_prefix = kDiscoveryPrefix;
  return options;
}

// A peer of 0 means no connection of this node's belongs to the player.
SessionPlayer Player(int32_t id, std::string name, NetAddress address, uint32_t peer = 0) {
  SessionPlayer p;
  p.id = id;
  p.name = std::move(name);
  p.address = address;
  p.peer = peer;
  return p;
}

// Room for every player of a session and a few strangers being turned away.
constexpr size_t kEndpointPeers = kMaxSessionPlayers + 8;

// Ids a host hands out: from 1 up, never the largest (Admit stops there), so the id
// after any player's is an id too.
bool ValidPlayerId(int32_t id) { return id > 0 && id < std::numeric_limits<int32_t>::max(); }

bool ValidWelcome(const WelcomeFrame& w) {
  // Both ids must be valid, and the welcomed player can never be named as the host.
  return ValidPlayerId(w.your_id) && ValidPlayerId(w.host_id) && w.your_id != w.host_id;
}

PlayerSecret NewSecret() {
  PlayerSecret secret;
  FillRandomBytes(secret);
  return secret;
}

// In a time that does not tell how much of a guess was right.
bool SameSecret(const PlayerSecret& a, const PlayerSecret& b) {
  uint8_t differ = 0;
  // Every byte is compared and the differences are ORed together, so the result is 0 only when all
  // 16 bytes match.
  for (size_t i = 0; i < a.size(); ++i) differ |= a[i] ^ b[i];
  return differ == 0;
}

}  // namespace

std::unique_ptr<SessionNode> SessionNode::Open(const AppId& app, uint16_t port, uint16_t session_port) {
  auto host = NetHost::Open(EndpointOptions(port, kEndpointPeers));
  // Fails with null whenever the endpoint cannot be opened.
  if (!host) return nullptr;
  return std::unique_ptr<SessionNode>(new SessionNode(app, std::move(host), session_port));
}

SessionNode::SessionNode(const AppId& app, std::unique_ptr<NetHost> host, uint16_t session_port)
    : app_(app), host_(std::move(host)), session_port_(session_port) {}

std::vector<int> SessionNode::WaitHandles() const {
  // The main endpoint comes first, then the discovery endpoint while it is open.
  std::vector<int> out{host_->WaitHandle()};
  if (discovery_) out.push_back(discovery_->WaitHandle());
  return out;
}

void SessionNode::Flush() { host_->Flush(); }

void SessionNode::Service(int64_t now_ms) {
  // At most kEventsPerService events per endpoint per call, so a flood cannot hold up the step;
  // the rest wait for the next call. event_ and frame_ are members reused for each event.
  for (size_t n = 0; n < kEventsPerService && host_->Poll(event_); ++n) {
    switch (event_.kind) {
      case NetEventKind::kDatagram:
        HandleDatagram(*host_, event_, now_ms);
        break;
      case NetEventKind::kConnect:
        HandleConnect(event_, now_ms);
        break;
      case NetEventKind::kDisconnect:
        HandleDisconnect(event_.peer, now_ms);
        break;
      case NetEventKind::kReceive:
        if (DecodeFrame(event_.data, frame_)) {
          HandleFrame(event_.peer, event_.channel, frame_, now_ms);
        } else {
          ++counters_.bad_packets;
          // A newcomer that sends an undecodable frame is dropped at once. From anyone else it is
          // only counted.
          if (newcomers_.erase(event_.peer)) host_->DisconnectNow(event_.peer);
        }
        break;
    }
  }
  // The second socket only answers discovery; a connection to it is a stranger's.
  if (discovery_) {
    for (size_t n = 0; n < kEventsPerService && discovery_->Poll(event_); ++n) {
      if (event_.kind == NetEventKind::kDatagram) {
        HandleDatagram(*discovery_, event_, now_ms);
      } else if (event_.kind == NetEventKind::kConnect) {
        ++counters_.bad_packets;
        discovery_->DisconnectNow(event_.peer);
      }
    }
  }
  // Timers run after the events, so a frame that arrived in this step counts before its deadline
  // is judged. Flush then sends everything queued in the step.
  Timers(now_ms);
  Flush();
}

// --- Finding sessions

void SessionNode::SendQueries(const std::vector<NetAddress>& targets) {
  const std::vector<uint8_t> query = EncodeQuery({app_});
  for (const NetAddress& to : targets) host_->SendDatagram(to, query);
}

void SessionNode::HandleDatagram(NetHost& via, const NetEvent& event, int64_t now_ms) {
  if (auto query = DecodeQuery(event.data)) {
    // Other games may share the port: their queries are not ours to answer.
    if (query->app != app_ || role_ != NodeRole::kHost) return;
    // Answers are limited per window. With a window starting at 1000, a query at 1000 +
    // kAnswerWindowMs or later starts a new window and resets the count.
    if (now_ms >= answer_window_ + kAnswerWindowMs) {
      answer_window_ = now_ms;
      answers_in_window_ = 0;
    }
    // Queries beyond kAnswersPerWindow in one window get no answer and are counted as bad.
    if (++answers_in_window_ > kAnswersPerWindow) {
      ++counters_.bad_packets;
      return;
    }
    via.SendDatagram(event.from, EncodeAnnouncement(Announcement()));
    return;
  }
  if (auto reply = DecodeAnnouncement(event.data)) {
    if (reply->app != app_) return;
    auto same = [&](const FoundSession& f) { return f.guid == reply->session; };
    // A session already found, by its guid, keeps its first entry; a new one is refused once
    // kMaxFound are listed.
    if (std::none_of(found_.begin(), found_.end(), same)) {
      if (found_.size() >= kMaxFound) {
        ++counters_.bad_packets;
        return;
      }
      // The sender's IPv4 is paired with the announced port, because the answer may come from the
      // discovery endpoint on a different port than the one the host takes connections on.
      found_.push_back({reply->session, reply->name, {event.from.ipv4, reply->port}});
    }
    // Repeated answers refresh this too, so a quiet period means no answers at all.
    last_found_ms_ = now_ms;
    return;
  }
  ++counters_.bad_packets;
}

SessionAnnouncement SessionNode::Announcement() const {
  SessionAnnouncement a;
  a.app = app_;
  a.session = session_;
  // The main endpoint's own port, which after a host move may differ from session_port_.
  a.port = host_->Port();
  a.players = static_cast<uint16_t>(players_.size());
  a.max_players = max_players_;
  a.name = session_name_;
  return a;
}

// --- Hosting, joining, leaving

void SessionNode::Host(const SessionGuid& guid, std::string_view session_name, int32_t max_players, bool migrate,
                       std::string_view player_name) {
  role_ = NodeRole::kHost;
  session_ = guid;
  session_name_ = CutName(session_name);
  // Below 1 means no limit (0), and anything above kMaxSessionPlayers is cut to it: 1000 becomes
  // 256, -5 becomes 0, 8 stays 8.
  max_players_ = static_cast<uint16_t>(max_players >= 1 ? std::min<int32_t>(max_players, kMaxSessionPlayers) : 0);
  migrate_ = migrate;
  // The creator is player 1 and the host; the next player gets 2.
  local_id_ = host_id_ = 1;
  next_id_ = 2;
  local_name_ = CutName(player_name);
  heir_ = 0;
  // The host's own entry has IPv4 0; a client fills in the address it reached the host at.
  players_ = {Player(local_id_, local_name_, {0, host_->Port()})};
}

bool SessionNode::BeginJoin(const FoundSession& session, std::string_view player_name, int64_t now_ms) {
  if (role_ != NodeRole::kIdle) return false;
  host_peer_ = host_->Connect(session.host, kNodeHello);
  // Connect gives 0 on failure, and then nothing has changed.
  if (!host_peer_) return false;
  session_ = session.guid;
  session_name_ = session.name;
  local_name_ = CutName(player_name);
  role_ = NodeRole::kJoining;
  // Timers returns the node to idle if no welcome or refusal comes by this deadline.
  deadline_ = now_ms + kJoinMs;
  // Sends the connection attempt now rather than at the next Service.
  Flush();
  return true;
}

void SessionNode::Leave() {
  // Newcomers are cut at once. Players and the host get Disconnect, not DisconnectNow, so the
  // close reaches them.
  for (const auto& [peer, newcomer] : newcomers_) host_->DisconnectNow(peer);
  newcomers_.clear();
  for (const SessionPlayer& p : players_) {
    if (p.peer) host_->Disconnect(p.peer);
  }
  if (host_peer_) host_->Disconnect(host_peer_);
  host_peer_ = 0;
  players_.clear();
  role_ = NodeRole::kIdle;
  Flush();
}

void SessionNode::HandleConnect(const NetEvent& event, int64_t now_ms) {
  if (event.peer == host_peer_ && (role_ == NodeRole::kJoining || role_ == NodeRole::kMoving)) {
    // One JoinFrame serves both kinds; local_id_ and local_secret_ are encoded only for a rejoin.
    JoinFrame join{app_, session_, local_id_, host_->Port(), local_name_, local_secret_};
    host_->Send(host_peer_, NetChannel::kReliable,
                EncodeJoin(role_ == NodeRole::kJoining ? FrameType::kJoin : FrameType::kRejoin, join));
    return;
  }
  // A client of a session whose host may move takes connections too: the others may
  // learn before it does that it is the new host.
  const bool open = role_ == NodeRole::kHost || (role_ == NodeRole::kClient && migrate_);
  if (event.hello != kNodeHello || !open) {
    ++counters_.bad_packets;
    host_->DisconnectNow(event.peer);
    return;
  }
  // The connection waits kAdmitMs for a join; until then it is not a player.
  newcomers_[event.peer] = {now_ms + kAdmitMs, false, {}};
}

void SessionNode::HandleDisconnect(uint32_t peer, int64_t now_ms) {
  // A newcomer's disconnect only removes it from newcomers_.
  if (newcomers_.erase(peer)) return;
  // Losing the host connection: a pending join ends, a client looks for a new host, and a failed
  // move loses the session.
  if (peer != 0 && peer == host_peer_) {
    host_peer_ = 0;
    if (role_ == NodeRole::kJoining) {
      role_ = NodeRole::kIdle;
    } else if (role_ == NodeRole::kClient) {
      HostLost(now_ms);
    } else if (role_ == NodeRole::kMoving) {
      LoseSession();
    }
    return;
  }
  // Only a host tracks other players' connections.
  if (role_ != NodeRole::kHost) return;
  if (SessionPlayer* p = PlayerByPeer(peer)) {
    const int32_t id = p->id;
    RemovePlayer(id);
    SendToPlayers(EncodeLeft(id), NetChannel::kReliable, 0);
    // The departure may change the heir, so secrets may need to go out again.
    TellHeir(0);
  }
}

void SessionNode::HandleFrame(uint32_t peer, NetChannel channel, const Frame& frame, int64_t now_ms) {
  // A host admits a join or rejoin from a newcomer. A client of a migrating session keeps a rejoin
  // for BecomeHost, because others may learn of the move first. Anything else drops the newcomer.
  if (auto it = newcomers_.find(peer); it != newcomers_.end()) {
    const bool join = frame.type == FrameType::kJoin || frame.type == FrameType::kRejoin;
    if (join && role_ == NodeRole::kHost) {
      newcomers_.erase(it);
      Admit(peer, frame.join, frame.type == FrameType::kRejoin);
    } else if (frame.type == FrameType::kRejoin) {
      it->second.has_rejoin = true;
      it->second.rejoin = frame.join;
    } else {
      ++counters_.bad_packets;
      newcomers_.erase(it);
      host_->DisconnectNow(peer);
    }
    return;
  }
  if (role_ == NodeRole::kHost) return HostFrame(peer, channel, frame);
  // A client takes frames only from its host connection.
  if (peer != host_peer_) {
    ++counters_.bad_packets;
    return;
  }
  const bool arriving = role_ == NodeRole::kJoining || role_ == NodeRole::kMoving;
  switch (frame.type) {
    case FrameType::kWelcome:
      if (!arriving || !ValidWelcome(frame.welcome)) break;
      TakeWelcome(frame.welcome);
      role_ = NodeRole::kClient;
      // Frames sent while moving were held in held_out_; they go out only now, after the new host
      // has welcomed this node.
      for (const HeldFrame& f : held_out_.frames) host_->Send(host_peer_, f.channel, f.bytes);
      held_out_ = {};
      return;
    case FrameType::kRefuse:
      if (!arriving) break;
      host_->Disconnect(peer);
      host_peer_ = 0;
      if (role_ == NodeRole::kJoining) {
        role_ = NodeRole::kIdle;
      } else {
        LoseSession();
      }
      return;
    case FrameType::kJoined:
      if (role_ != NodeRole::kClient || !ValidPlayerId(frame.player.id) || frame.player.id == local_id_) break;
      // A new id is refused once the list is full. A known id is replaced, so a repeated kJoined
      // updates the name and address.
      if (!PlayerById(frame.player.id) && players_.size() >= kMaxSessionPlayers) break;
      RemovePlayer(frame.player.id);
      players_.push_back(Player(frame.player.id, frame.player.name, {frame.player.ipv4, frame.player.port}));
      std::sort(players_.begin(), players_.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
      // Kept current so that, if this node becomes host, it never hands out an id already in use.
      next_id_ = std::max(next_id_, frame.player.id + 1);
      return;
    case FrameType::kLeft:
      // The host's own departure arrives as a disconnect, never as kLeft.
      if (role_ != NodeRole::kClient || frame.player_id == host_id_) break;
      RemovePlayer(frame.player_id);
      return;
    case FrameType::kDeliver:
      if (role_ != NodeRole::kClient) break;
      Deliver(frame.player_id, frame.message);
      return;
    case FrameType::kSecrets:
      if (role_ != NodeRole::kClient) break;
      for (const SecretEntry& e : frame.secrets) {
        SessionPlayer* p = PlayerById(e.player_id);
        // Unknown ids and this node's own entry are skipped.
        if (p && p->id != local_id_) p->secret = e.secret;
      }
      return;
    default:
      break;
  }
  ++counters_.bad_packets;
}

void SessionNode::HostFrame(uint32_t peer, NetChannel channel, const Frame& frame) {
  SessionPlayer* from = PlayerByPeer(peer);
  // The host accepts only kSend, and only from admitted players.
  if (!from || frame.type != FrameType::kSend) {
    ++counters_.bad_packets;
    return;
  }
  // The sender is whoever this connection belongs to.
  const int32_t sender = from->id;
  const int32_t to = frame.player_id;
  // A message to all is delivered here too; one for the host goes no further.
  if (to == 0 || to == local_id_) Deliver(sender, frame.message);
  if (to == local_id_) return;
  // The original message bytes are wrapped again, with the sender taken from the connection.
  EncodeCarrier(FrameType::kDeliver, sender, frame.wire, scratch_);
  if (to == 0) {
    // A message to all skips the sender. A target that is not a player drops the message without
    // notice.
    SendToPlayers(scratch_, channel, sender);
  } else if (SessionPlayer* target = PlayerById(to)) {
    SendToPlayer(*target, scratch_, channel);
  }
}

void SessionNode::Admit(uint32_t peer, const JoinFrame& join, bool rejoin) {
  if (join.app != app_ || join.session != session_) return Refuse(peer, RefuseReason::kWrongGame);
  const NetAddress seen = host_->PeerAddress(peer);
  if (rejoin) {
    SessionPlayer* p = PlayerById(join.player_id);
    // The session's id is public: only the secret tells the player from a stranger.
    if (!p || !p->pending || !p->secret || !SameSecret(*p->secret, join.secret)) {
      return Refuse(peer, RefuseReason::kUnknownPlayer);
    }
    p->pending = false;
    p->peer = peer;
    // The IPv4 comes from the connection; the port is the one the player announced.
    p->address = {seen.ipv4, join.port};
    host_->Send(peer, NetChannel::kReliable, EncodeWelcome(Welcome(*p)));
    // Frames held while the player was away are replayed in order after its welcome.
    for (const HeldFrame& f : p->held.frames) host_->Send(peer, f.channel, f.bytes);
    p->held = {};
    return;
  }
  // With no limit set, kMaxSessionPlayers applies. The frame is also refused once ids run out at
  // the largest int32.
  const size_t limit = max_players_ ? max_players_ : kMaxSessionPlayers;
  if (players_.size() >= limit || next_id_ == std::numeric_limits<int32_t>::max()) return Refuse(peer, RefuseReason::kFull);
  SessionPlayer added = Player(next_id_++, CutName(join.name), {seen.ipv4, join.port}, peer);
  added.secret = NewSecret();
  players_.push_back(added);
  host_->Send(peer, NetChannel::kReliable, EncodeWelcome(Welcome(added)));
  // Everyone but the newcomer hears of it; the newcomer already has the list in its welcome.
  SendToPlayers(EncodeJoined({added.id, added.address.ipv4, added.address.port, added.name}), NetChannel::kReliable,
                added.id);
  // The heir learns the newcomer's secret, or every secret if the heir has changed.
  TellHeir(added.id);
}

void SessionNode::Refuse(uint32_t peer, RefuseReason reason) {
  host_->Send(peer, NetChannel::kReliable, EncodeRefuse(reason));
  // The refusal is queued before the close.
  host_->Disconnect(peer);
}

// The player that would take over if the host left now: the lowest id after the host's.
int32_t SessionNode::Heir() const {
  int32_t heir = 0;
  for (const SessionPlayer& p : players_) {
    // Players 1 (the host), 3 and 5 give 3.
    if (p.id != local_id_ && (heir == 0 || p.id < heir)) heir = p.id;
  }
  return heir;
}

// The player next in line to host learns every other player's secret (once, then each
// newcomer's), so that it can check their rejoins should the host leave.
void SessionNode::TellHeir(int32_t newcomer) {
  if (!migrate_) return;
  SessionPlayer* heir = PlayerById(Heir());
  // Records the current heir. A new heir gets every secret, while an unchanged heir gets only the
  // newcomer's. For example, heir 3 with newcomer 6 is sent only 6's secret, but if 3 leaves, 5 is
  // sent them all.
  const int32_t told = std::exchange(heir_, heir ? heir->id : 0);
  if (!heir) return;
  std::vector<SecretEntry> secrets;
  for (const SessionPlayer& p : players_) {
    const bool news = heir->id != told || p.id == newcomer;
    if (news && p.secret && p.id != heir->id) secrets.push_back({p.id, *p.secret});
  }
  if (!secrets.empty()) SendToPlayer(*heir, EncodeSecrets(secrets), NetChannel::kReliable);
}

WelcomeFrame SessionNode::Welcome(const SessionPlayer& to) const {
  WelcomeFrame w;
  w.your_id = to.id;
  w.your_secret = to.secret.value_or(PlayerSecret{});
  w.host_id = local_id_;
  w.next_id = next_id_;
  w.migrate = migrate_;
  w.max_players = max_players_;
  w.session_name = session_name_;
  for (const SessionPlayer& p : players_) {
    const bool self = p.id == local_id_;
    // The host lists itself with IPv4 0 and its own port; the client substitutes the address it
    // connected to.
    w.players.push_back({p.id, self ? 0 : p.address.ipv4, self ? host_->Port() : p.address.port, p.name});
  }
  return w;
}

void SessionNode::TakeWelcome(const WelcomeFrame& welcome) {
  local_id_ = welcome.your_id;
  local_secret_ = welcome.your_secret;
  host_id_ = welcome.host_id;
  next_id_ = welcome.next_id;
  migrate_ = welcome.migrate;
  max_players_ = welcome.max_players;
  session_name_ = welcome.session_name;
  // Read before the list is cleared, from the live host connection.
  const uint32_t host_ipv4 = host_->PeerAddress(host_peer_).ipv4;
  players_.clear();
  for (const PlayerEntry& e : welcome.players) {
    // Invalid and repeated ids are skipped; next_id_ rises past every id listed.
    if (!ValidPlayerId(e.id) || PlayerById(e.id)) continue;
    players_.push_back(Player(e.id, e.name, {e.ipv4 ? e.ipv4 : host_ipv4, e.port}));
    next_id_ = std::max(next_id_, e.id + 1);
  }
  // This node is added if the welcome left it out.
  if (!PlayerById(local_id_)) players_.push_back(Player(local_id_, local_name_, {0, host_->Port()}));
  std::sort(players_.begin(), players_.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
}

// --- The host leaving

void SessionNode::HostLost(int64_t now_ms) {
  RemovePlayer(host_id_);
  if (!migrate_) return LoseSession();
  int32_t successor = local_id_;
  // The successor is the lowest remaining id, this node included. After host 1 goes, player 2
  // takes over when it is this node; otherwise this node connects to 2.
  for (const SessionPlayer& p : players_) successor = std::min(successor, p.id);
  if (successor == local_id_) return BecomeHost(now_ms);
  const SessionPlayer* next = PlayerById(successor);
  // successor differs from local_id_ here and was found in players_, so next is not null.
  host_peer_ = host_->Connect(next->address, kNodeHello);
  if (!host_peer_) return LoseSession();
  host_id_ = successor;
  role_ = NodeRole::kMoving;
  deadline_ = now_ms + kMoveMs;
}

void SessionNode::BecomeHost(int64_t now_ms) {
  role_ = NodeRole::kHost;
  host_id_ = local_id_;
  // Every other player waits kMoveMs to rejoin; frames meant for it are held until then.
  for (SessionPlayer& p : players_) {
    next_id_ = std::max(next_id_, p.id + 1);
    if (p.id == local_id_) continue;
    p.pending = true;
    p.peer = 0;
    p.deadline = now_ms + kMoveMs;
  }
  // Reset so the heir is sent the whole set of secrets.
  heir_ = 0;
  TellHeir(0);
  OpenDiscovery(now_ms);
  std::vector<std::pair<uint32_t, JoinFrame>> early;
  // Rejoins that arrived before this node knew it was host are admitted now.
  for (auto it = newcomers_.begin(); it != newcomers_.end();) {
    if (it->second.has_rejoin) {
      early.emplace_back(it->first, it->second.rejoin);
      it = newcomers_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& [peer, join] : early) Admit(peer, join, true);
}

// Newcomers find a moved session on its port again once that port is free here (the
// old host may hold it a little longer).
void SessionNode::OpenDiscovery(int64_t now_ms) {
  // Nothing to do if it is already open, if the main endpoint already has the session port, or if
  // the last try was too recent.
  if (discovery_ || host_->Port() == session_port_ || now_ms < next_discovery_try_) return;
  // This may fail while the old host still holds the port; Timers tries again every
  // kDiscoveryRetryMs.
  discovery_ = NetHost::Open(EndpointOptions(session_port_, 1));
  next_discovery_try_ = now_ms + kDiscoveryRetryMs;
}

void SessionNode::LoseSession() {
  held_out_ = {};
  if (host_peer_) host_->DisconnectNow(host_peer_);
  host_peer_ = 0;
  // Only the local entry survives, and the node is marked lost.
  std::erase_if(players_, [&](const SessionPlayer& p) { return p.id != local_id_; });
  role_ = NodeRole::kLost;
}

void SessionNode::Timers(int64_t now_ms) {
  for (auto it = newcomers_.begin(); it != newcomers_.end();) {
    // Newcomers that did not join in time are dropped and counted.
    if (now_ms >= it->second.deadline) {
      ++counters_.bad_packets;
      host_->DisconnectNow(it->first);
      it = newcomers_.erase(it);
    } else {
      ++it;
    }
  }
  if (role_ == NodeRole::kHost) {
    OpenDiscovery(now_ms);
    std::vector<int32_t> gone;
    for (const SessionPlayer& p : players_) {
      // Pending players that did not rejoin in time are removed, announced as gone, and the heir
      // is updated.
      if (p.pending && now_ms >= p.deadline) gone.push_back(p.id);
    }
    for (int32_t id : gone) {
      RemovePlayer(id);
      SendToPlayers(EncodeLeft(id), NetChannel::kReliable, 0);
    }
    if (!gone.empty()) TellHeir(0);
  } else if (role_ == NodeRole::kJoining && now_ms >= deadline_) {
    host_->DisconnectNow(host_peer_);
    host_peer_ = 0;
    role_ = NodeRole::kIdle;
  } else if (role_ == NodeRole::kMoving && now_ms >= deadline_) {
    LoseSession();
  }
}

// --- Players and messages

SessionPlayer* SessionNode::PlayerById(int32_t id) {
  for (SessionPlayer& p : players_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

SessionPlayer* SessionNode::PlayerByPeer(uint32_t peer) {
  // 0 means no connection, and it matches nobody: pending players have peer 0.
  if (peer == 0) return nullptr;
  for (SessionPlayer& p : players_) {
    if (p.peer == peer) return &p;
  }
  return nullptr;
}

void SessionNode::RemovePlayer(int32_t id) {
  // The local player is never removed.
  std::erase_if(players_, [&](const SessionPlayer& p) { return p.id == id && id != local_id_; });
}

void SessionNode::SendToPlayers(std::span<const uint8_t> frame, NetChannel channel, int32_t except) {
  for (SessionPlayer& p : players_) {
    if (p.id != except && p.id != local_id_) SendToPlayer(p, frame, channel);
  }
}

void SessionNode::SendToPlayer(SessionPlayer& p, std::span<const uint8_t> frame, NetChannel channel) {
  // A pending player's frames are held until it rejoins. An entry with neither a pending flag nor
  // a peer gets nothing.
  if (p.pending) {
    Hold(p.held, frame, channel);
  } else if (p.peer) {
    host_->Send(p.peer, channel, frame);
  }
}

bool SessionNode::Hold(HeldFrames& held, std::span<const uint8_t> frame, NetChannel channel) {
  // Each held list is capped at kHeldBytes; a frame that would pass the cap is dropped and counted
  // as a lost message.
  if (held.bytes + frame.size() > kHeldBytes) {
    ++counters_.lost_messages;
    return false;
  }
  held.bytes += frame.size();
  held.frames.push_back({channel, std::vector<uint8_t>(frame.begin(), frame.end())});
  return true;
}

void SessionNode::Deliver(int32_t sender, const WireMessage& message) {
  // The cost is sizeof(Delivery) plus the text length, against kInboxBytes until the next
  // TakeInbox.
  const size_t bytes = sizeof(Delivery) + message.text.size();
  if (inbox_bytes_ + bytes > kInboxBytes) {
    ++counters_.lost_messages;
    return;
  }
  inbox_bytes_ += bytes;
  inbox_.push_back({sender, message});
}

void SessionNode::TakeInbox(std::vector<Delivery>& out) {
  out.clear();
  // out is emptied before the swap, so inbox_ starts empty again on out's old storage.
  out.swap(inbox_);
  inbox_bytes_ = 0;
}

bool SessionNode::Send(int32_t to, const WireMessage& message, bool reliable) {
  const NetChannel channel = reliable ? NetChannel::kReliable : NetChannel::kUnreliable;
  const bool host = role_ == NodeRole::kHost;
  // Only a host, a client or a moving node can send; idle, joining and lost nodes answer false.
  if (!host && role_ != NodeRole::kClient && role_ != NodeRole::kMoving) return false;
  if (to == local_id_) {
    // A message to oneself never touches the network.
    Deliver(local_id_, message);
    return true;
  }
  SessionPlayer* target = to == 0 ? nullptr : PlayerById(to);
  if (to != 0 && !target) return false;
  if (!host) {
    EncodeCarrier(FrameType::kSend, to, message, scratch_);
    // While moving, the message is held for the new host; false once the held list is full.
    if (role_ == NodeRole::kMoving) return Hold(held_out_, scratch_, channel);
    return host_->Send(host_peer_, channel, scratch_);
  }
  // The host sends kDeliver directly, naming itself as the sender.
  EncodeCarrier(FrameType::kDeliver, local_id_, message, scratch_);
  if (target) {
    SendToPlayer(*target, scratch_, channel);
  } else {
    // A message to all from the host is not delivered back to the host.
    SendToPlayers(scratch_, channel, local_id_);
  }
  return true;
}

}  // namespace qv
