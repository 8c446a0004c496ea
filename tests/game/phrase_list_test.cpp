#include "game/files/phrase_list.h"

#include <gtest/gtest.h>

#include <stdexcept>

using game::files::PhraseList;

TEST(PhraseList, LinesCountFromZeroAndKeepTheirBlanks) {
  PhraseList p = PhraseList::parse("Continue\r\nLoading\r\n\r\nBody: \nlast", "PhrEng.txt");
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p.at(0), "Continue");
  EXPECT_EQ(p.at(2), "");
  EXPECT_EQ(p.at(3), "Body: ");
  EXPECT_EQ(p.at(4), "last");
  EXPECT_EQ(PhraseList::parse("a\r\nb\r\n").size(), 2u);  // a final line end adds no line
}

TEST(PhraseList, IndexPastTheEndAndMissingFileAreErrors) {
  PhraseList p = PhraseList::parse("only\r\n", "data/PhrCze.txt");
  try {
    p.at(25);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("List index out of bounds (25)"), std::string::npos);
    EXPECT_NE(m.find("PhrCze.txt"), std::string::npos);
  }
  EXPECT_THROW(PhraseList::read("no/such/PhrEng.txt"), std::runtime_error);
}
