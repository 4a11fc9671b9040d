#include "play/snapshot.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <type_traits>

#include "game/game.h"

namespace quel {
namespace {

// What a part of the play is to UNDO: the game itself (a line that changes
// it is a line to take back), the words of the line (put back, but a line
// that changes only them did nothing to take back), or the dice and the
// console (left as they are: taking a line back is no replay of its dice,
// nor of the player's colours).
enum class Role { game, words, outside };

template <class Byte>
struct Region {
  Byte* data;
  std::size_t size;
  Role role;
};

template <class Byte, class Part>
Region<Byte> region(Part& part, Role role) {
  static_assert(std::is_trivially_copyable_v<std::remove_const_t<Part>>, "kept as its bytes");
  return {reinterpret_cast<Byte*>(std::addressof(part)), sizeof(Part), role};
}

// T, const when the game G is.
template <class T, class G>
using As = std::conditional_t<std::is_const_v<G>, const T, T>;

// The parts of the play that can change, in the image's order.
template <class G>
auto regions_of(G& game) {
  using Byte = As<std::byte, G>;
  As<GameState, G>& g = game.state;
  return std::array{
      region<Byte>(g.rooms, Role::game),
      region<Byte>(g.nouns, Role::game),
      region<Byte>(g.creatures, Role::game),
      region<Byte>(g.answers, Role::game),
      region<Byte>(static_cast<As<Player, G>&>(g), Role::game),
      region<Byte>(static_cast<As<CommandAnswers, G>&>(g), Role::game),
      region<Byte>(static_cast<As<CurrentInput, G>&>(g), Role::words),
      region<Byte>(game.random_engine, Role::outside),
      region<Byte>(game.console.settings(), Role::outside),
  };
}

std::size_t image_size(const Game& game) {
  std::size_t size = 0;
  for (const auto& r : regions_of(game)) size += r.size;
  return size;
}

void put_number(std::vector<std::uint8_t>& out, std::size_t n) {
  while (n >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(n));
}

std::size_t take_number(const std::uint8_t*& at) {
  std::size_t n = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t byte = *at++;
    n |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if (byte < 0x80) return n;
  }
}

// Two runs closer than this are kept as one: a run's gap and length cost
// about as much.
constexpr std::size_t joined_gap = 4;
// Nearly all of the play is the same before and after a line: it is
// compared in large blocks, and only a block that differs in smaller ones.
constexpr std::array<std::size_t, 3> block_sizes = {4096, 512, 64};

// Finds where one region differs from its copy in the image, writes the
// image's bytes there as runs, and brings the image up to date.
class RegionDiff {
 public:
  RegionDiff(const std::byte* now, std::byte* image, std::size_t start, std::vector<std::uint8_t>& runs,
             std::size_t& last_end)
      : now_(now), image_(image), start_(start), runs_(runs), last_end_(last_end) {}

  // True when the region differs anywhere.
  bool run(std::size_t size) {
    scan(0, size, 0);
    if (open_) close_run();
    return found_;
  }

 private:
  void scan(std::size_t from, std::size_t to, std::size_t level) {
    const std::size_t block = block_sizes[level];
    for (std::size_t at = from; at < to; at += block) {
      const std::size_t end = std::min(at + block, to);
      if (std::memcmp(now_ + at, image_ + at, end - at) == 0) continue;
      if (level + 1 < block_sizes.size()) scan(at, end, level + 1);
      else compare_words(at, end);
    }
  }

  void compare_words(std::size_t from, std::size_t to) {
    std::size_t at = from;
    for (; at + 8 <= to; at += 8) {
      std::uint64_t a = 0, b = 0;
      std::memcpy(&a, now_ + at, 8);
      std::memcpy(&b, image_ + at, 8);
      if (a != b) compare_bytes(at, at + 8);
    }
    compare_bytes(at, to);
  }

  void compare_bytes(std::size_t from, std::size_t to) {
    for (std::size_t at = from; at < to; ++at) {
      if (now_[at] != image_[at]) differs_at(at);
    }
  }

  void differs_at(std::size_t at) {
    found_ = true;
    if (open_ && at <= run_end_ + joined_gap) {
      run_end_ = at + 1;
      return;
    }
    if (open_) close_run();
    open_ = true;
    run_begin_ = at;
    run_end_ = at + 1;
  }

