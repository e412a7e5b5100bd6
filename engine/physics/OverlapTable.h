#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/Contact.h"
#include "engine/physics/ContactSnapshot.h"
#include "engine/physics/PairIndex.h"

class b2Contact;

namespace engine {

class Collider;

// Every touching collider pair, in the order the pairs began. Each step the world marks the
// pairs it finds; new ones begin, marked ones stay, unmarked ones end. Notifications go out
// after the step, when handlers may change the world freely.
class OverlapTable {
  public:
    void begin_step() { ++stamp_; }
    // The velocity of B relative to A as a solid contact starts touching, before the solver
    // stops them; begin notifications report it.
    void note_impact(b2Contact* contact, Vec2 b_relative_to_a) {
        impacts_.push_back({contact, b_relative_to_a});
    }
    // `contact` gives the points of a solid pair; null for a trigger pair.
    void mark(Collider& a, Collider& b, bool trigger, b2Contact* contact);
    bool marked(const Collider& a, const Collider& b) const;
    // Ends unmarked pairs, then tells both sides of every pair, in the order pairs began.
    void dispatch();
    // Ends the collider's pairs now, telling both sides unless `tell` is false. Every collider
    // leaving the world passes here, so the table holds no collider that is gone.
    void end_all_of(const Collider& c, bool tell = true);
    std::size_t size() const { return pairs_.size(); }

  private:
    enum class Kind { begin, stay, end };
    struct Pair {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
        bool fresh;
        std::uint32_t stamp;
        b2Contact* contact;
        // Which sides heard the begin; only they hear the end.
        bool told_a = false, told_b = false;
    };
    struct Records {
        Contact for_a, for_b;
    };
    struct Event {
        Kind kind;
        std::uint64_t key;
        bool trigger;
        Collider* a;  // nulled when the collider leaves the world during delivery
        Collider* b;
        bool told_a, told_b;
        std::size_t at;  // where the pair was when the event was made
        // A solid pair's records, made from the snapshot when first handed to a handler.
        ContactSnapshot snapshot;
        std::optional<Records> records;
        // Every other member is set as the event is added; nothing is cleared in vain.
        Event() {}
    };

    static std::uint64_t key_of(const Collider& a, const Collider& b);
    void add_event(std::vector<Event>& events, const Pair& p, Kind kind) const;
    // Both return whether pairs moved, so the index is rebuilt once for the two.
    bool remove_unmarked(std::vector<Event>& exits);
    void deliver(std::vector<Event>& events);
    static void make_records(Event& e);
    void notify(Event& e, bool side_a);
    bool still_touching(const Event& e);
    std::size_t position_of(const Pair& p) const;
    Pair* pair_of(const Event& e);
    void note_told(const Event& e, bool side_a);
    void reindex();
    bool order_fresh_pairs();

    std::vector<Pair> pairs_;
    PairIndex index_;
    std::uint32_t stamp_ = 0;
    std::vector<Event> scratch_;
    std::vector<std::vector<Event>*> delivering_;
    std::vector<std::pair<b2Contact*, Vec2>> impacts_;
};

}  // namespace engine
