// Name tables of the base library: month, weekday and number words per
// language, language names, ISO 639 codes, CSV delimiters and the HTML
// entities of the Latin-1 characters. Texts are UTF-8. Every lookup is
// bounds-checked: an index outside a table gives the empty text.
#pragma once

#include <cstdint>

#include "base/zyrcore_export.h"

namespace zyr {

inline namespace zyrbase_enums {
enum TLanguage : uint8_t;
enum TCSVDelimiters : uint8_t;
} // namespace zyrbase_enums

// One row of names with indices Lo..Hi.
template <int Lo, int Hi> class TNameRow {
public:
  explicit constexpr TNameRow(const char *const *items) : FItems(items) {}
  const char *operator[](int i) const {
    return FItems == nullptr || i < Lo || i > Hi ? "" : FItems[i - Lo];
  }
  static constexpr int Low = Lo, High = Hi;

private:
  const char *const *FItems;
};

// A table of rows indexed by TLanguage (lgUnknown..lgSpanish), each with
// indices Lo..Hi: MonthLong[lgGerman][1] is "Jänner".
template <int Lo, int Hi> class TLanguageTable {
public:
  // Five rows of Hi - Lo + 1 names each.
  using Rows = const char *const *const[5];
  explicit constexpr TLanguageTable(const Rows &rows) : FRows(rows) {}
  TNameRow<Lo, Hi> operator[](int lang) const {
    return TNameRow<Lo, Hi>(lang < 0 || lang > 4 ? nullptr : FRows[lang]);
  }

private:
  const char *const *const *FRows;
};

ZYRCORE_EXPORT extern const TLanguageTable<1, 12> MonthShort;
ZYRCORE_EXPORT extern const TLanguageTable<1, 12> MonthLong;
ZYRCORE_EXPORT extern const TLanguageTable<1, 7> WeekDayShort; // 1 = Monday
ZYRCORE_EXPORT extern const TLanguageTable<1, 7> WeekDayLong;  // 1 = Monday
ZYRCORE_EXPORT extern const TLanguageTable<0, 12> NumWords;
// LanguageID[language of the text][language named].
ZYRCORE_EXPORT extern const TLanguageTable<0, 4> LanguageID;
ZYRCORE_EXPORT extern const TNameRow<0, 4> ISO639_2Char;
ZYRCORE_EXPORT extern const TNameRow<0, 4> ISO639_3Char;

// "&nbsp;" .. "&yuml;" for the character codes 160..255.
ZYRCORE_EXPORT extern const TNameRow<160, 255> HTMLLat1Entities;

// Field delimiter characters by TCSVDelimiters: csvUnknown is the character 0.
ZYRCORE_EXPORT extern const char CSVDelimiters[5];
// The delimiter kind of a character; csvUnknown when it is none of them.
ZYRCORE_EXPORT TCSVDelimiters ResolveCSVDelimiter(char Delim);

} // namespace zyr
