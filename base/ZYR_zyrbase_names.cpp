/*
 * Fills the name tables that the header declares. Each language table holds five row pointers in
 * the order unknown, English, German, French and Spanish. The unknown row holds placeholder codes
 * such as "M01", and the English row reuses the platform's arrays. The global objects keep only
 * pointers to these namespace-scope arrays, which have static storage duration, so every lookup
 * reads the arrays directly. The CSV delimiter characters and their reverse lookup are kept here
 * too.
 */
#include "base/ZYR_zyrbase_names.h"

#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {

// The English rows are the platform's, so dates formatted there and here
// use the same names.
const char *const kMonthShortUnknown[12] = {"M01", "M02", "M03", "M04", "M05", "M06",
                                            "M07", "M08", "M09", "M10", "M11", "M12"};
// The row's element i - Lo holds index i, so MonthShort[2][3] reads element 2, "Mär".
const char *const kMonthShortGerman[12] = {"Jän", "Feb", "Mär", "Apr", "Mai", "Jun",
                                           "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
const char *const kMonthShortFrench[12] = {"jan", "fév", "mar", "avr", "mai", "juin",
                                           "jul", "aoû", "sep", "oct", "nov", "déc"};
const char *const kMonthShortSpanish[12] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                            "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
const TLanguageTable<1, 12>::Rows kMonthShort = {kMonthShortUnknown, EnglishMonthShort,
                                                 kMonthShortGerman, kMonthShortFrench,
                                                 kMonthShortSpanish};

const char *const kMonthLongGerman[12] = {"Jänner", "Februar",   "März",    "April",
                                          "Mai",    "Juni",      "Juli",    "August",
                                          "September", "Oktober", "November", "Dezember"};
// "février " keeps the trailing blank that the table has always had.
const char *const kMonthLongFrench[12] = {"janvier", "février ", "mars",      "avril",
                                          "mai",     "juin",     "juillet",   "août",
                                          "septembre", "octobre", "novembre", "décembre"};
const char *const kMonthLongSpanish[12] = {"enero", "febrero", "marzo",      "abril",
                                           "mai",   "junio",   "julio",      "agosto",
                                           "septiembre", "octubre", "noviembre", "diciembre"};
// The unknown-language row is the short placeholder row again, so MonthLong[0][5] is "M05", the
// same as MonthShort[0][5].
const TLanguageTable<1, 12>::Rows kMonthLong = {kMonthShortUnknown, EnglishMonthLong,
                                                kMonthLongGerman, kMonthLongFrench,
                                                kMonthLongSpanish};

// Shared by the short and the long weekday tables; with Lo = 1, index 1 is "D01".
const char *const kWeekDayUnknown[7] = {"D01", "D02", "D03", "D04", "D05", "D06", "D07"};
const char *const kWeekDayShortGerman[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
const char *const kWeekDayShortFrench[7] = {"lun", "mar", "mer", "jeu", "ven", "sam", "dim"};
const char *const kWeekDayShortSpanish[7] = {"lun", "mar", "mie", "jue", "vie", "sab", "dom"};
const TLanguageTable<1, 7>::Rows kWeekDayShort = {kWeekDayUnknown, EnglishWeekDayShort,
                                                  kWeekDayShortGerman, kWeekDayShortFrench,
                                                  kWeekDayShortSpanish};

const char *const kWeekDayLongGerman[7] = {"Montag",     "Dienstag", "Mittwoch", "Donnerstag",
                                           "Freitag",    "Samstag",  "Sonntag"};
const char *const kWeekDayLongFrench[7] = {"lundi",    "mardi",  "mercredi", "jeudi",
                                           "vendredi", "samedi", "dimanche"};
const char *const kWeekDayLongSpanish[7] = {"lunes",   "martes", "miércoles", "jueves",
                                            "viernes", "sábado", "domingo"};
const TLanguageTable<1, 7>::Rows kWeekDayLong = {kWeekDayUnknown, EnglishWeekDayLong,
                                                 kWeekDayLongGerman, kWeekDayLongFrench,
                                                 kWeekDayLongSpanish};

// NumWords has Lo = 0, so each row needs 13 columns for 0..12: NumWords[2][5] is element 5 of row
// 2, "fünf".
const char *const kNumWordsRows[5][13] = {
    {"N00", "N01", "N02", "N03", "N04", "N05", "N06", "N07", "N08", "N09", "N10", "N11", "N12"},
    {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
     "eleven", "twelve"},
    {"null", "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun", "zehn",
     "elf", "zwölf"},
    {"zéro", "celui", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix",
     "onze", "douze"},
    {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve", "diez",
     "once", "doce"}};

const char *const kLanguageIDRows[5][5] = {{"???", "???", "???", "???", "???"},
                                       {"???", "English", "German", "French", "Spanish"},
                                       {"???", "englisch", "deutsch", "französisch", "spanisch"},
                                       {"???", "anglais", "allemand", "français", "espagnol"},
                                       {"???", "inglés", "alemán", "francés", "español"}};

// Each row of the two-dimensional array decays to a pointer to its first element, which gives the
// row pointers the table type expects.
const TLanguageTable<0, 12>::Rows kNumWords = {kNumWordsRows[0], kNumWordsRows[1], kNumWordsRows[2],
                                               kNumWordsRows[3], kNumWordsRows[4]};
const TLanguageTable<0, 4>::Rows kLanguageID = {kLanguageIDRows[0], kLanguageIDRows[1],
                                                kLanguageIDRows[2], kLanguageIDRows[3],
                                                kLanguageIDRows[4]};

const char *const kISO2[5] = {"??", "en", "de", "fr", "es"};
// The bibliographic codes of ISO 639-2.
const char *const kISO3[5] = {"???", "eng", "ger", "fre", "spa"};

// Ninety-six entries for the character codes 160..255. The lookup reads element c - 160, so code
// 233 gives element 73, "&eacute;".
const char *const kEntities[96] = {
    "&nbsp;",   "&iexcl;",  "&cent;",   "&pound;",  "&curren;", "&yen;",    "&brvbar;", "&sect;",
    "&uml;",    "&copy;",   "&ordf;",   "&laquo;",  "&not;",    "&shy;",    "&reg;",    "&macr;",
    "&deg;",    "&plusmn;", "&sup2;",   "&sup3;",   "&acute;",  "&micro;",  "&para;",   "&middot;",
    "&cedil;",  "&sup1;",   "&ordm;",   "&raquo;",  "&frac14;", "&frac12;", "&frac34;", "&iquest;",
    "&Agrave;", "&Aacute;", "&Acirc;",  "&Atilde;", "&Auml;",   "&Aring;",  "&AElig;",  "&Ccedil;",
    "&Egrave;", "&Eacute;", "&Ecirc;",  "&Euml;",   "&Igrave;", "&Iacute;", "&Icirc;",  "&Iuml;",
    "&ETH;",    "&Ntilde;", "&Ograve;", "&Oacute;", "&Ocirc;",  "&Otilde;", "&Ouml;",   "&times;",
    "&Oslash;", "&Ugrave;", "&Uacute;", "&Ucirc;",  "&Uuml;",   "&Yacute;", "&THORN;",  "&szlig;",
    "&agrave;", "&aacute;", "&acirc;",  "&atilde;", "&auml;",   "&aring;",  "&aelig;",  "&ccedil;",
    "&egrave;", "&eacute;", "&ecirc;",  "&euml;",   "&igrave;", "&iacute;", "&icirc;",  "&iuml;",
    "&eth;",    "&ntilde;", "&ograve;", "&oacute;", "&ocirc;",  "&otilde;", "&ouml;",   "&divide;",
    "&oslash;", "&ugrave;", "&uacute;", "&ucirc;",  "&uuml;",   "&yacute;", "&thorn;",  "&yuml;"};

} // namespace

// Each wrapper keeps only the address of its row array; no texts are copied.
const TLanguageTable<1, 12> MonthShort(kMonthShort);
const TLanguageTable<1, 12> MonthLong(kMonthLong);
const TLanguageTable<1, 7> WeekDayShort(kWeekDayShort);
const TLanguageTable<1, 7> WeekDayLong(kWeekDayLong);
const TLanguageTable<0, 12> NumWords(kNumWords);
const TLanguageTable<0, 4> LanguageID(kLanguageID);
const TNameRow<0, 4> ISO639_2Char(kISO2);
const TNameRow<0, 4> ISO639_3Char(kISO3);
const TNameRow<160, 255> HTMLLat1Entities(kEntities);

// Indexed by TCSVDelimiters. Slot 0 is the character 0 for csvUnknown, so a zero byte is never
// reported as a real delimiter.
const char CSVDelimiters[5] = {'\0', ';', ',', ':', '\t'};

// Searches only the slots csvSemicolon..csvTab. ',' is found at index 2 and returned as
// TCSVDelimiters(2), while a character such as '|' matches no slot and gives csvUnknown.
TCSVDelimiters ResolveCSVDelimiter(char Delim) {
  for (int d = csvSemicolon; d <= csvTab; ++d)
    if (CSVDelimiters[d] == Delim)
      return TCSVDelimiters(d);
  return csvUnknown;
}

} // namespace zyr
