/*
 * Ties small integer ids to ICU converter names, code page names and display texts, all held in
 * one constant table that ends with a row of id 0. Look-ups walk the rows in order, from id to
 * name or from name to id, and 0 also means "not found", so no real row may use it.
 * BuildEncodingList writes labels that begin with the code page name in parentheses and
 * FindEncodingInLabel reads that name back, so the two must keep the same format. The default
 * encoding is worked out from ICU on first use and then kept.
 */
#include "util/ovConverter/EncodingTable.h"

#include <cstring>

#include <unicode/ucnv.h>
#include <wx/translation.h>

namespace {

// Rows share these texts by pointer, so rewording one changes it for all the rows that use it. The
// look-ups below do not read this column; it is reached through the rows that GetEncodingTable
// hands out.
const char kGroupUnicode[] = "Unicode";
const char kGroupWestern[] = "Western";
const char kGroupEastCentral[] = "East/Central European";
const char kGroupEastAsian[] = "East Asian";
const char kGroupSouthAsian[] = "South Asian";
const char kGroupMiddleEastern[] = "Middle Eastern";

// The spellings of every text are part of what users see and settings name;
// keep them as they are.
const EncodingTableRow kEncodingTable[] = {
    {2, "", "", "", ""},
    {3, "", "", "", ""},
    {4, "UTF-8", "UTF-8", "", kGroupUnicode},
    {5, "UTF-16LE", "UTF-16LE", "", kGroupUnicode},
    {6, "UTF-16BE", "UTF-16BE", "", kGroupUnicode},
    {7, "UTF-32LE", "UTF-32LE", "", kGroupUnicode},
    {8, "UTF-32BE", "UTF-32BE", "", kGroupUnicode},
    {9, "US-ASCII", "ASCII", "U.S. ASCII", kGroupWestern},
    {10, "ISO-8859-1", "ISO-8859-1", "Western European", kGroupWestern},
    {11, "ibm-912_P100-1995", "ISO-8859-2", "Central European", kGroupEastCentral},
    {12, "ibm-913_P100-2000", "ISO-8859-3", "Southern European", kGroupWestern},
    {13, "ibm-914_P100-1995", "ISO-8859-4", "Northen European", kGroupWestern},
    {14, "ibm-915_P100-1995", "ISO-8859-5", "Cyrillic", kGroupEastCentral},
    {15, "ibm-1089_P100-1995", "ISO-8859-6", "Arabic", kGroupMiddleEastern},
    {16, "ibm-9005_X110-2007", "ISO-8859-7", "Greek", kGroupWestern},
    {17, "ibm-5012_P100-1999", "ISO-8859-8", "Hebrew", kGroupMiddleEastern},
    {18, "ibm-920_P100-1995", "ISO-8859-9", "Turkish", kGroupMiddleEastern},
    {19, "iso-8859_10-1998", "ISO-8859-10", "Nordic", kGroupWestern},
    {20, "iso-8859_11-2001", "ISO-8859-11", "Thai", kGroupSouthAsian},
    {21, "ibm-921_P100-1995", "ISO-8859-13", "Baltic Rim", kGroupEastCentral},
    {22, "iso-8859_14-1998", "ISO-8859-14", "Celtic", kGroupWestern},
    {23, "ibm-923_P100-1998", "ISO-8859-15", "Latin 9", kGroupWestern},
    {24, "gb18030", "GB18030", "Simplified Chinese", kGroupEastAsian},
    {25, "ibm-943_P15A-2003", "CP932", "Japanese Shift_JIS", kGroupEastAsian},
    {26, "ibm-33722_P12A_P12A-2004_U2", "CP51932", "EUC Japanese", kGroupEastAsian},
    {27, "windows-950-2000", "CP950", "OEM Traditional Chinese Big5", kGroupEastAsian},
    {28, "windows-936-2000", "CP936", "OEM Simplified Chinese GBK", kGroupEastAsian},
    {29, "ibm-1383_P110-1999", "GB2312", "Simplified Chinese", kGroupEastAsian},
    {30, "ibm-970_P110_P110-2006_U2", "CP51949", "EUC Korean", kGroupEastAsian},
    {31, "windows-949-2000", "CP949", "OEM Korean", kGroupEastAsian},
    {32, "windows-874-2000", "CP874", "OEM Thai", kGroupSouthAsian},
    {33, "ibm-37_P100-1995", "CP37", "EBCDIC U.S./Canada", kGroupWestern},
    {34, "ibm-37_P100-1995,swaplfnl", "CP37-SW", "EBCDIC U.S./Canada - Swap LF/NL", kGroupWestern},
    {35, "ibm-273_P100-1995", "CP273", "EBCDIC German", kGroupWestern},
    {36, "ibm-277_P100-1995", "CP277", "EBCDIC Denmark/Norway", kGroupWestern},
    {37, "ibm-278_P100-1995", "CP278", "EBCDIC Finland/Sweden", kGroupWestern},
    {38, "ibm-280_P100-1995", "CP280", "EBCDIC Italian", kGroupWestern},
    {39, "ibm-284_P100-1995", "CP284", "EBCDIC Spanish", kGroupWestern},
    {40, "ibm-285_P100-1995", "CP285", "EBCDIC United Kingdom", kGroupWestern},
    {41, "ibm-290_P100-1995", "CP290", "EBCDIC Japanese", kGroupEastAsian},
    {42, "ibm-297_P100-1995", "CP297", "EBCDIC French", kGroupWestern},
    {43, "ibm-420_X120-1999", "CP420", "EBCDIC Arabic", kGroupMiddleEastern},
    {44, "ibm-424_P100-1995", "CP424", "EBCDIC Hebrew", kGroupMiddleEastern},
    {45, "ibm-437_P100-1995", "CP437", "OEM United States", kGroupWestern},
    {46, "ibm-500_P100-1995", "CP500", "EBCDIC International", kGroupWestern},
    {47, "ibm-720_P100-1997", "CP720", "MSDOS Arabic", kGroupMiddleEastern},
    {48, "ibm-737_P100-1997", "CP737", "MSDOS Greek", kGroupWestern},
    {49, "ibm-775_P100-1996", "CP775", "MSDOS Baltic", kGroupEastCentral},
    {50, "ibm-850_P100-1995", "CP850", "OEM Latin 1", kGroupWestern},
    {51, "ibm-851_P100-1995", "CP851", "OEM Greek", kGroupWestern},
    {52, "ibm-852_P100-1995", "CP852", "OEM Latin 2", kGroupEastCentral},
    {53, "ibm-855_P100-1995", "CP855", "OEM Cyrillic", kGroupEastCentral},
    {54, "ibm-857_P100-1995", "CP857", "OEM Turkish", kGroupMiddleEastern},
    {55, "ibm-858_P100-1997", "CP858", "OEM Latin 1 + euro", kGroupWestern},
    {56, "ibm-860_P100-1995", "CP860", "OEM Portugese", kGroupWestern},
    {57, "ibm-861_P100-1995", "CP861", "OEM Icelandic", kGroupWestern},
    {58, "ibm-862_P100-1995", "CP862", "OEM Hebrew", kGroupMiddleEastern},
    {59, "ibm-863_P100-1995", "CP863", "OEM Canadian French", kGroupWestern},
    {60, "ibm-864_X110-1999", "CP864", "OEM Arabic", kGroupMiddleEastern},
    {61, "ibm-865_P100-1995", "CP865", "OEM Nordic", kGroupWestern},
    {62, "ibm-866_P100-1995", "CP866", "OEM Russian", kGroupEastCentral},
    {63, "ibm-868_P100-1995", "CP868", "OEM Urdu", kGroupSouthAsian},
    {64, "ibm-869_P100-1995", "CP869", "OEM Modern Greek", kGroupWestern},
    {65, "ibm-870_P100-1995", "CP870", "EBCDIC Latin 2", kGroupEastCentral},
    {66, "ibm-871_P100-1995", "CP871", "EBCDIC Icelandic", kGroupWestern},
    {67, "ibm-875_P100-1995", "CP875", "EBCDIC Greek", kGroupWestern},
    {68, "ibm-878_P100-1996", "CP878", "KOI8 Cyrillic", kGroupEastCentral},
    {69, "ibm-918_P100-1995", "CP918", "EBCDIC Urdu", kGroupSouthAsian},
    {70, "ibm-930_P120-1999", "CP930", "EBCDIC Japanese Katakana-Kanji", kGroupEastAsian},
    {71, "ibm-933_P110-1995", "CP933", "EBCDIC Korean", kGroupEastAsian},
    {72, "ibm-935_P110-1999", "CP935", "EBCDIC Simplified Chinese", kGroupEastAsian},
    {73, "ibm-937_P110-1999", "CP937", "EBCDIC Traditional Chinese", kGroupEastAsian},
    {74, "ibm-939_P120-1999", "CP939", "EBCDIC Japanese Latin-Kanji", kGroupEastAsian},
    {75, "ibm-964_P110-1999", "CP964", "EUC Traditional Chinese", kGroupEastAsian},
    {76, "ibm-1025_P100-1995", "CP1025", "EBCDIC Cyrillic", kGroupEastCentral},
    {77, "ibm-1026_P100-1995", "CP1026", "EBCDIC Latin 5", kGroupEastCentral},
    {78, "ibm-1047_P100-1995", "CP1047", "EBCDIC Latin 1", kGroupWestern},
    {79, "ibm-1047_P100-1995,swaplfnl", "CP1047-SW", "EBCDIC Latin 1 - Swap LF/NL", kGroupWestern},
    {80, "ibm-1097_P100-1995", "CP1097", "EBCDIC Farsi", kGroupMiddleEastern},
    {81, "ibm-1098_P100-1995", "CP1098", "OEM Farsi", kGroupMiddleEastern},
    {82, "ibm-1112_P100-1995", "CP1112", "EBCDIC Baltic", kGroupEastCentral},
    {83, "ibm-1122_P100-1999", "CP1122", "EBCDIC Estonia", kGroupEastCentral},
    {84, "ibm-1123_P100-1995", "CP1123", "EBCDIC Ukraine", kGroupEastCentral},
    {85, "ibm-1125_P100-1997", "CP1125", "OEM Ukraine", kGroupEastCentral},
    {86, "ibm-1129_P100-1997", "CP1129", "ISO-8 Vietnamese", kGroupSouthAsian},
    {87, "ibm-1130_P100-1997", "CP1130", "EBCDIC Vietnamese", kGroupSouthAsian},
    {88, "ibm-1131_P100-1997", "CP1131", "OEM Belarus", kGroupEastCentral},
    {89, "ibm-1137_P100-1999", "CP1137", "EBCDIC Devanagari", kGroupSouthAsian},
    {90, "ibm-1140_P100-1997", "CP1140", "EBDIC U.S./Canada + euro", kGroupWestern},
    {91, "ibm-1140_P100-1997,swaplfnl", "CP1140-SW", "EBCDIC U.S./Canada + euro - Swap LF/NL", kGroupWestern},
    {92, "ibm-1141_P100-1997", "CP1141", "EBCDIC German + euro", kGroupWestern},
    {93, "ibm-1142_P100-1997", "CP1142", "EBCDIC Denmark/Norway + euro", kGroupWestern},
    {94, "ibm-1142_P100-1997,swaplfnl", "CP1142-SW", "EBCDIC Denmark/Norway + euro - Swap LF/NL", kGroupWestern},
    {95, "ibm-1143_P100-1997", "CP1143", "EBCDIC Finland/Sweden + euro", kGroupWestern},
    {96, "ibm-1143_P100-1997,swaplfnl", "CP1143-SW", "EBCDIC Finland/Sweden + euro - Swap LF/NL", kGroupWestern},
    {97, "ibm-1144_P100-1997", "CP1144", "EBCDIC Italian + euro", kGroupWestern},
    {98, "ibm-1144_P100-1997,swaplfnl", "CP1144-SW", "EBCDIC Italian + euro - Swap LF/NL", kGroupWestern},
    {99, "ibm-1145_P100-1997", "CP1145", "EBCDIC Spanish + euro", kGroupWestern},
    {100, "ibm-1145_P100-1997,swaplfnl", "CP1145-SW", "EBCDIC Spanish + euro - Swap LF/NL", kGroupWestern},
    {101, "ibm-1146_P100-1997", "CP1146", "EBCDIC United Kingdom + euro", kGroupWestern},
    {102, "ibm-1146_P100-1997,swaplfnl", "CP1146-SW", "EBCDIC U.K. + euro - Swap LF/NL", kGroupWestern},
    {103, "ibm-1147_P100-1997", "CP1147", "EBCDIC French + euro", kGroupWestern},
    {104, "ibm-1147_P100-1997,swaplfnl", "CP1147-SW", "EBCDIC French + euro - Swap LF/NL", kGroupWestern},
    {105, "ibm-1148_P100-1997", "CP1148", "EBCDIC International + euro", kGroupWestern},
    {106, "ibm-1148_P100-1997,swaplfnl", "CP1148-SW", "EBCDIC Intl. + euro - Swap LF/NL", kGroupWestern},
    {107, "ibm-1149_P100-1997", "CP1149", "EBCDIC Icelandic + euro", kGroupWestern},
    {108, "ibm-1149_P100-1997,swaplfnl", "CP1149-SW", "EBCDIC Icelandic + euro - Swap LF/NL", kGroupWestern},
    {109, "ibm-1153_P100-1999", "CP1153", "EBCDIC Latin 2", kGroupEastCentral},
    {110, "ibm-1153_P100-1999,swaplfnl", "CP1153-SW", "EBCDIC Latin 2 - Swap LF/NL", kGroupEastCentral},
    {111, "ibm-1154_P100-1999", "CP1154", "EBCDIC Cyrillic", kGroupEastCentral},
    {112, "ibm-1155_P100-1999", "CP1155", "EBCDIC Latin 5", kGroupEastCentral},
    {113, "ibm-1156_P100-1999", "CP1156", "EBCDIC Baltic", kGroupEastCentral},
    {114, "ibm-1157_P100-1999", "CP1157", "EBCDIC Estonia", kGroupEastCentral},
    {115, "ibm-1158_P100-1999", "CP1158", "EBCDIC Ukraine", kGroupEastCentral},
    {116, "ibm-1164_P100-1999", "CP1164", "EBCDIC Vietnamese", kGroupSouthAsian},
    {117, "ibm-1250_P100-1995", "WIN-1250", "Windows Latin 2", kGroupEastCentral},
    {118, "ibm-1251_P100-1995", "WIN-1251", "Windows Cyrillic", kGroupEastCentral},
    {119, "ibm-1252_P100-2000", "WIN-1252-old", "Windows Latin 1", kGroupWestern},
    {120, "ibm-1253_P100-1995", "WIN-1253", "Windows Greek", kGroupWestern},
    {121, "ibm-1254_P100-1995", "WIN-1254", "Windows Turkish", kGroupMiddleEastern},
    {122, "ibm-1255_P100-1995", "WIN-1255", "Windows Hebrew", kGroupMiddleEastern},
    {123, "ibm-1256_P110-1997", "WIN-1256", "Windows Arabic", kGroupMiddleEastern},
    {124, "ibm-1257_P100-1995", "WIN-1257", "Windows Baltic", kGroupEastCentral},
    {125, "ibm-1258_P100-1997", "WIN-1258", "Windows Vietnamese", kGroupSouthAsian},
    {126, "ibm-1363_P11B-1998", "CP1363", "Windows Korean", kGroupEastAsian},
    {127, "ibm-1364_P110-2007", "CP1364", "EBCDIC Korean", kGroupEastAsian},
    {128, "ibm-1383_P110-1999", "CP1383", "EUC Simplified Chinese", kGroupEastAsian},
    {129, "ibm-1386_P100-2001", "CP1386", "OEM Simplified Chinese GBK", kGroupEastAsian},
    {130, "ibm-4517_P100-2005", "CP4517", "EBCDIC Maghreb/French", kGroupMiddleEastern},
    {131, "ibm-4899_P100-1998", "CP4899", "EBCDIC Hebrew", kGroupMiddleEastern},
    {132, "ibm-4909_P100-1999", "CP4909", "ISO-8 Greek/Latin + euro", kGroupWestern},
    {133, "ibm-4971_P100-1999", "CP4971", "EBCDIC Greek + euro", kGroupWestern},
    {134, "ibm-5123_P100-1999", "CP5123", "EBCDIC Japanese/Latin + euro", kGroupEastAsian},
    {135, "ibm-5346_P100-1998", "CP5346", "Windows Latin 2 + euro", kGroupEastCentral},
    {136, "ibm-5347_P100-1998", "CP5347", "Windows Cyrillic + euro", kGroupEastCentral},
    {137, "ibm-5348_P100-1997", "WIN-1252", "Windows Latin 1 + euro", kGroupWestern},
    {138, "ibm-5349_P100-1998", "CP5349", "Windows Greek + euro", kGroupWestern},
    {139, "ibm-5350_P100-1998", "CP5350", "Windows Turkish + euro", kGroupMiddleEastern},
    {140, "ibm-5351_P100-1998", "CP5351", "Windows Hebrew + euro", kGroupMiddleEastern},
    {141, "ibm-5352_P100-1998", "CP5352", "Windows Arabic + euro", kGroupMiddleEastern},
    {142, "ibm-5353_P100-1998", "CP5353", "Windows Baltic + euro", kGroupEastCentral},
    {143, "ibm-5354_P100-1998", "CP5354", "Windows Vietnam + euro", kGroupSouthAsian},
    {144, "macos-0_2-10.2", "CP10000", "Mac Western European", kGroupWestern},
    {145, "macos-29-10.2", "CP10029", "Mac Central European", kGroupEastCentral},
    {146, "macos-35-10.2", "CP10081", "Mac Turkish", kGroupMiddleEastern},
    {147, "macos-6_2-10.4", "CP10006", "Mac Greek", kGroupWestern},
    {148, "macos-7_3-10.2", "CP10007", "Mac Cyrillic", kGroupEastCentral},
    {149, "ISO_2022,locale=ja,version=0", "ISO-2022-JP", "Japanese", kGroupEastAsian},
    {150, "ISO_2022,locale=ja,version=1", "ISO-2022-JP1", "Japanese", kGroupEastAsian},
    {151, "ISO_2022,locale=ja,version=2", "ISO-2022-JP2", "Japanese", kGroupEastAsian},
    {152, "ISO_2022,locale=ja,version=3", "ISO-2022-JP3", "Japanese", kGroupEastAsian},
    {153, "ISO_2022,locale=ja,version=4", "ISO-2022-2004", "Japanese", kGroupEastAsian},
    {154, "ISO_2022,locale=ko,version=0", "ISO-2022-KR", "Korean", kGroupEastAsian},
    {155, "ISO_2022,locale=ko,version=1", "ISO-2022-KR1", "Korean (IBM-25546)", kGroupEastAsian},
    {156, "ISO_2022,locale=zh,version=0", "ISO-2022-CN", "Chinese", kGroupEastAsian},
    {157, "ISO_2022,locale=zh,version=1", "ISO-2022-CN-EXT", "Chinese", kGroupEastAsian},
    {158, "ISCII,version=0", "CP57002", "ISCII Devanagari", kGroupSouthAsian},
    {159, "ISCII,version=1", "CP57003", "ISCII Bengali", kGroupSouthAsian},
    {160, "ISCII,version=2", "CP57011", "ISCII Punjabi(Gurmukhi)", kGroupSouthAsian},
    {161, "ISCII,version=3", "CP57010", "ISCII Gujarati", kGroupSouthAsian},
    {162, "ISCII,version=4", "CP57007", "ISCII Oriya", kGroupSouthAsian},
    {163, "ISCII,version=5", "CP57004", "ISCII Tamil", kGroupSouthAsian},
    {164, "ISCII,version=6", "CP57005", "ISCII Telugu", kGroupSouthAsian},
    {165, "ISCII,version=7", "CP57008", "ISCII Kannada", kGroupSouthAsian},
    {166, "ISCII,version=8", "CP57009", "ISCII Malayalam", kGroupSouthAsian},
    {0, nullptr, nullptr, nullptr, nullptr},
};

// Compares ids instead of using them as positions, because the two differ: id 4 stands at index 2.
// An unknown id gives null, and so does 0, since the walk stops at the end row before comparing
// it.
const EncodingTableRow* FindRow(int32_t id)
{
    // The end row is the one thing that stops this walk. It must stay last, and a row with id 0
    // further up would hide all the rows after it.
    for (const EncodingTableRow* row = kEncodingTable; row->id != 0; ++row) {
        // The pointer leads into the table itself, so a caller can step on from it to the
        // following rows, as BuildEncodingList does.
        if (row->id == id)
            return row;
    }
    return nullptr;
}

// Rows 2 and 3 have empty names and are never found by a name: an empty name
// finds nothing rather than a row that cannot convert.
int32_t FindByName(const char* name, const char* EncodingTableRow::*column)
{
    // The first byte is read at once, so `name` must not be null; GetDefaultEncodingFor tests for
    // that before it calls.
    if (*name == '\0')
        return 0;
    // The first match in table order wins. "ibm-1383_P110-1999" is the converter of both 29 and
    // 128, so a search by converter name gives 29; their code page names, "GB2312" and "CP1383",
    // tell them apart. Moving rows can therefore change the answer.
    for (const EncodingTableRow* row = kEncodingTable; row->id != 0; ++row) {
        // `column` chooses which name of the row is compared, so one loop serves both kinds of
        // search. The comparison is exact: "utf-8" does not find "UTF-8".
        if (std::strcmp(row->*column, name) == 0)
            return row->id;
    }
    // This is also the id of the end row, so passing it on to NameOf gives an empty text and not
    // some encoding's name.
    return 0;
}

// An id that is not in the table and one whose name is empty give the same result: both 2 and 999
// come back as an empty text. GetEncodingMaxCharSize relies on this to leave ICU alone for either.
wxString NameOf(int32_t id, const char* EncodingTableRow::*column)
{
    const EncodingTableRow* row = FindRow(id);
    // FindRow does not return the end row, so its null texts do not reach FromUTF8.
    return row ? wxString::FromUTF8(row->*column) : wxString();
}

}  // namespace

