#pragma once
// What the tool's tests share: the tool run in the test's own process with its
// output kept (and, from support/group_codec.h, group files through the codec).
#include "support/group_codec.h"
#include "tools/tool.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// The output kept; the standard output may fail as a full disk or a closed
// pipe does, once `room` bytes are written.
class KeptOutput : public ToolOutput {
public:
    KeptOutput(size_t room = SIZE_MAX, StreamWrite failure = {}) : m_room(room), m_failure(std::move(failure)) {}
    StreamWrite Write(Stream stream, std::string_view bytes, bool) override {
        if (stream == Stream::err) {
            m_result.err.append(bytes);
            return {};
        }
        const size_t taken = std::min(bytes.size(), m_room - std::min(m_room, m_result.out.size()));
        m_result.out.append(bytes.substr(0, taken));
        return taken < bytes.size() ? m_failure : StreamWrite{};
    }
    bool IsTerminal(Stream) override { return false; }
    RunResult& Result() { return m_result; }

private:
    RunResult m_result;
    size_t m_room;
    StreamWrite m_failure;
};

inline RunResult RunTool(const std::vector<std::string>& arguments, KeptOutput output = {}) {
    output.Result().status = ::RunTool(arguments, static_cast<ToolOutput&>(output));
    return output.Result();
}
