// What a search over the pillars' state and the tables still possible has found of its nodes so
// far, kept by node.
#pragma once

#include "pillar_state.h"
#include "table_set.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kolmun {

// A node of the planner's searches: the pillars' state, the tables still possible, and what the
// search allows beyond them (pulls, and whether a small set is being searched further).
struct NodeKey {
  TableSet tables;
  PillarState state = 0;
  int pullsLeft = 0;
  bool deeper = false;

  friend bool operator==(const NodeKey&, const NodeKey&) = default;
};

inline std::uint32_t hashOf(const NodeKey& key) {
  std::uint32_t hash = static_cast<std::uint32_t>(key.state) * 64u +
                       static_cast<std::uint32_t>(key.pullsLeft) * 2u +
                       static_cast<std::uint32_t>(key.deeper);
  key.tables.forEach(
      [&](int table) { hash = (hash ^ static_cast<std::uint32_t>(table)) * 0x01000193u; });
  return hash ^ (hash >> 15);
}

// What a search knows of a node: its value, or only that it is at least that much. (The bound's
// search keeps 1 for a node that can open the access within the pulls of its key, 0 for one that
// cannot, both exact: one kind of memo in the Windows program rather than two.)
struct NodeValue {
  double value = 0;
  bool exact = false;
};

// Open addressing with linear probing in a table of a power of two slots, doubled before it is
// half full. A search stores some thousands of nodes; the library's hash map would add three
// kilobytes of code and a list of primes to the Windows program.
class NodeMemo {
public:
  const NodeValue* find(const NodeKey& key) const {
    if (slots_.empty()) {
      return nullptr;
    }
    const Slot& slot = slots_[slotOf(key, hashOf(key))];
    return slot.used ? &slot.value : nullptr;
  }

  void store(const NodeKey& key, NodeValue value) {
    if (2 * (used_ + 1) > slots_.size()) {
      grow();
    }
    const std::uint32_t hash = hashOf(key);
    Slot& slot = slots_[slotOf(key, hash)];
    used_ += slot.used ? 0 : 1;
    slot = {key, value, hash, true};
  }

  // How many nodes are stored.
  std::size_t size() const { return used_; }

private:
  struct Slot {
    NodeKey key;
    NodeValue value;
    std::uint32_t hash = 0;
    bool used = false;
  };

  // The slot that holds the key, else the free slot where it belongs.
  std::size_t slotOf(const NodeKey& key, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].used && (slots_[at].hash != hash || !(slots_[at].key == key))) {
      at = (at + 1) & mask;
    }
    return at;
  }

  void grow() {
    std::vector<Slot> old(std::max<std::size_t>(64, 2 * slots_.size()));
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.used) {
        slots_[slotOf(slot.key, slot.hash)] = slot;
      }
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

} // namespace kolmun
