/*
 * Turns a cell's number into text by its format id: a format found in the custom table wins, else
 * the built-in id picks the form. CompileNumberFormat reduces a format code to a short token list,
 * a pattern and a literal, and the first token then decides between number, percent, scientific,
 * fraction, prefixed number and date. Numbers end up in FormatFloat or FormatFraction; dates are
 * split by SplitSerialDate and their parts filled in. A date that cannot be split gives no text.
 */
#include "docconv/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "docconv/OfficeXmlScan.h"
#include "docconv/SerialDate.h"

namespace {

constexpr int kMaxDecimals = 15;
// Integer digits and decimals together stay within 16, about the precision of a double; a longer
// integer part switches to scientific form.
constexpr int kMaxDigits = 16;
// One ? allows denominators up to 9, two or more up to 99.
constexpr int kMaxFractionDigits = 2;

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

void PutAscii(const char* text, XmlTextSink& out)
{
    for (; *text != '\0'; ++text)
        out.Put(static_cast<unsigned char>(*text));
}

// Date and time tokens are at most this long.
constexpr int kMaxTokenLength = 9;

// Pads with zeros to the width, which is a minimum: 5 at width 2 gives 05, while 2024 stays 2024.
void PutInteger(int value, int width, XmlTextSink& out)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0*d", std::clamp(width, 0, kMaxTokenLength), value);
    PutAscii(text, out);
}

char16_t Lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// Relies on the date and time kinds being numbered no higher than kTokenSecond; Compile makes the
// same comparison.
bool EndsWithDateToken(const NumberFormat& format)
{
    return !format.tokens.empty() && format.tokens.back().kind <= kTokenSecond;
}

// Tells padding and alignment marks, which are dropped, from characters that are printed. Outside
// a date the binary dialect drops spaces and keeps parentheses; the XML one does the reverse.
bool IsSkipped(char16_t c, NumberFormatDialect dialect, bool inDate)
{
    // A dash or a space between the parts of a date is its separator, not
    // padding.
    if ((c == u'-' || c == u' ') && inDate)
        return false;
    if (c == u'_' || c == u'*' || c == u'-')
        return true;
    if (dialect == NumberFormatDialect::kExcelBinary)
        return c == u' ';
    return c == u'(' || c == u')';
}

// Walks the format code once from left to right, with m_at at the next character, until the code
// ends or m_done is set. Date parts leave a token plus a placeholder in the pattern, literals go
// into the pattern alone, and a number or fraction ends the walk. An object serves one code, as
// its state is not reset.
class FormatCompiler {
public:
    FormatCompiler(std::u16string_view code, NumberFormatDialect dialect) : m_code(code), m_dialect(dialect) {}

    NumberFormat Compile()
    {
        while (m_at < m_code.size() && !m_done)
            Step();
        NumberFormat& f = m_format;
        // Text gathered before the number becomes its prefix: in the binary dialect "kg" 0
        // compiles to a prefixed number with the literal kg, and 5 prints as kg 5.
        if (!f.tokens.empty() && f.tokens.front().kind == kTokenNumber && !f.pattern.empty()) {
            f.tokens.front().kind = kTokenPrefixedNumber;
            f.literal = f.pattern;
        }
        // Only a format led by a date token is written from its pattern. A code with no token at
        // all gets the general form in FormatCustom.
        if (f.tokens.empty() || f.tokens.front().kind > kTokenSecond)
            f.pattern.clear();
        return f;
    }

private:
    char16_t At(std::size_t index) const { return index < m_code.size() ? m_code[index] : u'\0'; }

    std::size_t RunEnd(char16_t lower) const
    {
        std::size_t end = m_at;
        while (end < m_code.size() && Lower(m_code[end]) == lower)
            ++end;
        return end;
    }

    // The stored length is capped at 9 but the whole run is consumed, so twelve y's still make one
    // token. The placeholder marks where FormatDate puts the part, so tokens and placeholders must
    // stay in the same order.
    void AddDateToken(NumberTokenKind kind, std::size_t end)
    {
        const std::size_t length = std::min<std::size_t>(end - m_at, kMaxTokenLength);
        m_format.tokens.push_back({kind, static_cast<std::uint8_t>(length)});
        m_format.pattern.push_back(kDatePlaceholder);
        m_at = end;
    }

