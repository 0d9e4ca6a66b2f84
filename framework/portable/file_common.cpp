/*
 * Destruction discards an unfinished save through Abort; unopened files raise fileNotFound.
 */
#include "framework/portable/exceptions.h"
#include "framework/portable/file.h"


CFile::~CFile() { Abort(); }

void CFile::ThrowNotOpen() const { throw CFileException(CFileException::fileNotFound, 6, m_strFileName); }

