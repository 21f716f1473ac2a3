/*
 * Searches for the cheapest way to slide a level's pieces into its molecule, and replays move
 * lists to check them. SolveLevel turns the level into a Problem with distance tables, then runs a
 * best-first search (A*) whose states are the sorted squares of the pieces, kept in a StateStore.
 * The search takes states in order of cost so far plus a lower bound on the rest, and the parent
 * links of the goal state are walked back to give the moves. One search serves both orders, since
 * only the fixed cost added per slide differs. The replay works on the level directly and shares
 * only the board rules with the search.
 */
#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>

#include "puzzle/board_rules.h"

namespace ziblet::tools {

namespace {

constexpr Direction kDirections[4] = {Direction::Left, Direction::Right, Direction::Up,
                                      Direction::Down};
// Marks a grid square without a piece. The grid holds slot numbers, which are at most 126, so no
// slot can be taken for it.
constexpr uint8_t kEmpty = 0xFF;
constexpr uint32_t kNoFit = 0xFFFFFFFF;  // bound of a state from which the molecule fits nowhere
constexpr int kUnreachable = 1 << 24;    // a target square no piece of its code can reach
// The cost of a slide in the slides-first search: more than the squares of any solution, so
// that a solution with fewer slides always costs less.
constexpr uint32_t kSlideCost = 1024;
// The sharing is found by trying every order, which takes up to 24 sums for four pieces at each
// placement. One more piece would make it 120.
constexpr int kMatchedGroup = 4;  // pieces of one code shared out exactly among their squares

Direction DirectionOf(char letter) {
    switch (letter) {
        case 'L': return Direction::Left;
        case 'R': return Direction::Right;
        case 'U': return Direction::Up;
        case 'D': return Direction::Down;
        default: return Direction::Idle;
    }
}

// The level turned into small numbers: squares as y * width + x, codes as indices.
struct Problem {
    int width = 0, height = 0;
    std::vector<uint8_t> wall;
    std::vector<std::string> codes;          // code index -> text
    std::vector<int> pieceCode;              // per piece of the level
    // A state has one slot per piece, with pieces of one code side by side. With two pieces of
    // code 0 and three of code 1, the starts are 0 and 2, the sizes 2 and 3, and slots is 5.
    std::vector<int> groupStart, groupSize;  // slots of each code in a state, in code order
    int slots = 0;
    std::vector<TargetOffset<int>> target;
    // Anchor squares where every target square is floor, and per placement the target squares.
    std::vector<std::vector<int>> placements;
    std::vector<int> entryCode;  // code of each target entry
    std::vector<std::vector<int>> entriesOf;  // target entries of each code
    // Fewest squares between two squares over floor, walls only (pieces can stop anywhere).
    std::vector<uint16_t> distance;
    // Fewest straight runs over floor between two squares: the fewest slides that take a
    // piece from one to the other, whatever stops it.
    std::vector<uint8_t> runs;

