#pragma once
// What both builds of the tool say alike of its files and paths (what an
// operating-system error means is framework/portable/os_error.h's).
#include <string>

// Why a save cannot replace a file marked read-only (no error code says it).
constexpr char kReadOnlyFileText[] = "a read-only file";

// The folder part of a path ("." when it has none).
std::string FolderOfPath(const std::string& path);