    // Reads the first 0 and what follows: 0.00% has two zeros after the point and then a percent
    // sign, so it gives kTokenPercent with length 2. The rest of the code is ignored.
    void AddNumber()
    {
        std::size_t at = m_at + 1;
        int decimals = 0;
        if (At(at) == u'.') {
            for (++at; At(at) == u'0'; ++at)
                decimals = std::min(decimals + 1, kMaxDecimals);
        }
        NumberTokenKind kind = kTokenNumber;
        if (At(at) == u'%')
            kind = kTokenPercent;
        else if (Lower(At(at)) == u'e')
            kind = kTokenScientific;
        const NumberToken token{kind, static_cast<std::uint8_t>(decimals)};
        // A currency bracket has already made the token, so only its decimals are set:
        // [$€-407]0.00 keeps one prefixed token, now of length 2, and 5 prints as € 5.00.
        if (!m_format.tokens.empty() && m_format.tokens.front().kind == kTokenPrefixedNumber)
            m_format.tokens.front().length = token.length;
        else
            m_format.tokens.push_back(token);
        m_done = true;
    }

    // Takes the symbol between [$ and the dash as the number's prefix; a bracket with no symbol
    // there, such as [Red] or [$-409], is skipped whole. Without a closing bracket the rest of the
    // code counts as inside.
    void AddBracket()
    {
        std::size_t close = m_code.find(u']', m_at);
        if (close == std::u16string_view::npos)
            close = m_code.size();
        if (At(m_at + 1) == u'$') {
            const std::u16string_view inside = m_code.substr(m_at + 2, close - m_at - 2);
            const std::u16string_view literal = inside.substr(0, inside.find(u'-'));
            if (!literal.empty()) {
                m_format.tokens.push_back({kTokenPrefixedNumber, 0});
                m_format.literal.assign(literal);
                m_format.pattern.clear();
            }
        }
        m_at = close + 1;
    }

    // A literal after the seconds ends the format, so h:mm:ss.000 prints no more than h:mm:ss
    // does.
    void AddLiteral(char16_t c)
    {
        if (!m_format.tokens.empty() && m_format.tokens.back().kind == kTokenSecond) {
            m_done = true;
            return;
        }
        m_format.pattern.push_back(c);
        ++m_at;
    }

    void Step()
    {
        const char16_t c = m_code[m_at];
        const char16_t lower = Lower(c);
        if (c == u';') {
            // Sections after the first are dropped in the XML dialect; the binary one steps over
            // the semicolon and reads on.
            m_done = m_dialect == NumberFormatDialect::kOfficeXml;
            ++m_at;
        } else if (lower == u'y') {
            AddDateToken(kTokenYear, RunEnd(u'y'));
        } else if (lower == u'm') {
            const std::size_t end = RunEnd(u'm');
            // A run of m means minutes only when it touches a colon, as in h:mm or mm:ss; in d/mm
            // it is the month.
            const bool minute = (m_at > 0 && m_code[m_at - 1] == u':') || At(end) == u':';
            AddDateToken(minute ? kTokenMinute : kTokenMonth, end);
        } else if (lower == u'd' || lower == u'h' || lower == u's') {
            AddDateToken(lower == u'd' ? kTokenDay : lower == u'h' ? kTokenHour : kTokenSecond, RunEnd(lower));
        } else if (c == u'0') {
            AddNumber();
        } else if (c == u'?') {
            const std::size_t digits = std::min<std::size_t>(RunEnd(u'?') - m_at, kMaxFractionDigits);
            m_format.tokens.push_back({kTokenFraction, static_cast<std::uint8_t>(digits)});
            m_done = true;
        } else if (c == u'[') {
            AddBracket();
        } else if (c == u'\\' || c == u'#') {
            // Only the mark is passed over, along with a comma right behind it: #,##0.00 loses
            // "#,", then each # in turn, and reaches AddNumber at the 0.
            m_at += At(m_at + 1) == u',' ? 2 : 1;
        } else if (c == u'"') {
            const std::size_t close = m_code.find(u'"', m_at + 1);
            const std::size_t end = close == std::u16string_view::npos ? m_code.size() : close;
            m_format.pattern.append(m_code.substr(m_at + 1, end - m_at - 1));
            m_at = end + 1;
        } else if (lower == u'a' && (Lower(At(m_at + 1)) == u'm' || At(m_at + 1) == u'/')) {
            // AM/PM and A/P: their letters name no month.
            const std::size_t length = Lower(At(m_at + 1)) == u'm' ? 5 : 3;
            for (std::size_t i = 0; i < length && !m_done && m_at < m_code.size(); ++i)
                AddLiteral(m_code[m_at]);
        } else if (IsSkipped(c, m_dialect, EndsWithDateToken(m_format))) {
            ++m_at;
        } else {
            AddLiteral(c);
        }
    }

    std::u16string_view m_code;
    NumberFormatDialect m_dialect;
    std::size_t m_at = 0;
    bool m_done = false;
    NumberFormat m_format;
};