    int X(int cell) const { return cell % width; }
    int Y(int cell) const { return cell / width; }
};

// Checks the level and fills p, or returns false with the reason in error and p partly filled. The
// tables depend on the walls alone and not on where the pieces stand, so they hold for every state
// of the search.
bool BuildProblem(const LevelSource& level, Problem& p, std::string& error) {
    p.width = level.width;
    p.height = level.height;
    // States keep a square in one byte, and with 255 squares the highest number is 254.
    if (p.width <= 0 || p.height <= 0 || p.width * p.height > 255) {
        error = "the board must have at most 255 squares";
        return false;
    }
    // The upper limit keeps slot numbers clear of kEmpty and within the 128 atoms that IsGoal has
    // room for.
    if (level.pieces.empty() || level.pieces.size() > 127) {
        error = "a level needs 1 to 127 pieces";
        return false;
    }
    p.wall.assign(p.width * p.height, 0);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.wall[y * p.width + x] = level.IsWall(x, y) ? 1 : 0;
    std::map<std::string, int> index;
    // Numbers the codes in order of first appearance, pieces before target atoms. A code that only
    // the target uses also gets a number, with a group size of 0, and the count check further down
    // turns it away.
    auto codeOf = [&](const std::string& code) {
        auto it = index.find(code);
        if (it != index.end()) return it->second;
        int id = static_cast<int>(p.codes.size());
        index[code] = id;
        p.codes.push_back(code);
        return id;
    };
    std::vector<uint8_t> taken(p.width * p.height, 0);
    for (const LevelPiece& piece : level.pieces) {
        if (!IsOnMap(p.width, p.height, piece.col, piece.row) ||
            p.wall[piece.row * p.width + piece.col]) {
            error = "line " + std::to_string(piece.line) + ": the piece is not on a floor square";
            return false;
        }
        if (taken[piece.row * p.width + piece.col]++) {
            error = "line " + std::to_string(piece.line) + ": two pieces on one square";
            return false;
        }
        p.pieceCode.push_back(codeOf(piece.code));
    }
    for (const LevelTargetAtom& t : level.target) {
        p.target.push_back({codeOf(t.code), t.dcol, t.drow});
        p.entryCode.push_back(p.target.back().code);
    }
    if (p.target.size() != level.pieces.size()) {
        error = "the target has " + std::to_string(p.target.size()) + " atoms for " +
                std::to_string(level.pieces.size()) + " pieces";
        return false;
    }
    // Sized only now because the target loop may still have added codes.
    p.entriesOf.assign(p.codes.size(), {});
    for (size_t k = 0; k < p.entryCode.size(); ++k) p.entriesOf[p.entryCode[k]].push_back(int(k));
    p.groupSize.assign(p.codes.size(), 0);
    for (int c : p.pieceCode) ++p.groupSize[c];
    p.groupStart.assign(p.codes.size(), 0);
    for (size_t c = 1; c < p.codes.size(); ++c)
        p.groupStart[c] = p.groupStart[c - 1] + p.groupSize[c - 1];
    p.slots = static_cast<int>(level.pieces.size());
    // Looking at the target's codes is enough. The totals are equal by now, so a piece whose code
    // the target lacks leaves some target code with too few pieces. After this check each code has
    // as many entries as pieces, which CodeSum relies on when it pairs them.
    for (int c : p.entryCode) {
        int need = 0;
        for (int e : p.entryCode) need += e == c;
        if (need != p.groupSize[c]) {
            error = "the pieces do not match the target's atoms ('" + p.codes[c] + "')";
            return false;
        }
    }
    // Offsets of every entry from the anchor, as the molecule test counts them.
    for (int ay = 0; ay < p.height; ++ay) {
        for (int ax = 0; ax < p.width; ++ax) {
            std::vector<int> cells;
            bool fits = true;
            for (size_t k = 0; k < p.target.size() && fits; ++k) {
                // The first entry is the anchor itself, so its own offset is taken as zero
                // whatever the level gives.
                int x = ax + (k == 0 ? 0 : p.target[k].dx), y = ay + (k == 0 ? 0 : p.target[k].dy);
                fits = IsOnMap(p.width, p.height, x, y) && !p.wall[y * p.width + x];
                cells.push_back(y * p.width + x);
            }
            // The cells stay in the order of the target's entries, since entriesOf indexes them.
            // If nothing fits anywhere, placements stays empty and the bound of the start state is
            // kNoFit, which ends the search at once.
            if (fits) p.placements.push_back(cells);
        }
    }
    const int n = p.width * p.height;
    // 0xFF stands for unreachable. A real count cannot get there, because a shortest chain visits
    // no square twice and so has at most 254 runs on 255 squares.
    p.runs.assign(size_t(n) * n, 0xFF);
    for (int from = 0; from < n; ++from) {
        if (p.wall[from]) continue;
        uint8_t* d = &p.runs[size_t(from) * n];
        std::vector<int> queue = {from};
        d[from] = 0;
        // Breadth first: squares join the queue in order of their run count, so the first count a
        // square gets is its lowest.
        for (size_t q = 0; q < queue.size(); ++q) {
            const int c = queue[q];
            for (Direction dir : kDirections) {
                for (int x = p.X(c) + DirectionDx(dir), y = p.Y(c) + DirectionDy(dir);
                     IsOnMap(p.width, p.height, x, y) && !p.wall[y * p.width + x];
                     x += DirectionDx(dir), y += DirectionDy(dir)) {
                    const int nc = y * p.width + x;
                    // A square already counted does not end the run, since squares beyond it may
                    // still be new. Only a wall or the edge of the map stops it.
                    if (d[nc] != 0xFF) continue;
                    d[nc] = static_cast<uint8_t>(d[c] + 1);
                    queue.push_back(nc);
                }
            }
        }
    }
    p.distance.assign(size_t(n) * n, 0xFFFF);
    for (int from = 0; from < n; ++from) {
        if (p.wall[from]) continue;
        uint16_t* d = &p.distance[size_t(from) * n];
        std::vector<int> queue = {from};
        d[from] = 0;
        for (size_t q = 0; q < queue.size(); ++q) {
            const int c = queue[q], x = p.X(c), y = p.Y(c);
            for (Direction dir : kDirections) {
                const int nx = x + DirectionDx(dir), ny = y + DirectionDy(dir);
                if (!IsOnMap(p.width, p.height, nx, ny)) continue;
                const int nc = ny * p.width + nx;
                if (p.wall[nc] || d[nc] != 0xFFFF) continue;
                d[nc] = static_cast<uint16_t>(d[c] + 1);
                queue.push_back(nc);
            }
        }
    }
    return true;
}

// All states found so far: their slots side by side, with cost, bound and the state they were
// reached from.
class StateStore {
public:
    explicit StateStore(int slots) : slots_(slots) { table_.assign(1 << 16, kFree); }