// Gives the rows themselves, not a copy; they are constant and stay valid as long as the program
// runs. A caller walks them until id 0 and must not read the texts of that last row, which are
// null.
const EncodingTableRow* GetEncodingTable()
{
    return kEncodingTable;
}

// The name may carry options after a comma, which ICU reads as part of it: 34 gives
// "ibm-37_P100-1995,swaplfnl". Cutting them off would open the converter of 33 instead.
wxString GetEncodingConverterName(int32_t id)
{
    return NameOf(id, &EncodingTableRow::converterName);
}

// This is the short name that labels show in parentheses, such as "CP37-SW" for 34.
wxString GetEncodingCodePageName(int32_t id)
{
    return NameOf(id, &EncodingTableRow::codePageName);
}

// Needs the table's own spelling, options included. Another alias that ICU would open, such as
// "latin1", gives 0 here.
int32_t FindEncodingByConverterName(const wxString& name)
{
    // The temporary UTF-8 buffer lives until the call returns, which is long enough because
    // FindByName gives back an id and keeps no pointer.
    return FindByName(name.utf8_str(), &EncodingTableRow::converterName);
}

// No two rows share a code page name except the empty ones of 2 and 3, so a name taken from any
// other row leads back to that row's id. A new row needs a name of its own to keep this true.
int32_t FindEncodingByCodePageName(const wxString& name)
{
    return FindByName(name.utf8_str(), &EncodingTableRow::codePageName);
}

