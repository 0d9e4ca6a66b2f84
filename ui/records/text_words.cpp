/*
 * Turns the results of reading a text into Russian phrases for display. The fault and guess
 * functions each pick a fixed phrase by an enumerator and join it to a place or a name, while
 * RussianCount picks a noun form by the number's last digits. Nothing here keeps state, so the
 * calls can come in any order.
 */
#include "ui/records/text_words.h"

#include <string>

namespace {

const char* FaultWords(TextError::Fault fault) {
    using Fault = TextError::Fault;
    // There is no default label, so a compiler that checks enum switches can point out a new fault
    // without words; at run time such a value falls through to the empty string.
    switch (fault) {
    case Fault::quoteNeverClosed:
        return "кавычка, которой начинается значение, нигде не закрыта";
    case Fault::afterClosingQuote:
        return "после закрывающей кавычки нет ни разделителя, ни конца строки";
    case Fault::zeroByte:
        return "нулевой байт, которого не может быть ни в одном значении";
    case Fault::fieldCount:
        return "в этой строке другое число значений, чем в первой строке таблицы";
    case Fault::noRows:
        return "в файле нет ни одной строки таблицы";
    case Fault::tooMany:
        // The limits are part of the literal, so a change of either has to be repeated here by
        // hand.
        return "больше свойств или записей, чем вмещает группа (30 свойств, 5000 записей)";
    case Fault::badUtf8:
        return "байты, которые не читаются как UTF-8";
    case Fault::mostlyUtf8:
        return "текст в UTF-8, но здесь байт, который не читается как UTF-8";
    case Fault::badUtf16:
        return "текст в UTF-16 обрывается на половине знака";
    case Fault::unmappable:
        return "знак, которого нет в кодировке Windows-1251";
    case Fault::notJson:
        return "ошибка в записи JSON";
    case Fault::duplicateKey:
        return "в объекте JSON один и тот же ключ указан дважды";
    case Fault::shape:
        return "JSON не похож на таблицу (нет нужного члена, или он другого вида)";
    }
    return "";
}

}  // namespace

CString DescribeTextFault(const TextError& error) {
    std::string words;
    // A line of 0 or less means that the error has no place, and the phrase then stands alone.
    if (error.Line() > 0)
        words = "строка " + std::to_string(error.Line()) + ", столбец " + std::to_string(error.Column()) + ": ";
    return CString(words.c_str()) + FaultWords(error.GetFault());
}

CString DescribeEncodingGuess(const TextGuess& guess) {
    using From = TextGuess::EncodingFrom;
    // UTF-8 is the fallback of this chain: an encoding added to the enum would be named so until
    // it gets a branch of its own.
    CString name = guess.encoding == TextEncoding::cp1251    ? "Windows-1251"
                   : guess.encoding == TextEncoding::utf16le ? "UTF-16 LE"
                   : guess.encoding == TextEncoding::utf16be ? "UTF-16 BE"
                                                             : "UTF-8";
    switch (guess.encodingFrom) {
    case From::byteOrderMark:
    case From::byteOrderMarkOverAsked:
        return name + " (в начале файла метка порядка байтов)";
    case From::validUtf8:
        return name + " (весь текст читается как UTF-8)";
    case From::notUtf8:
        return name + " (текст не в UTF-8)";
    case From::zeroBytes:
        return name + " (нулевые байты через один)";
    // A chosen encoding leaves the switch for the shared ending below, as would any value without
    // a case.
    case From::asked:
        break;
    }
    return name + " (выбрано)";
}

CString DescribeDelimiterGuess(const TextGuess& guess) {
    using From = TextGuess::DelimiterFrom;
    // Anything other than a tab or a semicolon is named a comma.
    const CString name = guess.delimiter == '\t' ? "табуляция" : guess.delimiter == ';' ? "точка с запятой" : "запятая";
    switch (guess.delimiterFrom) {
    case From::headerLine:
        return name + " (так разделена строка заголовка)";
    case From::firstLine:
        return name + " (так разделена первая строка)";
    case From::sepLine:
    case From::sepLineOverAsked:
        return name + " (так сказано в первой строке «sep=»)";
    case From::asked:
        break;
    }
    return name + " (выбрано)";
}

CString RussianCount(long long n, const char* one, const char* few, const char* many) {
    const long long tens = n % 100, units = n % 10;
    // The teens are tested first because their last digit would mislead: 12 and 111 take `many`,
    // though 2 and 1 take `few` and `one`. 21 has tens 21 and units 1, so it takes `one`; 0 and 5
    // to 9 end at `many`. A negative n leaves negative remainders and so takes `many` too.
    const char* noun = tens >= 11 && tens <= 14 ? many : units == 1 ? one : units >= 2 && units <= 4 ? few : many;
    return CString(std::to_string(n).c_str()) + " " + noun;
}