    static constexpr uint32_t kNone = 0xFFFFFFFF;

    size_t Size() const { return g_.size(); }
    // The pointer leads into data_, which moves when it grows, so it must not be used after a Find
    // that may add a state. The references from Parent, G and H have the same limit.
    const uint8_t* State(uint32_t i) const { return &data_[size_t(i) * slots_]; }
    uint32_t& Parent(uint32_t i) { return parent_[i]; }
    uint32_t& G(uint32_t i) { return g_[i]; }
    uint32_t& H(uint32_t i) { return h_[i]; }

    // The index of the state, adding it when new (isNew tells).
    uint32_t Find(const uint8_t* s, bool& isNew) {
        // Keeps the table at most half full, so the probing below is sure to meet a free place and
        // end. It has to come before the mask is taken, as growing changes it.
        if (g_.size() * 2 >= table_.size()) Grow();
        const size_t mask = table_.size() - 1;
        const uint64_t h = Hash(s);
        const uint64_t tag = h >> 32;
        size_t at = h & mask;
        while (table_[at] != kFree) {
            const uint32_t i = static_cast<uint32_t>(table_[at]);
            // The tag is the upper half of the hash and the place comes from the lower bits, so
            // most states that merely share a place are passed over without reading their bytes.
            // Equal tags still need the full comparison.
            if ((table_[at] >> 32) == tag && std::memcmp(State(i), s, slots_) == 0) {
                isNew = false;
                return i;
            }
            at = (at + 1) & mask;
        }
        const uint32_t i = static_cast<uint32_t>(g_.size());
        table_[at] = (tag << 32) | i;
        data_.insert(data_.end(), s, s + slots_);
        g_.push_back(0);
        h_.push_back(0);
        parent_.push_back(kNone);
        isNew = true;
        return i;
    }

private:
    // A used place holds the tag above a state index, so it could equal this value only at index
    // 0xFFFFFFFF, which is also kNone.
    static constexpr uint64_t kFree = ~uint64_t(0);

    // Takes the slots eight at a time and the last 0 to 7 in a word padded with zeros. The padding
    // cannot mix up two states, since all in one store have the same length.
    uint64_t Hash(const uint8_t* s) const {
        uint64_t h = 0x9E3779B97F4A7C15ull;
        int i = 0;
        for (; i + 8 <= slots_; i += 8) {
            uint64_t w;
            std::memcpy(&w, s + i, 8);
            h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 31;
        }
        uint64_t w = 0;
        std::memcpy(&w, s + i, slots_ - i);
        h = (h ^ w) * 0x94D049BB133111EBull;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 32);
    }
    void Grow() {
        std::vector<uint64_t> bigger(table_.size() * 2, kFree);
        const size_t mask = bigger.size() - 1;
        // The old places hold only the tag and the index, not the lower hash bits, so each hash is
        // worked out again from the state. The states are all different, so finding a free place
        // is enough. Indices do not change, which keeps the parent links valid.
        for (uint32_t i = 0; i < g_.size(); ++i) {
            const uint64_t h = Hash(State(i));
            size_t at = h & mask;
            while (bigger[at] != kFree) at = (at + 1) & mask;
            bigger[at] = ((h >> 32) << 32) | i;
        }
        table_.swap(bigger);
    }