// Reads the code page name out of a label as BuildEncodingList writes it. In "(CP437) - OEM United
// States" the parenthesis closes at index 6, so five characters from index 1 give "CP437" and the
// result is 45. The display text is ignored, so a label in any language is understood.
int32_t FindEncodingInLabel(const wxString& label)
{
    // Takes the first closing parenthesis, so one in the display text, as in "Korean (IBM-25546)",
    // does no harm.
    const int close = label.Find(')');
    // With the parenthesis in front, close - 1 would be -1, which as an unsigned count means the
    // whole rest of the text.
    if (close == 0)
        return 0;
    // The first character is dropped unseen, so the label has to start with its parenthesis: a
    // bare "UTF-8" is looked up as "TF-8" and gives 0. A missing closing parenthesis is tolerated,
    // and "(UTF-8" still gives 4.
    const wxString codePage = close == wxNOT_FOUND ? label.Mid(1) : label.Mid(1, close - 1);
    return FindEncodingByCodePageName(codePage);
}

// Adds to `lines` without emptying it, so entries already there stay in front of the new ones.
void BuildEncodingList(wxArrayString& lines)
{
    // Starts at the row of kEncodingUtf8 and follows the table's order, so moving a row moves its
    // line. The result of FindRow is used without a null test: that id must stay in the table.
    for (const EncodingTableRow* row = FindRow(kEncodingUtf8); row->id != 0; ++row) {
        // The code page name is left untranslated because FindEncodingInLabel compares it with the
        // table.
        wxString line = "(" + wxString::FromUTF8(row->codePageName) + ")";
        // Rows without a display text, such as the Unicode ones, end after the parenthesis instead
        // of with a dangling dash.
        if (*row->displayName != '\0')
            line += " - " + wxGetTranslation(wxString::FromUTF8(row->displayName));
        lines.Add(line);
    }
}

