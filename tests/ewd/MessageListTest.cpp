// The warning and memo lists: level order, arrival order within a level, a full list, removal, and
// the posting rule of their owner run over a few updates.
#include "ecam/EcamMessageList.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Records that never move, named by their text.
struct Records {
    std::deque<EcamMessage> all;
    EcamMessage* Make(const std::wstring& text, int32_t level) { return &all.emplace_back(text, level); }
};

std::vector<std::wstring> Texts(const EcamMessageList& list) {
    std::vector<std::wstring> texts;
    for (int i = 0; list.At(i); ++i)
        texts.emplace_back(list.At(i)->GetText());
    return texts;
}

TEST(MessageList, InsertsByLevelAndKeepsArrivalOrderWithinALevel) {
    struct Case {
        const char* name;
        std::vector<std::pair<const wchar_t*, int32_t>> added;
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {"a caution goes after the cautions and before the memos",
         {{L"A", 1}, {L"B", 2}, {L"C", 3}, {L"N", 2}},
         {L"A", L"B", L"N", L"C"}},
        {"an inhibition memo goes before every other memo", {{L"M1", 3}, {L"M2", 3}, {L"T.O INHIBIT", 0}},
         {L"T.O INHIBIT", L"M1", L"M2"}},
        {"a warning goes to the top of cautions", {{L"C1", 2}, {L"C2", 2}, {L"W", 1}}, {L"W", L"C1", L"C2"}},
        {"same level: arrival order", {{L"X", 2}, {L"Y", 2}, {L"Z", 2}}, {L"X", L"Y", L"Z"}},
    };
    for (const Case& c : cases) {
        Records records;
        EcamMessageList list;
        for (auto [text, level] : c.added)
            list.Add(records.Make(text, level));
        EXPECT_EQ(Texts(list), c.expected) << c.name;
        for (const EcamMessage& m : records.all)
            EXPECT_TRUE(m.IsShown()) << c.name;
    }
}

TEST(MessageList, RemovalClosesTheGapAndAlwaysClearsShown) {
    Records records;
    EcamMessageList list;
    EcamMessage* a = records.Make(L"A", 1);
    EcamMessage* b = records.Make(L"B", 2);
    EcamMessage* c = records.Make(L"C", 3);
    EcamMessage* stranger = records.Make(L"S", 2);
    for (EcamMessage* m : {a, b, c})
        list.Add(m);
    list.Remove(b);
    EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"A", L"C"}));
    EXPECT_EQ(list.At(2), nullptr);
    EXPECT_FALSE(b->IsShown());

    stranger->SetShown(1);
    list.Remove(stranger);
    EXPECT_FALSE(stranger->IsShown());
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.At(-1), nullptr);
    EXPECT_EQ(list.At(50), nullptr);
}

TEST(MessageList, AFullListKeepsItsFirstFiftyAndLeavesTheRestToBePostedAgain) {
    Records records;
    EcamMessageList list;
    for (int i = 0; i < EcamMessageList::kCapacity; ++i)
        list.Add(records.Make(L"C" + std::to_wstring(i), 2));
    ASSERT_EQ(list.Count(), 50);

    // Ranks behind every entry: not listed, and not marked shown, so its owner tries again.
    EcamMessage* memo = records.Make(L"MEMO", 3);
    list.Add(memo);
    EXPECT_EQ(list.Count(), 50);
    EXPECT_FALSE(memo->IsShown());

    // Ranks ahead: listed first, and the 50th entry drops out, also left to be posted again.
    EcamMessage* last = list.At(49);
    EcamMessage* warning = records.Make(L"W", 1);
    list.Add(warning);
    EXPECT_EQ(list.At(0), warning);
    EXPECT_TRUE(warning->IsShown());
    EXPECT_EQ(list.At(49)->GetText(), std::wstring(L"C48"));
    EXPECT_FALSE(last->IsShown());

    // Once there is room, the owner's next posting lists them again.
    list.Remove(warning);
    list.Add(last);
    EXPECT_EQ(list.At(49), last);
    EXPECT_TRUE(last->IsShown());
}

// The owner's rule after each of its updates: an active record not shown is added, a shown record
// no longer active is removed.
void Post(EcamMessageList& list, std::deque<EcamMessage>& records) {
    for (EcamMessage& m : records) {
        if (m.IsActive() && !m.IsShown())
            list.Add(&m);
        else if (m.IsShown() && !m.IsActive())
            list.Remove(&m);
    }
}

TEST(MessageList, PostingListsActiveRecordsOnceAndDropsThemWhenInactive) {
    Records records;
    EcamMessageList list;
    EcamMessage* fire = records.Make(L"!ENG 1! FIRE", 1);
    EcamMessage* flicker = records.Make(L"FLICKER", 2);
    EcamMessage* memo = records.Make(L"PARK BRK", 3);

    fire->SetActive(1);
    memo->SetActive(1);
    Post(list, records.all);
    Post(list, records.all);
    EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"!ENG 1! FIRE", L"PARK BRK"}));

    // Active and inactive again between two updates: never listed.
    flicker->SetActive(1);
    flicker->SetActive(0);
    fire->SetActive(0);
    Post(list, records.all);
    EXPECT_EQ(Texts(list), (std::vector<std::wstring>{L"PARK BRK"}));
    EXPECT_FALSE(fire->IsShown());
    EXPECT_FALSE(flicker->IsShown());
}

} // namespace