    int slots_;
    // Holds slots_ bytes per state, in index order.
    std::vector<uint8_t> data_;
    std::vector<uint32_t> g_, h_;
    std::vector<uint32_t> parent_;
    std::vector<uint64_t> table_;
};

// A slide costs its squares, plus slideCost: 0 for the fewest steps, kSlideCost for the fewest
// slides and, among those, the fewest steps.
class Search {
public:
    Search(const Problem& p, const SolveLimits& limits, uint32_t slideCost)
        : p_(p), limits_(limits), slideCost_(slideCost) {}

    uint32_t SlideCost() const { return slideCost_; }

    // weight 1: shortest; above 1: faster, without the guarantee.
    SolveOutcome Run(const std::vector<uint8_t>& start, int weight, uint32_t& goal,
                     StateStore& store, double& seconds) {
        auto begin = std::chrono::steady_clock::now();
        // One bucket per exact value of cost plus weighted bound, used as a stack. Costs are small
        // whole numbers, so this does the work of a priority queue.
        std::vector<std::vector<uint32_t>> buckets;
        auto push = [&](uint32_t i) {
            size_t f = store.G(i) + size_t(weight) * store.H(i);
            if (f >= buckets.size()) buckets.resize(f + 1);
            buckets[f].push_back(i);
            // The value can fall below the cursor. In a group of more than four, one piece may be
            // the nearest for several squares, so sliding it towards them can lower the bound by
            // more than the slide costs.
            if (f < cursor_) cursor_ = f;
        };
        bool isNew = false;
        uint32_t first = store.Find(start.data(), isNew);
        store.G(first) = 0;
        store.H(first) = Bound(start.data());
        if (store.H(first) == kNoFit) {
            seconds = Elapsed(begin);
            return SolveOutcome::Unsolvable;
        }
        cursor_ = 0;
        push(first);
        std::vector<uint8_t> grid(p_.width * p_.height, kEmpty);
        std::vector<uint8_t> next(p_.slots);
        size_t expanded = 0;
        while (true) {
            while (cursor_ < buckets.size() && buckets[cursor_].empty()) ++cursor_;
            if (cursor_ >= buckets.size()) break;
            uint32_t i = buckets[cursor_].back();
            buckets[cursor_].pop_back();
            // A state found again at a lower cost is pushed again and its old entry stays where it
            // was. That entry no longer matches the value worked out from the current cost, which
            // is how it is recognised.
            if (store.G(i) + size_t(weight) * store.H(i) != cursor_) continue;  // stale entry
            if (closedAt_.size() <= i) closedAt_.resize(store.Size() + 1024, kNoFit);
            // Expands a state again only if it has become cheaper since the last time. That is
            // needed because the bound may drop faster than the cost rises, so the first expansion
            // need not be at the lowest cost.
            if (closedAt_[i] <= store.G(i)) continue;
            closedAt_[i] = store.G(i);
            // Copied out because Find below may move the store's bytes while the neighbours are
            // still being made.
            std::memcpy(next.data(), store.State(i), p_.slots);
            const std::vector<uint8_t> current = next;
            for (int s = 0; s < p_.slots; ++s) grid[current[s]] = static_cast<uint8_t>(s);
            // Tested when a state is taken out and not when it is first reached, since a cheaper
            // way to the goal may still be waiting then. IsGoal reads the grid, so the pieces have
            // to be entered first.
            if (IsGoal(current.data(), grid)) {
                goal = i;
                seconds = Elapsed(begin);
                for (int s = 0; s < p_.slots; ++s) grid[current[s]] = kEmpty;
                return SolveOutcome::Shortest;
            }
            const uint32_t g = store.G(i);
            // Must run before the slides below, as BoundAfterMove takes the sums of this state
            // from it.
            Partials(current.data());
            for (int s = 0; s < p_.slots; ++s) {
                const int x = p_.X(current[s]), y = p_.Y(current[s]);
                for (Direction d : kDirections) {
                    int n = SlideDistance(p_.width, p_.height, x, y, d, [&](int cx, int cy) {
                        int c = cy * p_.width + cx;
                        return !p_.wall[c] && grid[c] == kEmpty;
                    });
                    if (n == 0) continue;
                    int to = (y + DirectionDy(d) * n) * p_.width + x + DirectionDx(d) * n;
                    next = current;
                    next[s] = static_cast<uint8_t>(to);
                    // Pieces of one code are interchangeable, so sorting their squares makes
                    // arrangements that differ only by a swap one state. The moved piece may end
                    // in another slot of its group, but s still names the right code for
                    // BoundAfterMove.
                    SortGroupOf(next.data(), s);
                    uint32_t j = store.Find(next.data(), isNew);
                    const uint32_t ng = g + slideCost_ + uint32_t(n);
                    // The bound depends on the squares alone and is worked out once, when the
                    // state is new. The cost of a new state is still 0 here, so only known states
                    // may be compared with ng.
                    if (isNew) store.H(j) = BoundAfterMove(next.data(), s);
                    else if (store.G(j) <= ng) continue;
                    // A state without a fit stays in the store at cost 0, so later ways to it stop
                    // at the comparison above and its bound is not worked out again.
                    if (store.H(j) == kNoFit) continue;
                    store.G(j) = ng;
                    store.Parent(j) = i;
                    push(j);
                }
            }
            for (int s = 0; s < p_.slots; ++s) grid[current[s]] = kEmpty;
            // The clock and the count are looked at once in 1024 expansions, so the store can grow
            // somewhat past maxStates before the search stops.
            if ((++expanded & 1023) == 0) {
                if (store.Size() > limits_.maxStates || Elapsed(begin) > limits_.maxSeconds) {
                    seconds = Elapsed(begin);
                    return SolveOutcome::LimitReached;
                }
            }
        }
        // Every reachable state that still had a fit has been expanded by now, so no solution
        // exists.
        seconds = Elapsed(begin);
        return SolveOutcome::Unsolvable;
    }

private:
    static double Elapsed(std::chrono::steady_clock::time_point begin) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }

    void SortGroupOf(uint8_t* s, int slot) const {
        int c = 0;
        while (p_.groupStart[c] + p_.groupSize[c] <= slot) ++c;
        std::sort(s + p_.groupStart[c], s + p_.groupStart[c] + p_.groupSize[c]);
    }

    // The atoms are listed by slot, so the slot number found in the grid is also the index of the
    // atom on that square.
    bool IsGoal(const uint8_t* s, const std::vector<uint8_t>& grid) const {
        PlacedAtom<int> atoms[128];
        for (size_t c = 0; c < p_.codes.size(); ++c)
            for (int k = 0; k < p_.groupSize[c]; ++k) {
                int slot = p_.groupStart[c] + k;
                atoms[slot] = {static_cast<int>(c), p_.X(s[slot]), p_.Y(s[slot])};
            }
        return MoleculeComplete(p_.width, p_.height, atoms, p_.slots, p_.target.data(),
                                static_cast<int>(p_.target.size()), [&](int x, int y) {
                                    uint8_t at = grid[y * p_.width + x];
                                    return at == kEmpty ? -1 : int(at);
                                });
    }

    // The bound of one code's entries at one placement: each target square needs a piece of its
    // code of its own, which travels at least the floor distance, in at least the straight runs,
    // to it. Small groups take the best way of sharing the squares out among their pieces;
    // larger ones let every square take its nearest piece.
    int CodeSum(const uint8_t* s, int placement, int c) const {
        const std::vector<int>& cells = p_.placements[placement];
        const std::vector<int>& entries = p_.entriesOf[c];
        const size_t n = p_.wall.size();
        const int q0 = p_.groupStart[c], g = p_.groupSize[c];
        // Rows are the target squares and columns the pieces, filled in only for groups small
        // enough to be shared out.
        int cost[kMatchedGroup][kMatchedGroup];
        int sum = 0;
        for (int e = 0; e < g; ++e) {
            // Read from the target square towards the piece, although the piece travels the other
            // way. Both tables are symmetric, because walls block both directions alike and a run
            // can be taken backwards.
            const uint16_t* to = &p_.distance[size_t(cells[entries[e]]) * n];
            const uint8_t* runs = &p_.runs[size_t(cells[entries[e]]) * n];
            int nearest = kUnreachable;
            for (int q = 0; q < g; ++q) {
                const int d = to[s[q0 + q]];
                // With a slide cost of 1024, a piece 5 squares and 2 runs away costs 5 + 2048 =
                // 2053. Squares and runs are each the fewest, though perhaps on different routes,
                // so the sum is never too high.
                const int c1 = d == 0xFFFF ? kUnreachable
                                           : d + int(slideCost_) * runs[s[q0 + q]];
                nearest = std::min(nearest, c1);
                if (g <= kMatchedGroup) cost[e][q] = c1;
            }
            if (nearest >= kUnreachable) return kUnreachable;
            sum += nearest;
        }
        // The sum of nearest pieces may use one piece twice, which makes it lower but still a
        // valid bound. With costs 1 and 5 for one square and 1 and 6 for the other it gives 2,
        // while sharing them out gives the smaller of 1 + 6 and 5 + 1, which is 6.
        if (g <= 1 || g > kMatchedGroup) return sum;
        int order[kMatchedGroup];
        // The order has to start ascending, or next_permutation would end before it had gone
        // through all of them.
        for (int q = 0; q < g; ++q) order[q] = q;
        int best = kUnreachable;
        do {
            int t = 0;
            // Stops adding once t reaches best. Such a t cannot lower best, so the cut sum does no
            // harm.
            for (int e = 0; e < g && t < best; ++e) t += cost[e][order[e]];
            best = std::min(best, t);
        } while (std::next_permutation(order, order + g));
        return best;
    }