// Writes up to four decimals without trailing zeros: 2.5 comes back as 2.5000 and goes out as 2.5,
// and 3.0000 as 3.
void FormatGeneral(double value, XmlTextSink& out)
{
    struct Trimmed final : XmlTextSink {
        std::u16string text;
        void Put(char16_t unit) override { text.push_back(unit); }
    } digits;
    FormatFloat(value, 4, false, digits);
    std::u16string& text = digits.text;
    // Without a point the zeros belong to the integer, and with an E they may belong to the
    // exponent, so neither may be trimmed.
    if (text.find(u'.') != std::u16string::npos && text.find(u'E') == std::u16string::npos) {
        text.erase(text.find_last_not_of(u'0') + 1);
        if (!text.empty() && text.back() == u'.')
            text.pop_back();
    }
    for (const char16_t unit : text)
        out.Put(unit);
}

// Fills a date format's pattern with the parts of the date.
void FormatDate(double value, const NumberFormat& format, XmlTextSink& out)
{
    SerialDate date;
    if (!SplitSerialDate(value, date))
        return;
    std::size_t token = 0;
    for (const char16_t unit : format.pattern) {
        if (unit != kDatePlaceholder || token >= format.tokens.size()) {
            out.Put(unit);
            continue;
        }
        const NumberToken t = format.tokens[token++];
        switch (t.kind) {
        case kTokenYear:
            // Two letters take the last two digits, so 2024 gives 24; other lengths give the full
            // year.
            PutInteger(t.length == 2 ? date.year % 100 : date.year, t.length, out);
            break;
        case kTokenMonth:
            // For March, mmm gives Mar and mmmm the full name; other lengths print the number 3,
            // padded.
            if (t.length == 3 || t.length == 4) {
                const std::string name = kMonthNames[date.month - 1];
                PutAscii((t.length == 3 ? name.substr(0, 3) : name).c_str(), out);
            } else {
                PutInteger(date.month, t.length, out);
            }
            break;
        case kTokenDay:
            PutInteger(date.day, t.length, out);
            break;
        case kTokenHour:
            PutInteger(date.hour, t.length, out);
            break;
        case kTokenMinute:
            PutInteger(date.minute, t.length, out);
            break;
        default:
            PutInteger(date.second, t.length, out);
            break;
        }
    }
}

void FormatCustom(double value, const NumberFormat& format, XmlTextSink& out)
{
    if (format.tokens.empty()) {
        FormatGeneral(value, out);
        return;
    }
    const NumberToken first = format.tokens.front();
    switch (first.kind) {
    case kTokenNumber:
        FormatFloat(value, first.length, false, out);
        break;
    case kTokenPercent:
        FormatFloat(value * 100, first.length, false, out);
        out.Put(u'%');
        break;
    case kTokenScientific:
        FormatFloat(value, first.length, true, out);
        break;
    case kTokenFraction:
        FormatFraction(value, first.length, out);
        break;
    case kTokenPrefixedNumber:
        for (const char16_t unit : format.literal)
            out.Put(unit);
        out.Put(u' ');
        FormatFloat(value, first.length, false, out);
        break;
    default:
        FormatDate(value, format, out);
        break;
    }
}

// The built-in formats that write a date or a time.
void FormatBuiltinDate(double value, std::uint32_t id, XmlTextSink& out)
{
    SerialDate d;
    if (!SplitSerialDate(value, d))
        return;
    const std::string month = std::string(kMonthNames[d.month - 1]).substr(0, 3);
    char text[64];
    switch (id) {
    case 14:
        std::snprintf(text, sizeof text, "%d/%d/%02d", d.month, d.day, d.year);
        break;
    case 15:
        std::snprintf(text, sizeof text, "%d-%s-%02d", d.day, month.c_str(), d.year);
        break;
    case 16:
        std::snprintf(text, sizeof text, "%d-%s", d.day, month.c_str());
        break;
    case 17:
        std::snprintf(text, sizeof text, "%s-%02d", month.c_str(), d.year);
        break;
    case 18:
    case 19:
        // Midnight is 12 AM, noon 12 PM.
        std::snprintf(text, sizeof text, "%d:%02d:%02d %s", d.hour % 12 == 0 ? 12 : d.hour % 12, d.minute, d.second,
                      d.hour < 12 ? "AM" : "PM");
        break;
    case 20:
        std::snprintf(text, sizeof text, "%d:%02d", d.hour, d.minute);
        break;
    case 22:
        std::snprintf(text, sizeof text, "%d/%d/%02d %d:%02d", d.month, d.day, d.year, d.hour, d.minute);
        break;
    case 45:
    case 47:
        std::snprintf(text, sizeof text, "%02d", d.minute);
        break;
    case 46:
        if (d.hour == 0) {
            std::snprintf(text, sizeof text, "%02d", d.minute);
            break;
        }
        [[fallthrough]];
    default:  // 21
        std::snprintf(text, sizeof text, "%d:%02d:%02d", d.hour, d.minute, d.second);
        break;
    }
    PutAscii(text, out);
}

