/*
 * Destroying a CFile calls Abort; ThrowNotOpen reports fileNotFound with the file's name.
 */
#include "framework/exceptions.h"
#include "framework/file.h"

CFile::~CFile() { Abort(); }

void CFile::ThrowNotOpen() const { throw CFileException(CFileException::fileNotFound, 6, m_strFileName); }