    // Per placement and code, the sums of the state being expanded, so that a move of one
    // piece only recomputes its own code.
    void Partials(const uint8_t* s) {
        const size_t codes = p_.codes.size();
        partial_.resize(p_.placements.size() * codes);
        total_.resize(p_.placements.size());
        for (size_t pl = 0; pl < p_.placements.size(); ++pl) {
            int t = 0;
            for (size_t c = 0; c < codes; ++c) {
                partial_[pl * codes + c] = CodeSum(s, int(pl), int(c));
                // Not capped at kUnreachable, so that BoundAfterMove can subtract one code again.
                // Even 127 codes at that mark add up to 2130706432, which still fits an int.
                t += partial_[pl * codes + c];
            }
            total_[pl] = t;
        }
    }

    // Takes the state after the move, while total_ and partial_ must still be those of the state
    // it came from. The other codes kept their squares, so their sums can be reused.
    uint32_t BoundAfterMove(const uint8_t* s, int slot) const {
        int c = 0;
        while (p_.groupStart[c] + p_.groupSize[c] <= slot) ++c;
        const size_t codes = p_.codes.size();
        int best = kUnreachable;
        for (size_t pl = 0; pl < p_.placements.size(); ++pl) {
            const int rest = total_[pl] - partial_[pl * codes + c];
            // Also skips placements where another code is unreachable, since best starts at
            // kUnreachable and the move cannot mend that.
            if (rest >= best) continue;
            best = std::min(best, rest + CodeSum(s, int(pl), c));
        }
        return best >= kUnreachable ? kNoFit : uint32_t(best);
    }

    // The least the rest of the solution costs: the best over every place where the molecule
    // fits of its codes' bounds.
    uint32_t Bound(const uint8_t* s) const {
        int best = kUnreachable;
        for (size_t pl = 0; pl < p_.placements.size(); ++pl) {
            int sum = 0;
            // Leaving the loop once sum reaches best is harmless, as this placement can no longer
            // lower it.
            for (size_t c = 0; c < p_.codes.size() && sum < best; ++c)
                sum += CodeSum(s, int(pl), int(c));
            best = std::min(best, sum);
        }
        return best >= kUnreachable ? kNoFit : uint32_t(best);
    }

    const Problem& p_;
    const SolveLimits& limits_;
    const uint32_t slideCost_;
    size_t cursor_ = 0;
    // The cost at which each state was last expanded, or kNoFit if it has not been. It is indexed
    // like the store and Run does not clear it, so a Search is good for one Run.
    std::vector<uint32_t> closedAt_;
    // Partial sums by placement * codes + code, and their total for each placement.
    std::vector<int> partial_, total_;
};

