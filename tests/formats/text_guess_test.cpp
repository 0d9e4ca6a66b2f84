// The delimiter found from a header line: outside quotes, confirmed by the
// rows after it, and where they cannot tell, the one a name holds least often.
#include "formats/text_guess.h"

#include "support/group_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextGuess, TheDelimiterComesFromTheHeaderLine) {
    struct Case {
        std::string text;
        char delimiter;
    };
    const Case cases[] = {
        {"a,b\r\n1,2\r\n", ','},
        {"a;b\r\n", ';'},
        {"a\tb", '\t'},
        {"a\r\n", ','},                                   // none: comma
        {"\"a;b\";\"c;d\",e\r\n1,2\r\n", ','},            // inside quotes they count for nothing
        {"\"a\r\nb;c\",d\r\n1,2\r\n", ','},               // a quoted line break is no line's end
        {"\r\n\r\na;b\r\n", ';'},                         // the first line that holds anything
        {U8(u8"Фамилия, имя;Город\r\nИванов;Москва\r\nПетров;Тверь\r\n"), ';'},  // the rows say which
        {"a,b,c;d\r\n1,2,3;4\r\n", ','},                  // both agree: the more of them
        {"a,b;c\r\n1,2;3\r\n", ';'},                      // nothing tells: a name holds a comma sooner
        {"a,b\tc\r\n", '\t'},
        {U8(u8"E-mail,Дом; кв.\r\nЁлка; ель,\"lf\nonly\"\r\n"), ','},  // a quote opens a field only at its start
        {U8(u8"Дом; кв.,\"Фамилия, имя\"\r\n§ 3,\"x,y;z\"\r\n"), ','},  // under ";" its quotes are stray
    };
    for (const Case& c : cases) {
        ImportText prepared;
        PrepareImport(c.text, TextFormat::csv, InputEncoding::utf8, 0, true, prepared);
        EXPECT_EQ(prepared.delimiter, c.delimiter) << c.text;
    }
}

TEST(TextGuess, EncodingsGoByTheirUsualSpellingsInAnyCase) {
    struct Case {
        const char* spelling;
        bool known;
        InputEncoding encoding;
    };
    const Case cases[] = {{"utf-8", true, InputEncoding::utf8},         {"UTF8", true, InputEncoding::utf8},
                          {"Windows-1251", true, InputEncoding::cp1251}, {"CP1251", true, InputEncoding::cp1251},
                          {"utf-16", true, InputEncoding::utf16},        {"UTF-16LE", true, InputEncoding::utf16le},
                          {"utf-16be", true, InputEncoding::utf16be},    {"latin1", false, InputEncoding::guess},
                          {"utf", false, InputEncoding::guess},          {"", false, InputEncoding::guess}};
    for (const Case& c : cases) {
        InputEncoding encoding = InputEncoding::guess;
        EXPECT_EQ(EncodingNamed(c.spelling, encoding), c.known) << c.spelling;
        EXPECT_EQ(encoding, c.encoding) << c.spelling;
    }
}

}  // namespace
