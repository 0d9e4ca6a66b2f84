#pragma once
// The Russian words of what the text formats find, for the main window and
// its dialogs: why a text is no table (TextError), with its line and column,
// and how a text's encoding and delimiter were found (TextGuess).
#include "formats/text_error.h"
#include "formats/text_guess.h"
#include "framework/portable/cstring.h"

// "строка 7, столбец 12: кавычка, которой начинается значение, нигде не закрыта"
// (without the place when the error names none).
CString DescribeTextFault(const TextError& error);

// "UTF-8 (в начале файла метка порядка байтов)"
CString DescribeEncodingGuess(const TextGuess& guess);
// "точка с запятой (так в строке заголовка)"
CString DescribeDelimiterGuess(const TextGuess& guess);

// A count with its noun in the Russian form the number takes: "1 запись",
// "3 записи", "12 записей" (forms for one, a few, many).
CString RussianCount(long long n, const char* one, const char* few, const char* many);
