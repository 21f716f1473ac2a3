#pragma once
// What the two pack containers share: an entry list read once, at its first use, and walked in
// file order; and how each is opened over its bytes. Not for the game's code.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/byte_source.h"
#include "platform/pack.h"

namespace plat::detail {

// A pack whose entry list is read once, at its first use, and walked in file order.

template <class Entry>
class ListedPack : public Pack {
public:
    void WalkStart() override {
        List();
        walk_ = -1;
    }
    bool WalkNext() override {
        List();
        if (walk_ + 1 >= static_cast<int64_t>(entries_.size())) {
            walk_ = static_cast<int64_t>(entries_.size());
            return false;
        }
        ++walk_;
        return true;
    }
    std::string EntryName() const override { return Current() ? Current()->name : std::string(); }

protected:
    // Fills entries_ in file order.
    virtual void ReadList() = 0;

    void List() {
        if (listed_)
            return;
        listed_ = true;
        ReadList();
    }
    const Entry* Current() const {
        if (walk_ < 0 || walk_ >= static_cast<int64_t>(entries_.size()))
            return nullptr;
        return &entries_[static_cast<size_t>(walk_)];
    }

    std::vector<Entry> entries_;
    int64_t walk_ = -1;

private:
    bool listed_ = false;
};

// Our BriefLZ pack ("2zlp" or the older "1zlp"); none when the bytes are not one.
std::unique_ptr<Pack> OpenBriefLzPack(std::unique_ptr<Source> src);
// A zip archive through libarchive; none when libarchive does not take it.
std::unique_ptr<Pack> OpenZipPack(std::unique_ptr<Source> src);

}  // namespace plat::detail
