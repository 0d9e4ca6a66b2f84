/*
 * Print and Note go silent under m_quiet, while Emit always writes and throws OutputFailed unless
 * the write is done; Note ignores its write's result.
 */
#include "tools/command.h"

void CommandContext::Print(const std::string& line) {
    if (!m_quiet)
        Emit(line + "\n", true);
}

void CommandContext::Note(const std::string& line) {
    if (!m_quiet)
        m_output.Write(Stream::err, line + "\n", true);
}

void CommandContext::Emit(std::string_view bytes, bool utf8Text) {
    const StreamWrite written = m_output.Write(Stream::out, bytes, utf8Text);
    if (written.kind != StreamWrite::done)
        throw OutputFailed(written.kind == StreamWrite::closed ? "" : written.cause);
}
