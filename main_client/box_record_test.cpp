/*
 * Feeds the parser a record held in a string, with good, foreign, malformed and unfinished lines,
 * then searches the boxes it returns.
 */
#include "main_client/box_record.h"

#include <gtest/gtest.h>

namespace {

TEST(BoxRecord, ReadsBoxLinesAndUndoesTheirEscapes) {
  // Of the six lines only the first and third count; the last has no newline.
  const std::string contents =
      "box\tFATAL ERROR\tCannot find local Main Client!\t65536\t1\n"
      "sound\tchip.wav\n"
      "box\tT\\tab\tline one\\nline two \\\\ done\t0\t1\n"
      "box\ttoo\tfew\n"
      "box\tbad\tstray \\q escape\t0\t1\n"
      "box\tlast\tnot finished";
  const std::vector<BoxLine> boxes = ParseBoxLines(contents);
  // Asserted because the checks below index both boxes.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, "FATAL ERROR");
  EXPECT_EQ(boxes[0].text, "Cannot find local Main Client!");
  EXPECT_EQ(boxes[1].title, "T\tab");
  EXPECT_EQ(boxes[1].text, "line one\nline two \\ done");

  EXPECT_TRUE(AnyBoxContains(boxes, "local Main"));
  EXPECT_TRUE(AnyBoxContains(boxes, "one\nline"));
  EXPECT_FALSE(AnyBoxContains(boxes, "FATAL"));  // titles are not texts
  EXPECT_FALSE(AnyBoxContains(boxes, "not finished"));
}

}  // namespace
