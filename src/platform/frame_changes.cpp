#include "platform/frame_changes.h"

#include <algorithm>
#include <unordered_map>

namespace plat::detail {

namespace {

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

std::int64_t Area(const SDL_Rect& r) { return Empty(r) ? 0 : std::int64_t{r.w} * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return SDL_Rect{x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

bool Meets(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Holds(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Two rectangles are taken as one when that draws few pixels more: each rectangle costs a
// request to the window system and a walk through the draws.
constexpr std::int64_t kMergeSlack = 64 * 64;

bool WorthMerging(const SDL_Rect& a, const SDL_Rect& b) {
    return Area(Union(a, b)) <= Area(a) + Area(b) + kMergeSlack;
}

// Adds r to the set, merged with what it is worth merging with.
void Add(std::vector<SDL_Rect>& set, SDL_Rect r) {
    if (Empty(r)) return;
    for (std::size_t i = 0; i < set.size();) {
        if (WorthMerging(set[i], r)) {
            r = Union(set[i], r);
            set[i] = set.back();
            set.pop_back();
            i = 0;  // the larger rectangle may now be worth merging with one passed over
        } else {
            ++i;
        }
    }
    set.push_back(r);
}

}  // namespace

std::vector<SDL_Rect> ChangedRegions(const std::vector<DrawMark>& before, const std::vector<DrawMark>& now,
                                     const std::function<bool(std::size_t, std::size_t)>& same) {
    const auto matches = [&](std::size_t i, std::size_t j) { return now[i].key == before[j].key && same(i, j); };
    const std::size_t n = now.size(), m = before.size();
    // The common start and end, then in between the draws of now matched in order, each with
    // the first draw of before after the last match that is the same.
    std::size_t head = 0;
    while (head < n && head < m && matches(head, head)) ++head;
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && matches(n - 1 - tail, m - 1 - tail)) ++tail;

    std::vector<SDL_Rect> changed;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> byKey;
    for (std::size_t j = head; j < m - tail; ++j) byKey[before[j].key].push_back(j);
    std::vector<bool> matched(m, false);
    std::size_t next = head;
    for (std::size_t i = head; i < n - tail; ++i) {
        bool found = false;
        if (auto it = byKey.find(now[i].key); it != byKey.end()) {
            const std::vector<std::size_t>& js = it->second;
            for (auto j = std::lower_bound(js.begin(), js.end(), next); j != js.end(); ++j)
                if (same(i, *j)) {
                    matched[*j] = true;
                    next = *j + 1;
                    found = true;
                    break;
                }
        }
        if (!found) Add(changed, now[i].bounds);
    }
    for (std::size_t j = head; j < m - tail; ++j)
        if (!matched[j]) Add(changed, before[j].bounds);

    if (changed.size() > kMostRegions) {
        SDL_Rect all = changed.front();
        for (const SDL_Rect& r : changed) all = Union(all, r);
        changed.assign(1, all);
    }
    // A whole draw that a rectangle takes part of, it takes all of; that may reach others.
    for (bool grew = true; grew;) {
        grew = false;
        for (const DrawMark& d : now) {
            if (!d.whole || Empty(d.bounds)) continue;
            for (SDL_Rect& r : changed)
                if (Meets(r, d.bounds) && !Holds(r, d.bounds)) {
                    r = Union(r, d.bounds);
                    grew = true;
                }
        }
    }
    return changed;
}

std::int64_t RegionArea(const std::vector<SDL_Rect>& rects) {
    std::int64_t area = 0;
    for (const SDL_Rect& r : rects) area += Area(r);
    return area;
}

}  // namespace plat::detail
