#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Pair key -> position, open addressing in a power-of-two table. Rebuilt whenever pairs move,
// which happens most steps, so it must not allocate once warm.
class PairIndex {
  public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    void clear() {
        for (Slot& s : slots_) s.key = kEmpty;
        size_ = 0;
    }
    void insert(std::uint64_t key, std::size_t position) {
        if ((size_ + 1) * 2 > slots_.size()) grow();
        put(key, position);
    }
    std::size_t find(std::uint64_t key) const {
        if (slots_.empty()) return npos;
        for (std::size_t i = slot_of(key);; i = (i + 1) & mask_) {
            if (slots_[i].key == key) return slots_[i].position;
            if (slots_[i].key == kEmpty) return npos;
        }
    }

  private:
    static constexpr std::uint64_t kEmpty = 0;  // keys join two object ids, never both zero
    struct Slot {
        std::uint64_t key = kEmpty;
        std::size_t position = 0;
    };

    std::size_t slot_of(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }
    void put(std::uint64_t key, std::size_t position) {
        std::size_t i = slot_of(key);
        while (slots_[i].key != kEmpty && slots_[i].key != key) i = (i + 1) & mask_;
        if (slots_[i].key == kEmpty) ++size_;
        slots_[i] = {key, position};
    }
    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        size_ = 0;
        for (const Slot& s : old)
            if (s.key != kEmpty) put(s.key, s.position);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

}  // namespace engine