// Sorts each group as SortGroupOf does after a slide. Without that, the start could be stored a
// second time under another order of the same squares.
std::vector<uint8_t> StartState(const LevelSource& level, const Problem& p) {
    std::vector<uint8_t> s(p.slots);
    std::vector<int> fill(p.codes.size(), 0);
    for (size_t i = 0; i < level.pieces.size(); ++i) {
        int c = p.pieceCode[i];
        s[p.groupStart[c] + fill[c]++] =
            static_cast<uint8_t>(level.pieces[i].row * p.width + level.pieces[i].col);
    }
    for (size_t c = 0; c < p.codes.size(); ++c)
        std::sort(s.begin() + p.groupStart[c], s.begin() + p.groupStart[c] + p.groupSize[c]);
    return s;
}

// The moves between consecutive states, named by the level's own piece numbers.
std::vector<LevelMove> MovesOf(const LevelSource& level, const Problem& p,
                               const std::vector<std::vector<uint8_t>>& path) {
    // The square of each piece in the level's numbering, kept up to date move by move. The states
    // cannot tell, since sorting has mixed the pieces of one code.
    std::vector<int> at;
    for (const LevelPiece& piece : level.pieces) at.push_back(piece.row * p.width + piece.col);
    std::vector<LevelMove> moves;
    for (size_t k = 1; k < path.size(); ++k) {
        const std::vector<uint8_t>& a = path[k - 1];
        const std::vector<uint8_t>& b = path[k];
        int from = -1, to = -1;
        for (size_t c = 0; c < p.codes.size() && from < 0; ++c) {
            auto a0 = a.begin() + p.groupStart[c], a1 = a0 + p.groupSize[c];
            auto b0 = b.begin() + p.groupStart[c], b1 = b0 + p.groupSize[c];
            // One slide changes the squares of a single code, so the first group that differs is
            // the one that moved.
            if (std::equal(a0, a1, b0)) continue;
            // The square that vanished is where the piece left and the new one is where it
            // stopped. On a board 6 wide, {12, 20} becoming {12, 14} means 20 to 14, both in
            // column 2 and from row 3 to row 2, so the letter is 'U'.
            for (auto it = a0; it != a1; ++it)
                if (std::find(b0, b1, *it) == b1) from = *it;
            for (auto it = b0; it != b1; ++it)
                if (std::find(a0, a1, *it) == a1) to = *it;
        }
        int piece = static_cast<int>(std::find(at.begin(), at.end(), from) - at.begin());
        LevelMove m;
        m.piece = piece;
        if (p.Y(to) == p.Y(from)) m.dir = p.X(to) < p.X(from) ? 'L' : 'R';
        else m.dir = p.Y(to) < p.Y(from) ? 'U' : 'D';
        at[piece] = to;
        moves.push_back(m);
    }
    return moves;
}

}  // namespace

// A level that BuildProblem turns down comes back with only the error filled in. A level complete
// at the start gives no moves, 0 slides and 0 steps.
SolveResult SolveLevel(const LevelSource& level, const SolveLimits& limits, SolveOrder order) {
    SolveResult result;
    Problem p;
    if (!BuildProblem(level, p, result.error)) return result;
    std::vector<uint8_t> start = StartState(level, p);
    // First the shortest; when the limits stop it, a weighted search for some solution.
    for (int weight : {1, 3}) {
        // Each weight gets a new store and a new search, since costs and closed states of the
        // first run would hold back the second. Each run also has the full limits to itself.
        StateStore store(p.slots);
        Search search(p, limits, order == SolveOrder::FewestSlides ? kSlideCost : 0);
        uint32_t goal = StateStore::kNone;
        double seconds = 0;
        SolveOutcome outcome = search.Run(start, weight, goal, store, seconds);
        result.seconds += seconds;
        // The larger of the two runs and not their sum, because the first store is gone before the
        // second is made.
        result.states = std::max(result.states, store.Size());
        if (outcome == SolveOutcome::Unsolvable && weight == 1) {
            result.outcome = outcome;
            return result;
        }
        if (outcome == SolveOutcome::Shortest) {
            std::vector<std::vector<uint8_t>> path;
            // The start state has no parent, which ends the walk. It is the last one added, hence
            // the reversal.
            for (uint32_t i = goal; i != StateStore::kNone; i = store.Parent(i))
                path.emplace_back(store.State(i), store.State(i) + p.slots);
            std::reverse(path.begin(), path.end());
            result.moves = MovesOf(level, p, path);
            result.slides = static_cast<int>(result.moves.size());
            // Takes the slide costs out again. A goal at cost 23581 after 23 slides leaves 23581 -
            // 23552 = 29 steps. With a slide cost of 0 the cost is the steps already.
            result.steps = static_cast<int>(store.G(goal) - search.SlideCost() * result.slides);
            result.outcome = weight == 1 ? SolveOutcome::Shortest : SolveOutcome::Found;
            // A solution of fewer slides would cost less only if it slid kSlideCost squares or
            // more, which no such solution can on a board this small: proven unless it can.
            const int longestSlide = std::max(p.width, p.height);
            // On a board of 17 by 15, 61 slides give 60 * 17 = 1020 and count as proven, while 62
            // give 1037 and are reported as Found.
            if (search.SlideCost() > 0 && (result.slides - 1) * longestSlide >= int(kSlideCost))
                result.outcome = SolveOutcome::Found;
            return result;
        }
    }
    result.outcome = SolveOutcome::LimitReached;
    return result;
}

