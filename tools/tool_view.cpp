#include "tools/tool_view.h"

namespace {

constexpr int kProgressFrom = 2000;  // records: fewer go by too fast to need a progress line

}  // namespace

ToolView::ToolView(CommandContext& context, const CRecordStore& store, std::string label)
    : m_output(context.Output()), m_store(store), m_label(std::move(label)),
      m_clear(std::string(1, '\r').append(m_label.size() + 6, ' ').append(1, '\r')),
      m_shows(!context.Quiet() && context.Output().IsTerminal(Stream::err)) {}

void ToolView::SetProgress(int position) {
    if (!m_shows || position == m_shown || m_store.m_recordCount < kProgressFrom)
        return;
    m_shown = position;
    m_output.Write(Stream::err, "\r" + m_label + " " + std::to_string(position) + "%", true);
}

void ToolView::EndProgress() noexcept {
    if (m_shown < 0)
        return;
    m_output.Write(Stream::err, m_clear, true);  // a line that cannot be cleared is a line left
    m_shown = -1;
}