  void close_run() {
    const std::size_t length = run_end_ - run_begin_;
    put_number(runs_, start_ + run_begin_ - last_end_);
    put_number(runs_, length);
    const auto* old = reinterpret_cast<const std::uint8_t*>(image_ + run_begin_);
    runs_.insert(runs_.end(), old, old + length);
    std::memcpy(image_ + run_begin_, now_ + run_begin_, length);
    last_end_ = start_ + run_end_;
    open_ = false;
  }

  const std::byte* now_;
  std::byte* image_;
  std::size_t start_;
  std::vector<std::uint8_t>& runs_;
  std::size_t& last_end_;
  bool found_ = false;
  bool open_ = false;
  std::size_t run_begin_ = 0;
  std::size_t run_end_ = 0;
};

// Copies the image into the parts of the play it was taken from, or those
// that UNDO puts back.
template <class Regions>
void copy_back(const std::byte* image, const Regions& regions, bool with_outside) {
  for (const auto& r : regions) {
    if (with_outside || r.role != Role::outside) std::memcpy(r.data, image, r.size);
    image += r.size;
  }
}

}  // namespace

PlaySnapshot::PlaySnapshot(std::size_t history_budget) : budget_(history_budget) {}
PlaySnapshot::~PlaySnapshot() = default;

void PlaySnapshot::take(const Game& game) {
  if (!has_image_) {
    if (!image_) image_ = std::make_unique<std::byte[]>(image_size(game));
    std::byte* at = image_.get();
    for (const auto& r : regions_of(game)) {
      std::memcpy(at, r.data, r.size);
      at += r.size;
    }
    has_image_ = true;
  } else {
    keep(step_to(game));
  }
  line_in_hand_ = game.state.input_line;
  line_in_hand_is_undo_ = false;
}

PlaySnapshot::Step PlaySnapshot::step_to(const Game& game) {
  Step step;
  step.line = line_in_hand_;
  step.undo = line_in_hand_is_undo_;
  scratch_.clear();
  std::size_t start = 0;
  std::size_t last_end = 0;
  for (const auto& r : regions_of(game)) {
    RegionDiff diff(r.data, image_.get() + start, start, scratch_, last_end);
    if (diff.run(r.size) && r.role == Role::game) step.changed_game = true;
    start += r.size;
  }
  step.runs.assign(scratch_.begin(), scratch_.end());
  return step;
}

void PlaySnapshot::keep(Step step) {
  if (step.runs.empty()) return;  // a line that changed nothing at all
  history_bytes_ += bytes_of(step);
  steps_.push_back(std::move(step));
  // The oldest lines go first; the newest stays, however large.
  while (history_bytes_ > budget_ && steps_.size() > 1) {
    history_bytes_ -= bytes_of(steps_.front());
    steps_.pop_front();
    lines_let_go_ = true;
  }
}

std::size_t PlaySnapshot::bytes_of(const Step& step) const { return sizeof(Step) + step.runs.capacity(); }

void PlaySnapshot::apply(const Step& step) {
  const std::uint8_t* at = step.runs.data();
  const std::uint8_t* const end = at + step.runs.size();
  std::size_t position = 0;
  while (at < end) {
    position += take_number(at);
    const std::size_t length = take_number(at);
    std::memcpy(image_.get() + position, at, length);
    at += length;
    position += length;
  }
}

void PlaySnapshot::restore(Game& game) const {
  if (has_image_) copy_back(image_.get(), regions_of(game), true);
}

std::optional<Line> PlaySnapshot::undo(Game& game) {
  line_in_hand_is_undo_ = true;
  if (!has_image_) return std::nullopt;
  std::optional<Line> taken_back;
  while (!steps_.empty() && !taken_back) {
    const Step step = std::move(steps_.back());
    steps_.pop_back();
    history_bytes_ -= bytes_of(step);
    apply(step);
    if (step.changed_game && !step.undo) taken_back = step.line;
  }
  copy_back(image_.get(), regions_of(game), false);
  return taken_back;
}

void PlaySnapshot::forget() {
  has_image_ = false;
  steps_.clear();
  history_bytes_ = 0;
  lines_let_go_ = false;
  line_in_hand_is_undo_ = false;
}

}  // namespace quel
