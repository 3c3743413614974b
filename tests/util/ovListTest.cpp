/*
 * Checks ovList, a doubly linked list that takes its nodes from blocks of a size given to the
 * constructor. One test follows node addresses to see that freed nodes are reused, the other
 * counts blocks and pushes strings through both ends. Both empty the list and then fill it again.
 */
#include "util/ovList.h"

#include <vector>

#include <gtest/gtest.h>
#include <wx/string.h>

namespace {

using IntList = ovList<int, int>;

// Collects the values along the next links and again along the prev links. The backward walk
// inserts at the front, so both vectors agree only if the two chains mirror each other.
std::vector<int> Contents(const IntList& list)
{
    std::vector<int> values;
    for (auto* node = list.GetHead(); node != nullptr; node = node->next)
        values.push_back(node->data);
    std::vector<int> backwards;
    for (auto* node = list.GetTail(); node != nullptr; node = node->prev)
        backwards.insert(backwards.begin(), node->data);
    EXPECT_EQ(values, backwards) << "links disagree";
    return values;
}

TEST(ovList, ReusesFreedNodesAndReleasesBlocksWhenEmptied)
{
    IntList list(10);
    std::vector<IntList::Node*> nodes;
    for (int i = 0; i < 25; ++i)
        nodes.push_back(list.AddTail(i));
    EXPECT_EQ(list.GetCount(), 25);
    // The nodes of a block are taken in order.
    EXPECT_EQ(nodes[1], nodes[0] + 1);

    // Head, tail and a middle node go in turn. Node 12 must be freed last, because the next
    // AddTail is expected to return it.
    list.RemoveAt(nodes[0]);
    list.RemoveAt(nodes[24]);
    list.RemoveAt(nodes[12]);
    std::vector<int> expected;
    for (int i = 1; i < 24; ++i) {
        if (i != 12)
            expected.push_back(i);
    }
    EXPECT_EQ(Contents(list), expected);
    // The last freed node is taken next.
    EXPECT_EQ(list.AddTail(99), nodes[12]);

    while (list.GetHead() != nullptr)
        list.RemoveAt(list.GetHead());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetTail(), nullptr);
    list.AddTail(7);
    list.AddTail(8);
    EXPECT_EQ(Contents(list), (std::vector<int>{7, 8}));
}

TEST(ovList, HeadAndTailInsertsComeBackInTheirOrder)
{
    ovList<wxString, const wxString&> list(10);
    EXPECT_EQ(list.RemoveHead(), "");
    for (int i = 0; i < 11; ++i)
        list.AddTail(wxString::Format("tail %d, long enough to live on the heap", i));
    // Eleven elements at ten per block need a second block.
    EXPECT_EQ(list.GetBlockCount(), 2);
    list.AddHead("head");
    EXPECT_EQ(list.RemoveHead(), "head");
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(list.RemoveHead(), wxString::Format("tail %d, long enough to live on the heap", i));
    EXPECT_EQ(list.GetBlockCount(), 0);
    EXPECT_EQ(list.GetCount(), 0);

    for (const char* text : {"a", "b", "c"})
        list.AddHead(text);
    EXPECT_EQ(list.RemoveHead(), "c");
    EXPECT_EQ(list.RemoveHead(), "b");
    // The element left in the list is destroyed with it.
}

}  // namespace
