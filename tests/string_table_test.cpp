/*
 * Pins down what callers can observe of StringTable: the slot a key hashes to, the order Walk
 * visits keys in, and what Set, Find and Clear leave behind. WalkKeys turns a walk into a vector
 * so that a whole order is compared at once. The slot numbers explain the later orders, since a
 * walk goes by rising slot and keys that share a slot come newest first. The tests share no table,
 * so they can run in any order.
 */
#include "platform/string_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using plat::StringTable;

std::vector<std::string> WalkKeys(const StringTable<int>& t) {
    std::vector<std::string> keys;
    t.Walk([&](const std::string& key, const int&) { keys.push_back(key); });
    return keys;
}

struct SlotCase {
    const char* key;
    uint32_t slot;
};

class StringTableSlot : public ::testing::TestWithParam<SlotCase> {};

TEST_P(StringTableSlot, HashesUtf16CodeUnits) {
    EXPECT_EQ(StringTable<int>::Slot(GetParam().key), GetParam().slot);
}

// The Fran literal is split because a hex escape takes every hex digit after it, so an "a"
// straight after \xA7 would become part of the escape.
INSTANTIATE_TEST_SUITE_P(Keys, StringTableSlot,
                         ::testing::Values(SlotCase{"English", 112}, SlotCase{"Magyar", 119},
                                           SlotCase{"Deutsch", 472}, SlotCase{"A", 65},
                                           SlotCase{"AB", 65}, SlotCase{"", 0},
                                           SlotCase{"Fran\xC3\xA7" "ais", 381},
                                           // one character outside the basic plane: two units
                                           SlotCase{"\xF0\x9F\x98\x80", 259}),
                         [](const ::testing::TestParamInfo<SlotCase>& info) {
                             // Test names may hold only letters, digits and underscores, so other
                             // bytes are dropped. The index keeps names unique even when no letter
                             // is left: the empty key gives "_5" and the last key "_7".
                             std::string name;
                             for (const char* p = info.param.key; *p != 0; ++p) {
                                 if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) name += *p;
                             }
                             return name + "_" + std::to_string(info.index);
                         });

// Both values reduced modulo 512 give the slots expected above, 119 and 259. The second is over
// 2147483647, so a signed result would come out negative.
TEST(StringTable, FullHashIsUnsigned32Bit) {
    EXPECT_EQ(plat::StringTableHash("Magyar"), 1545447543u);
    EXPECT_EQ(plat::StringTableHash("\xF0\x9F\x98\x80"), 3631420675u);
}

TEST(StringTable, WalksSlotsInOrderWhateverTheInsertOrder) {
    // The slots are 112 for English, 119 for Magyar and 472 for Deutsch, which is neither
    // insertion nor alphabetical order.
    StringTable<int> t;
    t.Set("Deutsch", 1);
    t.Set("Magyar", 2);
    t.Set("English", 3);
    EXPECT_EQ(WalkKeys(t), (std::vector<std::string>{"English", "Magyar", "Deutsch"}));
}

TEST(StringTable, NewestKeyOfASlotWalksFirst) {
    StringTable<int> t;
    t.Set("A", 1);
    t.Set("AB", 2);
    EXPECT_EQ(WalkKeys(t), (std::vector<std::string>{"AB", "A"}));
    StringTable<int> u;
    u.Set("AB", 2);
    u.Set("A", 1);
    EXPECT_EQ(WalkKeys(u), (std::vector<std::string>{"A", "AB"}));
}

TEST(StringTable, UpdateKeepsPlaceAndReplacesValue) {
    StringTable<int> t;
    t.Set("A", 1);
    t.Set("AB", 2);
    t.Set("A", 10);
    EXPECT_EQ(WalkKeys(t), (std::vector<std::string>{"AB", "A"}));
    ASSERT_NE(t.Find("A"), nullptr);
    EXPECT_EQ(*t.Find("A"), 10);
    EXPECT_EQ(t.Size(), 2u);
}

TEST(StringTable, KeysAreComparedWithCase) {
    StringTable<std::string> t;
    t.Set("tMenuSTART", "START");
    EXPECT_TRUE(t.Contains("tMenuSTART"));
    EXPECT_FALSE(t.Contains("tmenustart"));
    EXPECT_EQ(t.Find("tmenustart"), nullptr);
    EXPECT_FALSE(t.Contains("tMenuSTART "));
}

TEST(StringTable, FindGivesAStableWritablePointer) {
    StringTable<std::string> t;
    std::string* p = &t.Set("A", "one");
    // Storage that moved its values while growing would leave p dangling here.
    for (int i = 0; i < 2000; ++i) t.Set("k" + std::to_string(i), "x");
    EXPECT_EQ(t.Find("A"), p);
    *t.Find("A") = "two";
    EXPECT_EQ(*t.Find("A"), "two");
}

TEST(StringTable, ClearEmptiesEverySlot) {
    StringTable<int> t;
    t.Set("English", 1);
    t.Set("A", 2);
    t.Clear();
    EXPECT_EQ(t.Size(), 0u);
    EXPECT_FALSE(t.Contains("English"));
    EXPECT_TRUE(WalkKeys(t).empty());
    t.Set("A", 3);
    EXPECT_EQ(t.Size(), 1u);
}

}  // namespace
