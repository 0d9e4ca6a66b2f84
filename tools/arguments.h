#pragma once
// The command line's values, checked once and made what the commands work
// with: names in code page 1251, paths as the file layer takes them, a
// format, an encoding, a delimiter. Each refuses (ToolError) with the value
// and what it may be.
#include "formats/text_guess.h"
#include "framework/portable/cstring.h"
#include "tools/command_line.h"
#include "tools/platform.h"

#include <string>
#include <vector>

// A name from the command line (UTF-8) in code page 1251; `what` names it in
// a refusal ("the group").
CString Cp1251Argument(const std::string& utf8, const char* what);

// A path from the command line as the file layer takes it.
CString PathArgument(const std::string& path);

// The data folder: --folder, else (`asArgument`: list, check) the command's
// FOLDER argument, else the current folder.
std::string FolderArgument(const CommandLine& line, bool asArgument = false);
// Enters the data folder for the visit's life, or refuses.
void EnterFolder(FolderVisit& visit, const std::string& folder);

// --format among `formats` (the first when none is given, or for an import,
// the one of the file's extension, letter case aside).
TextFormat FormatArgument(const CommandLine& line, const std::vector<TextFormat>& formats, const std::string& file = "");
// --encoding (guess when none is given).
EncodingAsked EncodingArgument(const CommandLine& line);
// --delimiter: a comma, a semicolon or a tab, in their usual spellings and
// any letter case ("tab", "\t"); 0 when none is given.
char DelimiterArgument(const CommandLine& line);

// The file to import as messages name it.
std::string InputShown(const std::string& file);
