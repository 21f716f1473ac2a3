#pragma once
// The string-keyed table behind every named table of the game (texts, languages, maps, tiles,
// tile groups). Its hash and walk order are part of the game's behaviour: the language list is
// shown in walk order, so both are kept exactly.

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <utility>

namespace plat {

// Slot of a key: h = h * 65599 + c over the key's UTF-16 code units, unsigned 32-bit, mod 512.
// Keys are UTF-8; a byte that starts no valid sequence counts as U+FFFD.
uint32_t StringTableHash(std::string_view utf8_key);

template <typename V>
class StringTable {
public:
    static constexpr uint32_t kSlots = 512;

    static uint32_t Slot(std::string_view key) { return StringTableHash(key) % kSlots; }

    // Adds the key at the front of its slot, or replaces the value of a key that is there
    // (which keeps its place). Gives the stored value.
    V& Set(std::string_view key, V value) {
        std::list<Entry>& chain = slots_[Slot(key)];
        for (Entry& e : chain) {
            if (e.first == key) {
                e.second = std::move(value);
                return e.second;
            }
        }
        chain.emplace_front(std::string(key), std::move(value));
        ++size_;
        return chain.front().second;
    }

    // The value of the key (compared exactly, with case), or null. Pointers stay valid until
    // the key is removed by Clear.
    V* Find(std::string_view key) {
        for (Entry& e : slots_[Slot(key)]) {
            if (e.first == key) return &e.second;
        }
        return nullptr;
    }
    const V* Find(std::string_view key) const {
        return const_cast<StringTable*>(this)->Find(key);
    }

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t Size() const { return size_; }

    void Clear() {
        for (std::list<Entry>& chain : slots_) chain.clear();
        size_ = 0;
    }

    // Calls fn(key, value) for slots 0 to 511, and within a slot from the newest key to the
    // oldest.
    template <typename Fn>
    void Walk(Fn&& fn) const {
        for (const std::list<Entry>& chain : slots_) {
            for (const Entry& e : chain) fn(e.first, e.second);
        }
    }
    template <typename Fn>
    void Walk(Fn&& fn) {
        for (std::list<Entry>& chain : slots_) {
            for (Entry& e : chain) fn(static_cast<const std::string&>(e.first), e.second);
        }
    }

private:
    using Entry = std::pair<std::string, V>;
    std::array<std::list<Entry>, kSlots> slots_;
    std::size_t size_ = 0;
};

}  // namespace plat
