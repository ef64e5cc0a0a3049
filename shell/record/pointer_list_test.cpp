// The pointer list's cursor across appends and removals, and who frees the data.
#include "shell/record/pointer_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int values[5] = {10, 11, 12, 13, 14};

// The data of the list from first to last (the walk moves the cursor).
std::vector<int*> Walk(CCursorList& list) {
  std::vector<int*> out;
  for (list.Rewind(); list.HasCursor(); list.Next())
    out.push_back(static_cast<int*>(list.GetAtCursor()));
  return out;
}

void Fill(CCursorList& list, int count) {
  for (int i = 0; i < count; ++i) ASSERT_EQ(list.Append(&values[i]), 1);
}

TEST(PointerListTest, EmptyListHasNoCursor) {
  CCursorList list;
  EXPECT_EQ(list.Rewind(), 0);
  EXPECT_EQ(list.Next(), 0);
  EXPECT_EQ(list.HasCursor(), 0);
  EXPECT_EQ(list.GetAtCursor(), nullptr);
  EXPECT_EQ(list.RemoveAtCursor(), 0);
  list.DeleteAll();  // nothing to delete
  EXPECT_TRUE(list.IsEmpty());
}

TEST(PointerListTest, AppendPutsTheCursorOnlyIntoAnEmptyList) {
  CCursorList list;
  list.Append(&values[0]);
  EXPECT_EQ(list.GetAtCursor(), &values[0]);
  list.Append(&values[1]);
  EXPECT_EQ(list.GetAtCursor(), &values[0]);  // the cursor stays

  // A walk that ran off the end leaves the cursor none, also after an append.
  EXPECT_EQ(list.Next(), 1);
  EXPECT_EQ(list.Next(), 0);
  EXPECT_EQ(list.HasCursor(), 0);
  list.Append(&values[2]);
  EXPECT_EQ(list.HasCursor(), 0);
  EXPECT_EQ(Walk(list), (std::vector<int*>{&values[0], &values[1], &values[2]}));
}

TEST(PointerListTest, RemoveAtCursorMovesToTheFollowingNode) {
  const struct {
    const char* what;
    int count;
    int at;            // cursor position before the removal
    int* cursorAfter;  // null: none
    std::vector<int*> left;
  } cases[] = {
      {"only node", 1, 0, nullptr, {}},
      {"first node", 3, 0, &values[1], {&values[1], &values[2]}},
      {"middle node", 3, 1, &values[2], {&values[0], &values[2]}},
      {"last node", 3, 2, nullptr, {&values[0], &values[1]}},
  };
  for (const auto& c : cases) {
    CCursorList list;
    Fill(list, c.count);
    list.Rewind();
    for (int i = 0; i < c.at; ++i) list.Next();
    EXPECT_EQ(list.RemoveAtCursor(), 1) << c.what;
    EXPECT_EQ(list.GetAtCursor(), c.cursorAfter) << c.what;
    EXPECT_EQ(Walk(list), c.left) << c.what;
    // Both ends are linked right: appending after the removal lands at the end.
    list.Append(&values[4]);
    std::vector<int*> expected = c.left;
    expected.push_back(&values[4]);
    EXPECT_EQ(Walk(list), expected) << c.what;
  }
}

TEST(PointerListTest, RemoveFindsTheFirstNodeHoldingThePointer) {
  CCursorList list;
  Fill(list, 3);
  list.Append(&values[1]);  // a second node with the same pointer
  EXPECT_EQ(list.Remove(&values[1]), 1);
  EXPECT_EQ(list.GetAtCursor(), &values[2]);
  EXPECT_EQ(Walk(list), (std::vector<int*>{&values[0], &values[2], &values[1]}));

  EXPECT_EQ(list.Remove(&values[4]), 0);
  EXPECT_EQ(list.HasCursor(), 0);
  EXPECT_EQ(Walk(list).size(), 3u);
}

TEST(PointerListTest, RemoveAllLeavesTheDataDeleteAllFreesIt) {
  static int deleted = 0;
  struct Counted {
    ~Counted() { ++deleted; }
  };
  deleted = 0;
  CCursorList list(DeleteListData<Counted>);
  Counted kept;
  list.Append(&kept);
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(deleted, 0);

  list.Append(new Counted);
  list.Append(new Counted);
  list.DeleteAll();
  EXPECT_EQ(deleted, 2);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.HasCursor(), 0);
  // The list is reusable after emptying.
  list.Append(new Counted);
  EXPECT_EQ(list.Rewind(), 1);
  list.DeleteAll();
  EXPECT_EQ(deleted, 3);
}

}  // namespace