void FormatBuiltin(double value, std::uint32_t id, XmlTextSink& out)
{
    switch (id) {
    case 1:
    case 3:
        FormatFloat(value, 0, false, out);
        break;
    case 2:
    case 4:
        FormatFloat(value, 2, false, out);
        break;
    case 5:
    case 6:
    case 42:
        out.Put(u'$');
        FormatFloat(value, 0, false, out);
        break;
    case 7:
    case 8:
    case 43:
    case 44:
        out.Put(u'$');
        FormatFloat(value, 2, false, out);
        break;
    case 9:
    case 10:
        // The cell holds a fraction of one: 0.256 gives 26% for id 9 and 25.60% for id 10.
        FormatFloat(value * 100, id == 9 ? 0 : 2, false, out);
        out.Put(u'%');
        break;
    case 11:
    case 48:
        FormatFloat(value, id == 11 ? 2 : 1, true, out);
        break;
    case 12:
    case 13:
        FormatFraction(value, id == 12 ? 1 : 2, out);
        break;
    default:
        if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
            FormatBuiltinDate(value, id, out);
        else
            FormatGeneral(value, out);
        break;
    }
}

}  // namespace

NumberFormat CompileNumberFormat(std::u16string_view code, NumberFormatDialect dialect)
{
    return FormatCompiler(code, dialect).Compile();
}

void FormatCellNumber(double value, std::uint32_t formatId, const NumberFormatTable& custom, XmlTextSink& out)
{
    // Looked up first, so an entry in the table overrides the built-in format of the same id.
    const auto found = custom.find(formatId);
    if (found != custom.end())
        FormatCustom(value, found->second, out);
    else
        FormatBuiltin(value, formatId, out);
}

void FormatFloat(double value, int decimals, bool scientific, XmlTextSink& out)
{
    if (!std::isfinite(value))
        return;
    // Zero is a bare 0 whatever the decimals asked for, and negative zero loses its sign here.
    if (value == 0) {
        out.Put(u'0');
        return;
    }
    decimals = std::max(0, std::min(decimals, kMaxDecimals));
    const double magnitude = std::fabs(value);
    // Digits before the point: 1234.5 has a log10 of about 3.09, floor 3, so 4. Below 1 the
    // logarithm is negative, hence the fixed 1.
    const int integerDigits = magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    // Written in the C locale's form whatever the process's locale.
    char text[400];
    std::to_chars_result written;
    if (scientific || integerDigits > kMaxDigits) {
        written = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific, decimals);
    } else {
        // A value with 12 integer digits has room for 4 decimals, however many are asked for.
        decimals = std::min(decimals, kMaxDigits - integerDigits);
        written = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, decimals);
    }
    *written.ptr = '\0';
    for (char* c = text; c != written.ptr; ++c)
        *c = *c == 'e' ? 'E' : *c;
    PutAscii(text, out);
}

// Finds the fraction nearest to the part after the point by trying every denominator below the
// limit, and writes the whole number before it: 2.75 gives 2 3/4 and 0.5 gives 0 1/2.
void FormatFraction(double value, int digits, XmlTextSink& out)
{
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || magnitude >= 1e15) {
        FormatFloat(value, 0, false, out);
        return;
    }
    const int limit = digits >= kMaxFractionDigits ? 100 : 10;
    double whole = std::trunc(magnitude);
    const double part = magnitude - whole;
    // The whole numbers on either side are candidates too, so an integer
    // gets no fraction.
    double best = std::min(part, 1 - part);
    int numerator = 0, denominator = 1;
    // Denominators fall and <= lets a later equal match win, so 0.5 ends as 1/2, not 4/8.
    for (int j = limit - 1; j >= 2; --j) {
        for (int i = j - 1; i >= 1; --i) {
            const double distance = std::fabs(part - static_cast<double>(i) / j);
            if (distance <= best) {
                best = distance;
                numerator = i;
                denominator = j;
            }
        }
    }
    // The upper whole number was nearest: 2.97 with one digit is 0.03 from 3 but about 0.08 from 2
    // 8/9, so it prints 3.
    if (numerator == 0 && 1 - part < part)
        whole += 1;
    char text[64];
    // Spares a small negative that rounds to nothing, such as -0.01 with one digit, a minus before
    // the 0.
    const char* sign = value < 0 && (whole != 0 || numerator != 0) ? "-" : "";
    if (numerator == 0)
        std::snprintf(text, sizeof text, "%s%.0f", sign, whole);
    else
        std::snprintf(text, sizeof text, "%s%.0f %d/%d", sign, whole, numerator, denominator);
    PutAscii(text, out);
}