// Plays the moves from the level's start and stops at the first that cannot be made, with the
// reason in why. It sets complete only when it returns true, so check the result first. On a
// failed move, steps holds the squares slid up to there.
bool ReplayMoves(const LevelSource& level, const std::vector<LevelMove>& moves, int& steps,
                 bool& complete, std::string& why) {
    const int w = level.width, h = level.height;
    std::vector<int> grid(size_t(w) * h, -1);
    std::vector<PlacedAtom<std::string>> atoms;
    for (const LevelPiece& piece : level.pieces) {
        if (!IsOnMap(w, h, piece.col, piece.row)) {
            why = "a piece stands outside the map";
            return false;
        }
        // Holds the index of the piece on each square, or -1 for none. MoleculeComplete gets the
        // same index to look up the atom.
        grid[piece.row * w + piece.col] = static_cast<int>(atoms.size());
        atoms.push_back({piece.code, piece.col, piece.row});
    }
    steps = 0;
    for (size_t k = 0; k < moves.size(); ++k) {
        const LevelMove& m = moves[k];
        if (m.piece < 0 || m.piece >= static_cast<int>(atoms.size())) {
            why = "move " + std::to_string(k + 1) + " names no piece";
            return false;
        }
        PlacedAtom<std::string>& a = atoms[m.piece];
        Direction d = DirectionOf(m.dir);
        int n = SlideDistance(w, h, a.x, a.y, d,
                              [&](int x, int y) { return !level.IsWall(x, y) && grid[y * w + x] < 0; });
        // A move that slides nowhere makes the whole list invalid instead of being passed over.
        if (n == 0) {
            why = "move " + std::to_string(k + 1) + " (" + std::to_string(m.piece) + m.dir +
                  ") slides no square";
            return false;
        }
        grid[a.y * w + a.x] = -1;
        a.x += DirectionDx(d) * n;
        a.y += DirectionDy(d) * n;
        grid[a.y * w + a.x] = m.piece;
        steps += n;
    }
    std::vector<TargetOffset<std::string>> target;
    for (const LevelTargetAtom& t : level.target) target.push_back({t.code, t.dcol, t.drow});
    complete = MoleculeComplete(w, h, atoms.data(), static_cast<int>(atoms.size()), target.data(),
                                static_cast<int>(target.size()),
                                [&](int x, int y) { return grid[y * w + x]; });
    return true;
}

bool IsCompleteAtStart(const LevelSource& level) {
    int steps = 0;
    bool complete = false;
    std::string why;
    return ReplayMoves(level, {}, steps, complete, why) && complete;
}

// With 29 and 33 steps it goes by 33: the slack is 4, a tenth rounded up, and the limits are 38,
// 50 and 73. Going by the larger count lets the solution with the fewest slides earn three stars
// too.
void StarLimitsFor(int fewestSteps, int stepsAtFewestSlides, int limits[3]) {
    const int steps = std::max(fewestSteps, stepsAtFewestSlides);
    const int slack = std::max(2, (steps + 9) / 10);
    limits[0] = steps + slack + 1;  // three stars take fewer steps than the limit
    // The minimum gap of 2 matters for short levels. At 3 steps the first limit is 6, but half as
    // much again is only 5, so the limits become 6, 8 and 10 and stay in rising order.
    limits[1] = std::max(limits[0] + 2, (steps * 3 + 1) / 2);
    limits[2] = std::max(limits[1] + 2, (steps * 22 + 5) / 10);
}

}  // namespace ziblet::tools