// Null is accepted because ucnv_getName returns it on failure; it gives 0, as an unknown name
// does.
int32_t GetDefaultEncodingFor(const char* converterName)
{
    return converterName ? FindByName(converterName, &EncodingTableRow::converterName) : 0;
}

int32_t GetDefaultEncoding()
{
    // Asked for every file searched; the answer never changes.
    static const int32_t id = [] {
        // ICU's warnings are negative and do not count as failures, so a warning from the open
        // call does not stop the look-up.
        UErrorCode status = U_ZERO_ERROR;
        // Opens a common alias and lets ICU say which converter stands behind it. If it answers
        // "ibm-5348_P100-1997", the result is 137, and not 119, whose converter is
        // "ibm-1252_P100-2000".
        UConverter* converter = ucnv_open("windows-1252", &status);
        // There is nothing to close after a failed open. The 0 is kept like any other answer, so
        // ICU is not asked again.
        if (U_FAILURE(status))
            return 0;
        // The name belongs to the converter, so it must be looked up before the converter is
        // closed.
        const int32_t found = GetDefaultEncodingFor(ucnv_getName(converter, &status));
        ucnv_close(converter);
        // Tested after closing, so that the converter is released on this path too.
        return U_FAILURE(status) ? 0 : found;
    }();
    // If several threads make the first call together, the language lets one run the initialiser
    // while the others wait; later calls just read the value.
    return id;
}

// A fixed answer, two bytes per unit with the low byte first, even on platforms where wchar_t
// takes four bytes.
int32_t GetWideEncoding()
{
    return kEncodingUtf16LE;
}
