/*
 * Builds the phrases that the tool's messages are put together from. The describing functions
 * return fragments without a final full stop, so that callers can join them. An empty fragment
 * means there is nothing to tell, and the joining code then leaves out its separator as well.
 * DescribeTextError is the outermost layer: it adds the place, a hint and the result of
 * DescribeGuess to the error's own text.
 */
#include "tools/words.h"

#include "formats/text_encoding.h"

// The length goes along with the pointer, so a zero byte inside the text does not end it here.
std::string Shown(const CString& text) { return Utf8Of({text.GetString(), static_cast<size_t>(text.GetLength())}); }

std::string Quoted(const CString& name) {
    std::string quoted(1, '"');
    return quoted.append(Shown(name)).append(1, '"');
}

// Only exactly 1 takes the singular: 0 gives "0 records" and 21 gives "21 records".
std::string Plural(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string DescribeNameFault(GroupNameFault fault) {
    switch (fault) {
    case GroupNameFault::none:
        return "a plain group name";
    case GroupNameFault::empty:
        return "a group name cannot be empty";
    case GroupNameFault::reservedCharacter:
        return "a group name cannot hold \\ / : * ? \" < > | or control characters";
    case GroupNameFault::onlyDots:
        return "a group name cannot be only dots";
    case GroupNameFault::trailingDotOrSpace:
        return "a group name cannot end with a dot or a space";
    case GroupNameFault::deviceName:
        return "that is the name of a device";
    case GroupNameFault::groupListFile:
        return "that is the name of the group list file";
    case GroupNameFault::workFile:
        return "that is the name of one of the program's own files";
    case GroupNameFault::saveFile:
        return "that is the form of a save's temporary file";
    case GroupNameFault::tooLong:
        return "a group name cannot be longer than a file system keeps";
    }
    return "no group name";
}

namespace {

const char* EncodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::cp1251:
        return "code page 1251";
    case TextEncoding::utf16le:
        return "UTF-16 LE";
    case TextEncoding::utf16be:
        return "UTF-16 BE";
    case TextEncoding::utf8:
        // UTF-8 shares the final return with any value outside the enumeration, so the result is
        // never null.
        break;
    }
    return "UTF-8";
}

std::string DescribeEncoding(const TextGuess& guess) {
    using From = TextGuess::EncodingFrom;
    const char* why = "";
    switch (guess.encodingFrom) {
    case From::asked:
        return "";
    case From::byteOrderMark:
        why = " (its byte order mark)";
        break;
    case From::byteOrderMarkOverAsked:
        why = " (its byte order mark, over --encoding)";
        break;
    case From::validUtf8:
        why = " (valid UTF-8)";
        break;
    case From::notUtf8:
        why = " (not valid UTF-8)";
        break;
    case From::zeroBytes:
        why = " (no byte order mark, zero bytes in every second place)";
        break;
    }
    return std::string("read as ") + EncodingName(guess.encoding) + why;
}

std::string DescribeDelimiter(const TextGuess& guess) {
    using From = TextGuess::DelimiterFrom;
    // A tab is named by a word, as it would not show between quotes. The std::string around the
    // first quote is needed: adding a char to a plain literal would move the pointer instead of
    // joining text.
    const std::string delimiter = guess.delimiter == '\t' ? "tab" : std::string("\"") + guess.delimiter + "\"";
    switch (guess.delimiterFrom) {
    case From::asked:
        return "";
    case From::headerLine:
        return "delimiter " + delimiter + " (from the header line)";
    case From::firstLine:
        return "delimiter " + delimiter + " (from the first line)";
    case From::sepLine:
        return "delimiter " + delimiter + " (from its \"sep=\" line)";
    case From::sepLineOverAsked:
        return "delimiter " + delimiter + " (from its \"sep=\" line, over --delimiter)";
    }
    return "";
}

}  // namespace

std::string DescribeGuess(const TextGuess& guess, bool csv) {
    const std::string encoding = DescribeEncoding(guess), delimiter = csv ? DescribeDelimiter(guess) : "";
    // The comma appears only between two non-empty parts. If the encoding was asked for and ";"
    // came from the header line, the result is just: delimiter ";" (from the header line).
    return encoding + (encoding.empty() || delimiter.empty() ? "" : ", ") + delimiter;
}

std::string DescribeTextError(const TextError& error, const std::string& shown, const PreparedText* prepared,
                              EncodingAsked asked) {
    std::string where = shown;
    if (error.Line() > 0)
        where.append(1, ':').append(std::to_string(error.Line())).append(1, ':').append(std::to_string(error.Column()));
    std::string what = error.what();
    // At most one hint is added. For mostly UTF-8 text it appears whatever was asked; for bad
    // UTF-8 only if the user asked for UTF-8.
    if (error.GetFault() == TextError::Fault::mostlyUtf8)
        what += "; to read it as code page 1251: --encoding cp1251";
    else if (error.GetFault() == TextError::Fault::badUtf8 && asked == EncodingAsked::utf8)
        what += "; a file in code page 1251 reads with --encoding cp1251";
    const std::string guessed =
        prepared ? DescribeGuess(prepared->guess, prepared->options.format == TextFormat::csv) : "";
    if (!guessed.empty())
        what += "; " + guessed;
    return where + ": " + what;
}
