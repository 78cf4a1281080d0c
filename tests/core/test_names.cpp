/*
 * Checks the constant name tables, which are indexed by language and then by item number, down to
 * their exact UTF-8 texts. An index outside a table yields the empty C string. It also covers the
 * Latin-1 entity table, the mapping between CSV delimiter characters and their enumeration, and
 * the enumeration text tables that StringIx reads back.
 */
#include <gtest/gtest.h>

#include "base/ZYR_stringl.h"
#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_Graphics.h"

using namespace zyr;

TEST(NameTables, LanguagesAndIndices) {
  struct Case {
    const char *got, *expect;
  } cases[] = {
      {MonthLong[lgGerman][1], "J\xC3\xA4nner"},
      {MonthShort[lgFrench][2], "f\xC3\xA9v"},
      {MonthLong[lgFrench][2], "f\xC3\xA9vrier "}, // the trailing blank belongs to the table
      {MonthLong[lgUnknown][12], "M12"},
      {WeekDayShort[lgEnglish][7], "Sun"},
      {WeekDayLong[lgSpanish][3], "mi\xC3\xA9rcoles"},
      {NumWords[lgUnknown][0], "N00"},
      {NumWords[lgGerman][12], "zw\xC3\xB6lf"},
      {LanguageID[lgGerman][lgFrench], "franz\xC3\xB6sisch"},
      {LanguageID[lgUnknown][lgEnglish], "???"},
      {ISO639_2Char[lgSpanish], "es"},
      {ISO639_3Char[lgGerman], "ger"},
      // outside the tables: the empty text, never a stray read
      {MonthLong[lgGerman][0], ""},
      {MonthLong[lgGerman][13], ""},
      {MonthLong[7][1], ""},
      {WeekDayShort[lgEnglish][8], ""},
  };
  // EXPECT_STREQ compares the texts, not the pointers.
  for (const Case &c : cases)
    EXPECT_STREQ(c.got, c.expect);
}

TEST(NameTables, EntitiesAndDelimiters) {
  // The table is indexed by byte value: 159 is empty and 160 is the first named entry.
  EXPECT_STREQ(HTMLLat1Entities[160], "&nbsp;");
  EXPECT_STREQ(HTMLLat1Entities[215], "&times;");
  EXPECT_STREQ(HTMLLat1Entities[233], "&eacute;");
  EXPECT_STREQ(HTMLLat1Entities[255], "&yuml;");
  EXPECT_STREQ(HTMLLat1Entities[159], "");
  // Every unlisted character, NUL included, maps to csvUnknown, and CSVDelimiters maps the
  // enumeration back to its character.
  EXPECT_EQ(ResolveCSVDelimiter(';'), csvSemicolon);
  EXPECT_EQ(ResolveCSVDelimiter('\t'), csvTab);
  EXPECT_EQ(ResolveCSVDelimiter(':'), csvColon);
  EXPECT_EQ(ResolveCSVDelimiter('a'), csvUnknown);
  EXPECT_EQ(ResolveCSVDelimiter('\0'), csvUnknown);
  EXPECT_EQ(CSVDelimiters[csvComma], ',');
}

TEST(NameTables, EnumerationTextsMatchThePlatformTypes) {
  // Each text table is indexed directly by the platform enumeration value.
  EXPECT_STREQ(xmlAlignment[taCenter], "taCenter");
  EXPECT_STREQ(xmlAlignment[taRightJustify], "taRightJustify");
  EXPECT_STREQ(xmlFontStyle[fsStrikeOut], "fsStrikeOut");
  EXPECT_STREQ(xmlFontStyle[fsBold], "fsBold");
  // Readers map a text back with an exact, case-sensitive lookup.
  EXPECT_EQ(StringIx("fsItalic", xmlFontStyle), 2);
  // A match is 1-based, so 0 means not found, and a case difference alone gives 0.
  EXPECT_EQ(StringIx("fsitalic", xmlFontStyle), 0);
  // xmlVarKind follows the same 1-based rule: "bool" sits at Bool + 1.
  EXPECT_EQ(StringIx("bool", xmlVarKind), int(Bool) + 1);
}
