#pragma once
// Why a read or write of the tool's own streams and files failed, in words
// that both builds share; each build maps its system's error codes here.
#include <string>

enum class IoCause { noSpace, tooLarge, readOnly, readOnlyFile, denied, folder, noFile, noFolder, other };

// The cause in words; `error` (errno) names an `other` cause.
std::string DescribeIoCause(IoCause cause, int error);

// The folder part of a path ("." when it has none).
std::string FolderOfPath(const std::string& path);
